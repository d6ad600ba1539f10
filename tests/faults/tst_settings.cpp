#include <QtTest>

#include "catalogue/settings.h"
#include "harness/harness.h"
#include "shell/Unit1.h"
#include "shell/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <memory>

// A deployment settings file that is missing, damaged or holds odd values:
// the program starts all the same, says it cannot connect, and never uses a
// built-in address or account instead.
class TstSettingsFaults : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void unusableFileGivesTheConnectionMessage_data();
    void unusableFileGivesTheConnectionMessage();
    void oddTimeoutsStillConnect_data();
    void oddTimeoutsStillConnect();
};

void TstSettingsFaults::cleanup()
{
    zniszczOkna();
    qunsetenv("KORVALO_CONFIG");
    DeploymentSettings::reload();
}

void TstSettingsFaults::unusableFileGivesTheConnectionMessage_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("exists");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("binary bytes") << QByteArray("\0\xff\xfe[\x01=\n\0\0=]\x80", 13) << true;
    QTest::newRow("keys without a section")
        << QByteArray("server=127.0.0.1\nport=1\n[catalogue\nserver") << true;
}

void TstSettingsFaults::unusableFileGivesTheConnectionMessage()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvalo.ini"));
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    qputenv("KORVALO_CONFIG", path.toLocal8Bit());
    DeploymentSettings::reload();
    BoxRecorder boxes;
    utworzOkna(false);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!okna().MainForm->CheckBox1->isChecked());
    QCOMPARE(okna().MainForm->DBLookupComboBox1->count(), 0);
    QCOMPARE(DeploymentSettings::value(QStringLiteral("catalogue/server")), QString());
}

void TstSettingsFaults::oddTimeoutsStillConnect_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << "abc";
    QTest::newRow("negative") << "-5";
    QTest::newRow("zero") << "0";
    QTest::newRow("beyond 32 bits") << "99999999999";
}

void TstSettingsFaults::oddTimeoutsStillConnect()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, value);
    TestSettings settings;
    settings.set(QStringLiteral("catalogue/connect_timeout"), value);
    settings.set(QStringLiteral("catalogue/read_timeout"), value);
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QVERIFY(okna().MainForm->CheckBox1->isChecked());
    QVERIFY(okna().MainForm->DBLookupComboBox1->count() > 0);
}

QTEST_MAIN(TstSettingsFaults)
#include "tst_settings.moc"
