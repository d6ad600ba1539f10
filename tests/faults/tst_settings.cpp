#include <QtTest>

#include "catalogue/settings.h"
#include "common/errors.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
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
    void fixedSetWords_data();
    void fixedSetWords();
    void unknownTlsWordRefusesToConnect_data();
    void unknownTlsWordRefusesToConnect();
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

void TstSettingsFaults::fixedSetWords_data()
{
    QTest::addColumn<QString>("text"); // "-": the key is missing
    QTest::addColumn<int>("index");    // -1: refused
    QTest::newRow("missing key: the default") << "-" << 1;
    QTest::newRow("blank: the default") << "  " << 1;
    QTest::newRow("a word of the set") << "verify" << 3;
    QTest::newRow("capitals and blanks around") << " Required " << 2;
    QTest::newRow("misspelt") << "verfy" << -1;
    QTest::newRow("a word of another kind") << "yes" << -1;
    QTest::newRow("two words") << "required verify" << -1;
    QTest::newRow("a prefix of a word") << "pref" << -1;
}

void TstSettingsFaults::fixedSetWords()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    TestSettings settings;
    if (text != QLatin1String("-"))
        settings.set(QStringLiteral("catalogue/tls"), text);
    settings.apply();
    const QStringList allowed{QStringLiteral("off"), QStringLiteral("preferred"),
                              QStringLiteral("required"), QStringLiteral("verify")};
    try {
        const int got = DeploymentSettings::choice(QStringLiteral("catalogue/tls"), allowed, 1);
        QCOMPARE(got, index);
    } catch (const KorvaloError &e) {
        QVERIFY2(index < 0, qPrintable(e.text()));
        QCOMPARE(e.kind(), KorvaloError::Kind::Settings);
        QCOMPARE(e.text(),
                 QStringLiteral("Nieznana wartość „%1” ustawienia catalogue/tls w pliku "
                                "%2; dozwolone wartości: off, preferred, required, verify")
                     .arg(text.trimmed(), QDir::toNativeSeparators(settings.path())));
    }
}

void TstSettingsFaults::unknownTlsWordRefusesToConnect_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("verfy") << "verfy";
    QTest::newRow("on") << "on";
}

void TstSettingsFaults::unknownTlsWordRefusesToConnect()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, word);
    // The proxy counts the connections: a refused setting makes none at all.
    TcpProxy proxy(TestDb::host(), TestDb::port());
    QVERIFY(proxy.listen());
    TestSettings settings;
    settings.set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    settings.set(QStringLiteral("catalogue/port"), QString::number(proxy.port()));
    settings.set(QStringLiteral("catalogue/tls"), word);
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY2(boxes.texts()[0].startsWith(QStringLiteral("Nieznana wartość „%1” ustawienia "
                                                        "catalogue/tls")
                                             .arg(word)),
             qPrintable(boxes.texts()[0]));
    QVERIFY(boxes.texts()[0].endsWith(QLatin1String("off, preferred, required, verify")));
    QVERIFY(!okna().MainForm->CheckBox1->isChecked());
    QCOMPARE(okna().MainForm->DBLookupComboBox1->count(), 0);
    QCOMPARE(proxy.connections(), 0);
}

QTEST_MAIN(TstSettingsFaults)
#include "tst_settings.moc"
