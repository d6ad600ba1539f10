/*
 * Runs the built korvalo-snapshot program as a separate process and judges it from outside: exit
 * code, the two output streams, and the files left in a temporary folder. Each test starts with
 * fresh settings from init(); a test that needs another server or port changes and applies them
 * before it starts the program. Most tests go through run(), which waits for the end, while the
 * signal test drives its own QProcess because it must act midway. The folder listings include
 * hidden files, so a forgotten temporary shows up as an extra name.
 */
#include <QtTest>

#include "catalogue/settings.h"
#include "catalogue/snapshot/manifest.h"
#include "catalogue/snapshot/migawka.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "harness/wine.h"
#include "testconfig.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// korvalo-snapshot as the catalogue's maintainers run it: the deployment
// settings, a profile, the file and its manifest; silent on success, one line
// and a non-zero exit on failure.
class TstSnapshotCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void writesTheFileAndItsManifestAndSaysSoInOneLine_data();
    void writesTheFileAndItsManifestAndSaysSoInOneLine();
    void failureIsOneLineAndKeepsTheOldFile_data();
    void failureIsOneLineAndKeepsTheOldFile();
    void stopSignalLeavesTheOldFileAndNoTemporary_data();
    void stopSignalLeavesTheOldFileAndNoTemporary();
    void staleTemporariesOfTheFileAreSwept();
    void publishedFileIsReadableAsItsManifest_data();
    void publishedFileIsReadableAsItsManifest();

private:
    // An exit of -1 stands for a program that crashed or did not finish in time, so it never
    // matches an expected code of 0, 1 or 2.
    struct Run {
        int exit = -1;
        QByteArray out, err;
    };
    Run run(const QStringList &args);
    std::unique_ptr<TestSettings> m_settings;
};

void TstSnapshotCli::initTestCase()
{
    REQUIRE_TEST_DB();
    m_settings = std::make_unique<TestSettings>();
}

void TstSnapshotCli::init()
{
    // The old settings go first: going, they take the settings file's variable along.
    m_settings.reset();
    // Assignment alone would build the new object before destroying the old one, hence the
    // separate reset() above. Fresh settings also keep a server or port set by one test from
    // reaching the next.
    m_settings = std::make_unique<TestSettings>();
}

// Blocks for up to two minutes. On a timeout the default Run comes back with empty output, and the
// QProcess destructor kills the program if it is still running.
TstSnapshotCli::Run TstSnapshotCli::run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KORVALO_BINARY_DIR "/snapshot/korvalo-snapshot" KORVALO_EXE_SUFFIX),
            args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void TstSnapshotCli::writesTheFileAndItsManifestAndSaysSoInOneLine_data()
{
    QTest::addColumn<QStringList>("profile");
    QTest::newRow("the didactic profile") << QStringList{"--profile", "didactic"};
    // The harness's initial password is not the didactic account's, as in a
    // real deployment: only that account logs in.
    QTest::newRow("no profile: the start-up connection's account") << QStringList{};
}

void TstSnapshotCli::writesTheFileAndItsManifestAndSaysSoInOneLine()
{
    // Guards the second row: if the two passwords were equal, a login with the wrong one of them
    // would go unnoticed.
    QFETCH(QStringList, profile);
    QVERIFY(DeploymentSettings::value(QStringLiteral("profiles/initial_password")) !=
            DeploymentSettings::value(QStringLiteral("profiles/didactic_password")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    const Run r = run(QStringList{QStringLiteral("--out"), file} + profile);
    QVERIFY2(r.exit == 0, r.err.constData());
    QCOMPARE(r.err, QByteArray());
    // UTF-8 when not a console, whatever the system's code page; a Windows
    // program's text output ends its line with CR LF.
    const QRegularExpressionMatch said =
        QRegularExpression(
            QStringLiteral("^korvalo-snapshot: zapisano (.+) \\(wierszy: ([0-9\u00a0 ]+), "
                           "[0-9]+(,[0-9])? (bajtów|B|kB|KB|MB)\\)\r?\n$"))
            .match(QString::fromUtf8(r.out));
    QVERIFY2(said.hasMatch(), r.out.constData());
    QCOMPARE(said.captured(1), QDir::toNativeSeparators(file));
    // The count may be grouped with plain or no-break spaces, so all but the digits is dropped
    // first: "12 345" is read as 12345.
    QVERIFY(said.captured(2).remove(QRegularExpression(QStringLiteral("\\D"))).toLongLong() > 0);

    const Migawka::Opis opis = Migawka::sprawdz(file);
    QVERIFY(opis.baza.endsWith(QStringLiteral("/korvalo3a")));
    QFile f(Manifest::nazwaDla(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    Manifest::Opis m;
    QString why;
    QVERIFY2(Manifest::czytaj(f.readAll(), &m, &why), qPrintable(why));
    QFile snapshot(file);
    QVERIFY(snapshot.open(QIODevice::ReadOnly));
    // Size and hash are worked out here from the bytes on disk, so the manifest is held against
    // the published file itself and not against what the program reported.
    const QByteArray bytes = snapshot.readAll();
    QCOMPARE(m.format, Migawka::format);
    QCOMPARE(m.plik, QStringLiteral("katalog.sqlite"));
    QCOMPARE(m.rozmiar, bytes.size());
    QCOMPARE(m.sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QCOMPARE(m.data.toSecsSinceEpoch(), opis.stan.toSecsSinceEpoch());
    QCOMPARE(m.baza, opis.baza);
    // Exactly these two names may remain; a temporary left by a successful run would make the list
    // longer.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"katalog.sqlite", "katalog.sqlite.json"}));
}

// Code 2 goes with a command line the program rejects, code 1 with a run that fails later. The
// last row's empty reason is contained in any text, so there only the shape of the message is
// checked.
void TstSnapshotCli::failureIsOneLineAndKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file named") << QStringList{} << "" << 2 << "--out";
    QTest::newRow("an unknown argument") << QStringList{"--outt"} << "" << 2 << "--outt";
    QTest::newRow("an unknown profile")
        << QStringList{"--profile", "inny"} << "" << 2 << "nieznany profil „inny”";
    QTest::newRow("no server answers")
        << QStringList{"--profile", "standard"} << "127.0.0.1:1" << 1 << "";
}

void TstSnapshotCli::failureIsOneLineAndKeepsTheOldFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, server);
    QFETCH(int, exit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    if (!server.isEmpty()) {
        m_settings->set(QStringLiteral("catalogue/server"), server);
        m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
        m_settings->apply();
    }
    // Prepending the file and then the option gives "--out", file, and the row's own arguments:
    // {"--profile", "inny"} becomes {"--out", file, "--profile", "inny"}. The "--outt" row is
    // passed as it stands.
    if (exit != 2 || !args.contains(QStringLiteral("--outt")))
        args.prepend(file), args.prepend(QStringLiteral("--out"));
    // The row with no arguments has just become {"--out", file}; it is emptied again, since it is
    // about leaving the option out.
    if (args.size() == 2 && reason == QLatin1String("--out"))
        args.clear();
    const Run r = run(args);
    m_settings = std::make_unique<TestSettings>();
    QCOMPARE(r.exit, exit);
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.startsWith(QStringLiteral("korvalo-snapshot: ")), qPrintable(err));
    // One newline in a text that opens with the program's name means a single message line.
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.contains(reason), qPrintable(err));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("katalog.sqlite")});
}

void TstSnapshotCli::publishedFileIsReadableAsItsManifest_data()
{
    QTest::addColumn<int>("oldMode"); // 0: no file before
    QTest::newRow("a new file: the umask's mode") << 0;
    QTest::newRow("replacing a file of mode 0644") << 0644;
    QTest::newRow("replacing a file of mode 0640") << 0640;
}

void TstSnapshotCli::publishedFileIsReadableAsItsManifest()
{
    if (underWine())
        QSKIP("Windows files have no modes");
    QFETCH(int, oldMode);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    // Turns an octal mode into Qt's flags. 0400 >> i walks the nine bits from owner read to the
    // last execute bit, so the array must keep that order: 0640 matches at i = 0, 1 and 3, giving
    // owner read and write and group read.
    const auto perms = [](int mode) {
        QFile::Permissions p;
        const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                          QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                          QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
        for (int i = 0; i < 9; ++i) {
            if (mode & (0400 >> i))
                p |= bits[i];
        }
        return p;
    };
    // Qt also reports User flags for whoever runs the test; masking with the nine owner, group and
    // other bits keeps them out of the comparison.
    const QFile::Permissions mask = perms(0777);
    if (oldMode != 0) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(QFile::setPermissions(file, perms(oldMode) | QFile::ReadUser | QFile::WriteUser));
    }
    // The first round creates the file or replaces the prepared one; the second replaces what the
    // first published, so the mode has to survive a republish as well.
    for (int round = 0; round < 2; ++round) {
        const Run r = run({QStringLiteral("--out"), file, QStringLiteral("--profile"),
                           QStringLiteral("didactic")});
        QVERIFY2(r.exit == 0, r.err.constData());
        // Made new, the manifest shows the umask's mode; a republish keeps the mode.
        const QFile::Permissions expected =
            oldMode != 0 ? perms(oldMode)
                         : QFileInfo(Manifest::nazwaDla(file)).permissions() & mask;
        QCOMPARE(QFileInfo(file).permissions() & mask, expected);
    }
}

void TstSnapshotCli::stopSignalLeavesTheOldFileAndNoTemporary_data()
{
    QTest::addColumn<bool>("interrupt"); // Ctrl+C, else a kill (SIGTERM)
    QTest::newRow("Ctrl+C") << true;
    QTest::newRow("kill") << false;
}

void TstSnapshotCli::stopSignalLeavesTheOldFileAndNoTemporary()
{
    if (underWine())
        QSKIP("a signal is sent with kill(), which Windows has not");
    QFETCH(bool, interrupt);
    // A far server, so the save is still under way when the signal comes.
    TcpProxyThread far(TestDb::host(), TestDb::port());
    QVERIFY(far.port() > 0);
    far.proxy()->delayMs = 40;
    m_settings->set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(far.port()));
    m_settings->apply();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QProcess p;
    p.start(
        QStringLiteral(KORVALO_BINARY_DIR "/snapshot/korvalo-snapshot" KORVALO_EXE_SUFFIX),
        {QStringLiteral("--out"), file, QStringLiteral("--profile"), QStringLiteral("didactic")});
    // Lists the folder anew on each call, as the polling below needs.
    const auto files = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    // A second name beside the old file shows that the save has begun writing. The other condition
    // ends the wait if the program exits early, and the next check then fails with its error
    // output instead of a bare timeout.
    QTRY_VERIFY_WITH_TIMEOUT(files().size() >= 2 || p.state() == QProcess::NotRunning, 60000);
    QVERIFY2(p.state() == QProcess::Running, p.readAllStandardError().constData());
    QProcess::execute(QStringLiteral("kill"),
                      {interrupt ? QStringLiteral("-INT") : QStringLiteral("-TERM"),
                       QString::number(p.processId())});
    QVERIFY(p.waitForFinished(60000));
    // The program must catch the signal and exit by itself, since a process killed by a signal
    // counts as CrashExit. The codes are 128 plus the signal number: 128 + 2 = 130 for SIGINT, 128
    // + 15 = 143 for SIGTERM.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), interrupt ? 130 : 143);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("korvalo-snapshot: przerwano")), qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
    // The old content and the lone name together show that nothing was published and the temporary
    // was removed on the way out.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(files(), QStringList{QStringLiteral("katalog.sqlite")});
}

void TstSnapshotCli::staleTemporariesOfTheFileAreSwept()
{
    // What runs killed outright left in a folder shared with others (a web folder).
    QTemporaryDir dir;
    // Creates a file whose modification time lies ageMinutes in the past; 120 sets it back 7200
    // seconds. The flush comes first because a write reaching the disk later would set the time to
    // now again.
    const auto make = [&dir](const QString &name, int ageMinutes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left");
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * ageMinutes),
                              QFileDevice::FileModificationTime));
    };
    // These three are old enough and of the forms to be swept; the third does not even carry the
    // snapshot's name.
    make(QStringLiteral(".katalog.sqlite.a1B2c3.tmp"), 120);
    make(QStringLiteral("katalog.sqlite.Zx9Yw8.pobierany"), 120);
    make(QStringLiteral(".korvalo-0123abcd.tmp"), 120);
    make(QStringLiteral(".katalog.sqlite.Q1w2E3.tmp"), 5); // another run's, under way
    make(QStringLiteral(".inny.sqlite.a1B2c3.tmp"), 120);  // another file's
    make(QStringLiteral("notatki.tmp"), 120);              // not ours at all
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    const Run r = run(
        {QStringLiteral("--out"), file, QStringLiteral("--profile"), QStringLiteral("didactic")});
    QVERIFY2(r.exit == 0, r.err.constData());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // The five-minute-old temporary stays while its two-hour-old twin goes, so age decides between
    // them. Sorting by character puts the dot names first, as in this list.
    QCOMPARE(left, (QStringList{".inny.sqlite.a1B2c3.tmp", ".katalog.sqlite.Q1w2E3.tmp",
                                "katalog.sqlite", "katalog.sqlite.json", "notatki.tmp"}));
}

QTEST_GUILESS_MAIN(TstSnapshotCli)
#include "tst_snapshotcli.moc"
