// korvalo.ini.example documents every deployment key the program reads.
#include "testconfig.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

class tst_SettingsExample : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyReadIsDocumented();
};

void tst_SettingsExample::everyKeyReadIsDocumented()
{
    const QSettings example(QStringLiteral(KORVALO_SOURCE_DIR "/korvalo.ini.example"),
                            QSettings::IniFormat);
    QCOMPARE(example.status(), QSettings::NoError);
    const QStringList documented = example.allKeys();

    // Keys named whole in the code, plus the profile accounts, which the code
    // puts together from the profile's name.
    QSet<QString> read{
        QStringLiteral("profiles/standard_user"), QStringLiteral("profiles/standard_password"),
        QStringLiteral("profiles/didactic_user"), QStringLiteral("profiles/didactic_password"),
        QStringLiteral("profiles/varden_user"),   QStringLiteral("profiles/varden_password")};
    static const QRegularExpression key(
        QStringLiteral("QStringLiteral\\(\"((?:catalogue|profiles|web|about)/[a-z_]+)\"\\)"));
    for (const QString &dir :
         {QStringLiteral("shell"), QStringLiteral("catalogue"), QStringLiteral("common"),
          QStringLiteral("update"), QStringLiteral("info")}) {
        QDirIterator it(QStringLiteral(KORVALO_SOURCE_DIR "/") + dir, {QStringLiteral("*.cpp")});
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (auto m = key.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                read.insert(m.next().captured(1));
        }
    }
    QVERIFY(read.size() > 10);
    QStringList missing;
    for (const QString &k : read) {
        if (!documented.contains(k))
            missing << k;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in korvalo.ini.example: ") +
                                           missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_SettingsExample)
#include "tst_settingsexample.moc"
