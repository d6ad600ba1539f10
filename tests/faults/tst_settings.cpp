/*
 * Feeds odd settings files to the program and looks at the outcome on two levels. Some tests call
 * DeploymentSettings directly for the value, the number of seconds or the chosen word; others
 * create the windows and read the message box, the connection check box, the first combo box and
 * the tooltips. The file comes from TestSettings or is written byte by byte and named in
 * KORVALO_CONFIG. Settings are kept in memory, so a file or variable changed by hand takes effect
 * only after reload().
 */
#include <QtTest>

#include "app/windows.h"
#include "base/errors.h"
#include "catalogue/settings.h"
#include "catalogue/snapshot/migawka.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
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
    void timeoutOfAnyInteger_data();
    void timeoutOfAnyInteger();
    void oddTimeoutsStillConnect_data();
    void oddTimeoutsStillConnect();
    void fixedSetWords_data();
    void fixedSetWords();
    void unknownTlsWordRefusesToConnect_data();
    void unknownTlsWordRefusesToConnect();
    void catalogueKeysAreReadWhateverTheirCase_data();
    void catalogueKeysAreReadWhateverTheirCase();
    void unknownKeyElsewhereIsNamedInTheTooltip();
    void pathsReadAsWindowsUsersWriteThem_data();
    void pathsReadAsWindowsUsersWriteThem();
    void snapshotPathRelativeToTheFile();
};

// The order matters: the variable is unset before reload(), so the next test does not begin with
// this one's file still loaded.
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
    QTest::addColumn<bool>("variable"); // KORVALO_CONFIG names the file's path
    QTest::newRow("no file") << QByteArray() << false << true;
    QTest::newRow("no file, no variable") << QByteArray() << false << false;
    QTest::newRow("empty file") << QByteArray() << true << true;
    // The length is passed because the data begins with a zero byte; without it the array would
    // end there and repeat the empty-file row.
    QTest::newRow("binary bytes") << QByteArray("\0\xff\xfe[\x01=\n\0\0=]\x80", 13) << true << true;
    // Here server stands before any section, so it is not catalogue/server, and the one section
    // header is never closed. The test expects an empty catalogue/server all the same.
    QTest::newRow("keys without a section")
        << QByteArray("server=127.0.0.1\nport=1\n[catalogue\nserver") << true << true;
}

void TstSettingsFaults::unusableFileGivesTheConnectionMessage()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(bool, variable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvalo.ini"));
    // The file object lives in this block only: it is closed, and its bytes written out, before
    // reload() reads the path.
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // In the other row the variable stays unset, as cleanup() left it.
    if (variable)
        qputenv("KORVALO_CONFIG", path.toLocal8Bit());
    DeploymentSettings::reload();
    BoxRecorder boxes;
    utworzOkna(false);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!glowne()->CheckBox1->isChecked());
    QCOMPARE(glowne()->DBLookupComboBox1->count(), 0);
    QCOMPARE(DeploymentSettings::value(QStringLiteral("catalogue/server")), QString());

    // A file that is there but unusable is not a missing one.
    auto *brak = glowne()->findChild<QLabel *>(QStringLiteral("BrakUstawien1"));
    // The label exists only when no file was found, so brak is null for the rows with a file and
    // must not be used before the return below.
    QCOMPARE(brak != nullptr, !exists);
    if (exists)
        return;
    // The places in lookup order: the variable's file, the one beside the
    // program, then the system's (as many as this system has), in the
    // window's own text colour.
    QTextDocument shown;
    // The tooltip is HTML. Loading it into a document gives both the plain lines and the colour of
    // the first one.
    shown.setHtml(brak->toolTip());
    QCOMPARE(shown.begin().charFormat().foreground().color(),
             glowne()->statusBar()->palette().color(QPalette::Active, QPalette::WindowText));
    const QStringList tip = shown.toPlainText().split(u'\n');
    // value() yields an empty string past the end, so a tooltip that is too short fails a
    // comparison instead of reading out of range.
    QCOMPARE(tip.value(0), QStringLiteral("Brak pliku ustawień korvalo.ini. Szukano kolejno w:"));
    QCOMPARE(tip.value(1), variable ? QStringLiteral("1. ") + QDir::toNativeSeparators(path)
                                    : QStringLiteral("1. zmienna KORVALO_CONFIG (nieustawiona)"));
    const QString beside = QDir::toNativeSeparators(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvalo.ini")));
    QCOMPARE(tip.value(2), QStringLiteral("2. ") + beside);
    // At least five lines: the heading, the variable, the place beside the program, one or more
    // system places and the closing hint.
    QVERIFY2(tip.size() >= 5, qPrintable(brak->toolTip()));
    QVERIFY(tip.value(tip.size() - 2).endsWith(QStringLiteral("korvalo.ini")));
    QCOMPARE(tip.last(), QStringLiteral("Wzór z opisem każdego klucza: korvalo.ini.example."));
    // The line itself is short: where the file belongs (the machine-wide
    // place, looked in last), not every place looked in.
    const QString last = tip.value(tip.size() - 2);
    // The line looks like "3. /folder/korvalo.ini". Cutting after the first blank removes the
    // number and keeps blanks inside the path itself.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(last.mid(last.indexOf(u' ') + 1)).absolutePath());
    QCOMPARE(brak->text(), QStringLiteral("Brak pliku ustawień: umieść korvalo.ini w ") + folder +
                               QStringLiteral(" (wzór: korvalo.ini.example)"));
    QVERIFY(!brak->text().contains(beside));
}

// Two different rules for numbers out of range: those below one become one second, those too large
// give the fallback. The limit comes from milliseconds in 32 bits: 2147483 s is 2147483000 ms,
// still under 2147483647, while 2147484 s is 2147484000 ms and no longer fits.
void TstSettingsFaults::timeoutOfAnyInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds"); // the fallback is 10
    // A dash stands for a key that is not written at all.
    QTest::newRow("missing key") << "-" << 10;
    QTest::newRow("blanks around a number") << " 7 " << 7;
    QTest::newRow("one second") << "1" << 1;
    QTest::newRow("zero is one second") << "0" << 1;
    QTest::newRow("negative is one second") << "-5" << 1;
    QTest::newRow("the smallest integer is one second") << "-2147483648" << 1;
    QTest::newRow("the longest, about 24 days") << "2147483" << 2147483;
    QTest::newRow("one past the longest") << "2147484" << 10;
    QTest::newRow("3000000") << "3000000" << 10;
    QTest::newRow("2000000000") << "2000000000" << 10;
    QTest::newRow("the largest integer") << "2147483647" << 10;
    QTest::newRow("beyond 32 bits") << "99999999999" << 10;
    QTest::newRow("text") << "abc" << 10;
    QTest::newRow("a fraction") << "2.5" << 10;
}

void TstSettingsFaults::timeoutOfAnyInteger()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    TestSettings settings;
    if (text != QLatin1String("-"))
        settings.set(QStringLiteral("catalogue/read_timeout"), text);
    settings.apply();
    // No accepted row has the value 10, so a result of 10 can only be the fallback passed here.
    QCOMPARE(DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/read_timeout"), 10),
             seconds);
}

void TstSettingsFaults::oddTimeoutsStillConnect_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << "abc";
    QTest::newRow("negative") << "-5";
    QTest::newRow("zero") << "0";
    QTest::newRow("beyond 32 bits") << "99999999999";
    // Their milliseconds overflow 32 bits: once a deadline in the past.
    QTest::newRow("2147484") << "2147484";
    QTest::newRow("3000000") << "3000000";
    QTest::newRow("2000000000") << "2000000000";
    QTest::newRow("the longest") << "2147483";
}

// The same value goes into both time-outs, and the windows must still connect and fill the first
// list. This covers the use of the number, where the test above covers only its reading.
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
    QVERIFY(glowne()->CheckBox1->isChecked());
    QVERIFY(glowne()->DBLookupComboBox1->count() > 0);
}

// The index is the word's position in the allowed list, counted from 0: off, preferred, required,
// verify. The default passed by the test is 1, so a missing or blank key gives "preferred". Blanks
// around a word and its case do not matter, but the whole word has to match.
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
    // choice() either returns an index or throws. A refused row that returns fails on the
    // comparison with -1; an accepted row that throws fails in the handler, with the error's text
    // as the reason.
    try {
        const int got = DeploymentSettings::choice(QStringLiteral("catalogue/tls"), allowed, 1);
        QCOMPARE(got, index);
    } catch (const KorvaloError &e) {
        QVERIFY2(index < 0, qPrintable(e.text()));
        QCOMPARE(e.kind(), KorvaloError::Kind::Settings);
        // Both places are filled in one arg() call, so a percent sign in the first value is not
        // taken for a placeholder. The message quotes the word without its outer blanks.
        QCOMPARE(e.text(),
                 QStringLiteral("Nieznana wartość „%1” ustawienia catalogue/tls w pliku "
                                "%2; dozwolone wartości: off, preferred, required, verify")
                     .arg(text.trimmed(), QDir::toNativeSeparators(settings.path())));
    }
}

// One misspelling and one word that looks reasonable but is not in the set: neither may quietly
// fall back to the default.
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
    // The server is given without a port, so the port key decides and the program's connections go
    // through the proxy.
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
    // Start and end are compared separately; the path of the settings file stands between them.
    QVERIFY(boxes.texts()[0].endsWith(QLatin1String("off, preferred, required, verify")));
    QVERIFY(!glowne()->CheckBox1->isChecked());
    QCOMPARE(glowne()->DBLookupComboBox1->count(), 0);
    // An empty list alone could also mean a failed login. The zero shows that the word was refused
    // before a socket was opened.
    QCOMPARE(proxy.connections(), 0);
}

void TstSettingsFaults::catalogueKeysAreReadWhateverTheirCase_data()
{
    // Keys besides the harness's own [catalogue] section, and the first box's text.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("refusedBeforeConnecting");
    // Expected where the differently cased key was understood: "verify" is in force and the
    // connection ends before the login. Had the key been ignored, this text would not appear.
    const QString noTls = QStringLiteral(
        "Serwer katalogu odrzucił szyfrowanie; połączenie przerwano przed logowaniem");
    QTest::newRow("key in capitals") << QStringList{"catalogue/TLS", "verify"} << noTls << false;
    QTest::newRow("section in capitals")
        << QStringList{"Catalogue/tls", "verify"} << noTls << false;
    QTest::newRow("misspelt key")
        << QStringList{"catalogue/tsl", "verify"}
        << "Nieznane ustawienie catalogue/tsl w pliku %1; znane ustawienia sekcji [catalogue]: "
           "server, host_name, port, connect_timeout, read_timeout, tls, tls_ca, snapshot"
        << true;
    QTest::newRow("misspelt key, section in capitals")
        << QStringList{"CATALOGUE/Tsl", "verify"}
        << "Nieznane ustawienie CATALOGUE/Tsl w pliku %1; znane ustawienia sekcji [catalogue]: "
           "server, host_name, port, connect_timeout, read_timeout, tls, tls_ca, snapshot"
        << true;
    // The two spellings name one key. Neither value wins; the contradiction itself is refused.
    QTest::newRow("one key in two cases with two values")
        << QStringList{"catalogue/tls", "off", "catalogue/TLS", "verify"}
        << "Ustawienie catalogue/tls podano w pliku %1 kilka razy, z różnymi wartościami" << true;
}

void TstSettingsFaults::catalogueKeysAreReadWhateverTheirCase()
{
    REQUIRE_TEST_DB();
    QFETCH(QStringList, keys);
    QFETCH(QString, box);
    QFETCH(bool, refusedBeforeConnecting);
    TcpProxy proxy(TestDb::host(), TestDb::port());
    QVERIFY(proxy.listen());
    TestSettings settings;
    settings.set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    settings.set(QStringLiteral("catalogue/port"), QString::number(proxy.port()));
    // The list holds keys and values in turn; the bound i + 1 leaves out a key that has no value
    // after it.
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2)
        settings.set(keys[i], keys[i + 1]);
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    // Only the running test knows the path of its settings file, so rows that mention it carry %1.
    // With no box at all value(0) is empty and the comparison fails cleanly.
    QCOMPARE(boxes.texts().value(0), box.contains(QLatin1String("%1"))
                                         ? box.arg(QDir::toNativeSeparators(settings.path()))
                                         : box);
    QVERIFY(!glowne()->CheckBox1->isChecked());
    QCOMPARE(glowne()->DBLookupComboBox1->count(), 0);
    // Not checked for the encryption rows, where the refusal comes from talking to the server.
    if (refusedBeforeConnecting)
        QCOMPARE(proxy.connections(), 0);
}

void TstSettingsFaults::unknownKeyElsewhereIsNamedInTheTooltip()
{
    REQUIRE_TEST_DB();
    TestSettings settings;
    // Three oddities at once: a misspelt key in a known section, a known key in other capitals,
    // and a key that would be known in [catalogue] but stands outside any section.
    settings.set(QStringLiteral("web/pictrues"), QStringLiteral("http://127.0.0.1:9"));
    settings.set(QStringLiteral("About/Website"), QStringLiteral("http://127.0.0.1:9/wielkie"));
    // Removed so that the capitalised spelling is the only one with a value.
    settings.remove(QStringLiteral("about/website"));
    settings.set(QStringLiteral("port"), QStringLiteral("1"));
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    // It only loses its own value: the program connects as usual.
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(glowne()->CheckBox1->isChecked());
    QCOMPARE(DeploymentSettings::value(QStringLiteral("about/website")),
             QStringLiteral("http://127.0.0.1:9/wielkie"));
    const QString tip = glowne()->okno->statusBar()->toolTip();
    // The tooltip names port and web/pictrues but not About/Website, which counts as known
    // whatever its case.
    QVERIFY2(tip.endsWith(QStringLiteral("\nNieznane ustawienia w pliku %1: port, web/pictrues")
                              .arg(QDir::toNativeSeparators(settings.path()))),
             qPrintable(tip));
    QCOMPARE(glowne()->CheckBox1->toolTip(), tip);
}

// Path values are read with their backslashes as they stand, while doubled ones are still reduced.
// The expected values are C++ literals, so each backslash is written twice in the source: "C:\\x"
// is C:\x.
void TstSettingsFaults::pathsReadAsWindowsUsersWriteThem_data()
{
    // The lines of [catalogue] or [web] as an administrator writes them, and the value read.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("single backslashes")
        << QByteArray("[catalogue]\nsnapshot=C:\\users\\k\\katalog.sqlite\n")
        << "catalogue/snapshot"
        << "C:\\users\\k\\katalog.sqlite";
    // In the INI format of QSettings \n, \t, \x1, \07 and \a are escapes and would turn this path
    // into control characters.
    QTest::newRow("letters that would be escapes")
        << QByteArray("[catalogue]\ntls_ca=C:\\new\\tmp\\x1\\07\\a.pem\r\n") << "catalogue/tls_ca"
        << "C:\\new\\tmp\\x1\\07\\a.pem";
    // The two leading backslashes belong to the name and must not be reduced to one, although
    // doubled ones elsewhere are.
    QTest::newRow("a UNC name") << QByteArray("[web]\ntls_ca=\\\\server\\share\\ca.pem\n")
                                << "web/tls_ca"
                                << "\\\\server\\share\\ca.pem";
    // Doubled backslashes were the way that worked before: they still do.
    QTest::newRow("doubled backslashes")
        << QByteArray("[catalogue]\nsnapshot=C:\\\\x\\\\k.sqlite\n") << "catalogue/snapshot"
        << "C:\\x\\k.sqlite";
    // Here the file holds four leading backslashes and two at each later step; halving them gives
    // the same kind of name as the plain UNC row.
    QTest::newRow("a doubled UNC name")
        << QByteArray("[catalogue]\nsnapshot=\\\\\\\\server\\\\share\\\\k.sqlite\n")
        << "catalogue/snapshot"
        << "\\\\server\\share\\k.sqlite";
    QTest::newRow("forward slashes")
        << QByteArray("[catalogue]\nsnapshot=C:/users/k/katalog.sqlite\n") << "catalogue/snapshot"
        << "C:/users/k/katalog.sqlite";
    // The quotes keep the leading blank, and the comma does not split the value into a list.
    QTest::newRow("quoted, with a comma and blanks")
        << QByteArray("[catalogue]\ntls_ca = \" C:\\a, b\\ca.pem\"\n") << "catalogue/tls_ca"
        << " C:\\a, b\\ca.pem";
    QTest::newRow("a comment after it, a byte-order mark, capitals")
        << QByteArray("\xef\xbb\xbf[Catalogue]\r\nSnapshot=D:\\kat\\k.sqlite ; na serwerze\r\n")
        << "catalogue/snapshot"
        << "D:\\kat\\k.sqlite";
    QTest::newRow("Polish letters in UTF-8")
        << QByteArray("[catalogue]\nsnapshot=C:\\Użytkownicy\\Łukasz\\k.sqlite\n")
        << "catalogue/snapshot"
        << "C:\\Użytkownicy\\Łukasz\\k.sqlite";
}

void TstSettingsFaults::pathsReadAsWindowsUsersWriteThem()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvalo.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The extra section puts an ordinary key in the same file: its \" must still be read as a
    // quotation mark, although backslashes in paths are left alone.
    f.write(lines + "[about]\ncopyright=Zespół \\\"Korvalo\\\"\n");
    f.close();
    qputenv("KORVALO_CONFIG", path.toLocal8Bit());
    DeploymentSettings::reload();
    QCOMPARE(DeploymentSettings::value(key), value);
    // Other keys keep the file format's own rules.
    QCOMPARE(DeploymentSettings::value(QStringLiteral("about/copyright")),
             QStringLiteral("Zespół \"Korvalo\""));
    // The row with capitals in section and key must not be listed as unknown either.
    QVERIFY(DeploymentSettings::unknownKeys().isEmpty());
    // Nothing is compared here: the call only has to return without throwing.
    DeploymentSettings::checkCatalogueSection();

    // A file QSettings wrote itself (as the tests' settings are) reads the same.
    TestSettings written;
    // QSettings escapes backslashes and quotes when it writes, so this is the same path in another
    // form on disk. Both forms must give the same value.
    written.set(key, value);
    written.apply();
    QCOMPARE(DeploymentSettings::value(key), value);
}

void TstSettingsFaults::snapshotPathRelativeToTheFile()
{
    // Beside the settings file, in a folder named the Windows way, on every platform.
    TestSettings settings;
    // Takes away a snapshot path set by the harness, so that the line appended below is the only
    // one and cannot contradict it.
    settings.remove(QStringLiteral("catalogue/snapshot"));
    QFile f(settings.path());
    QVERIFY(f.open(QIODevice::Append));
    // Written by hand to keep the single backslash. The section header may appear a second time in
    // the file; its keys join those of the first.
    f.write("\n[catalogue]\nsnapshot=katalogi\\korvalo3a.sqlite\n");
    f.close();
    // The file was changed directly, so the values in memory are stale until this call.
    DeploymentSettings::reload();
    // The relative path starts at the folder of the settings file, not at the current directory,
    // and its backslash has become a folder separator.
    QCOMPARE(
        Migawka::sciezkaWdrozenia(),
        QFileInfo(settings.path()).dir().filePath(QStringLiteral("katalogi/korvalo3a.sqlite")));
}

QTEST_MAIN(TstSettingsFaults)
#include "tst_settings.moc"
