// korvalo.ini.example documents every deployment key the program knows, and
// the program knows every key it reads.
#include "catalogue/settings.h"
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
    void everyKnownKeyIsDocumented();
    void everyKeyReadIsKnown();
};

void tst_SettingsExample::everyKnownKeyIsDocumented()
{
    const QSettings example(QStringLiteral(KORVALO_SOURCE_DIR "/korvalo.ini.example"),
                            QSettings::IniFormat);
    // This catches a file that cannot be parsed. A missing file is no error to QSettings; it gives
    // no keys and fails the comparison below.
    QCOMPARE(example.status(), QSettings::NoError);
    // Only keys the example really sets are returned; one that stands in a comment line does not
    // count as documented.
    QStringList documented = example.allKeys();
    QStringList known = DeploymentSettings::knownKeys();
    documented.sort();
    known.sort();
    QCOMPARE(documented, known);
}

void tst_SettingsExample::everyKeyReadIsKnown()
{
    const QStringList known = DeploymentSettings::knownKeys();
    // Keys named whole in the code; the profile accounts are put together from
    // the profile's name and are in the table as such.
    QSet<QString> read;
    // Captures the key inside the literal, such as catalogue/server. A key with capitals, digits
    // or a second slash does not match and so is not checked.
    static const QRegularExpression key(QStringLiteral(
        "QStringLiteral\\(\"((?:catalogue|profiles|web|about|portable)/[a-z_]+)\"\\)"));
    for (const QString &dir :
         {QStringLiteral("base"), QStringLiteral("catalogue"), QStringLiteral("logic"),
          QStringLiteral("windows"), QStringLiteral("shell")}) {
        // Only .cpp files are searched, subfolders included; a key read in a header is not seen.
        QDirIterator it(QStringLiteral(KORVALO_SOURCE_DIR "/") + dir, {QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (auto m = key.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                read.insert(m.next().captured(1));
        }
    }
    // Without this a wrong folder or a pattern that matches nothing would leave the set empty, and
    // the test would pass having checked nothing.
    QVERIFY(read.size() > 10);
    QStringList unknown;
    for (const QString &k : read) {
        if (!known.contains(k))
            unknown << k;
    }
    // A QSet has no fixed order; sorting keeps the message the same from run to run.
    unknown.sort();
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("read but not in the table of keys: ") +
                                           unknown.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_SettingsExample)
#include "tst_settingsexample.moc"
