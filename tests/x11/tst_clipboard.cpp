/*
 * Checks that a machine record put on the clipboard outlives the program that copied it, and that
 * a failed copy leaves the old clipboard text and the window alone. The executable has two roles,
 * chosen in main(): with kDriver set it runs driver(), which copies one machine and exits;
 * otherwise it runs the tests. recordOutlivesTheProgram() starts a copy of the executable in the
 * first role, while the other tests run the helper directly or click in their own process. xclip,
 * a separate process, reads and replaces the clipboard, and /proc shows which helpers are alive.
 */
#include <QtTest>

#include "app/windows.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "testconfig.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QToolButton>

// Run as a child with this variable set, the test program is a stand-in for
// the catalogue started by the cost-calculation program: it transfers one
// machine and exits.
static const char kDriver[] = "KORVALO_TST_CLIPBOARD_DRIVER";

namespace
{
// The complete record for the machine that driver() picks; it is compared whole, so a changed
// field in the fixture data shows up here.
const QString kPlug = QStringLiteral(
    "m#0|Pługi@Przykład-PL 300-3-skibowy|12500.00|45.00|0.80/0.00|0|3.00|0.00|0.05|1|3|7|wiata|"
    "2|0|10|1|||ON|120.00#");

QString helperPath()
{
    return QStringLiteral(KORVALO_BINARY_DIR "/korvalo-clipboard");
}

// Runs a program to its end; returns its standard output.
QByteArray run(const QString &program, const QStringList &args, const QByteArray &input = {},
               int *exitCode = nullptr)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    // A program that does not start leaves exitCode untouched, which is why callers preset it to
    // -1.
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    // Gives the program end of input; the helper reads to the end before it serves anything.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

QString readClipboard(int *exitCode = nullptr)
{
    return QString::fromUtf8(
        run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}, {}, exitCode));
}

// Another program takes the clipboard (xclip keeps serving it in the background).
void takeClipboard(const QByteArray &text)
{
    QProcess p;
    // The xclip left in the background inherits these streams; with the null device it holds no
    // pipe of ours open.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("xclip"), {"-selection", "clipboard"});
    p.waitForStarted(10000);
    p.write(text);
    p.closeWriteChannel();
    p.waitForFinished(30000);
}

// Clipboard helpers started from this file that serve this test's display.
int helpersRunning(const QString &path = helperPath())
{
    // /proc/PID/exe points at the resolved file, so links in the path must be resolved before
    // comparing.
    const QString exe = QFileInfo(path).canonicalFilePath();
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    int n = 0;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != exe)
            continue;
        QFile env(QStringLiteral("/proc/%1/environ").arg(pid));
        // The entries are separated by NUL and compared whole, so DISPLAY=:1 does not match
        // DISPLAY=:10. A process whose environment cannot be read is not counted.
        if (env.open(QIODevice::ReadOnly) && env.readAll().split('\0').contains(display))
            ++n;
    }
    return n;
}

// Returns 2 when the fixture or windows cannot be set up, 1 when the copy did not close the main
// window or raised other than one box, and 0 on success.
int driver()
{
    TestSettings settings;
    BoxRecorder boxes;
    if (!FixtureSnapshot::use(settings) || !FixtureSnapshot::makeWindows(true, boxes).isEmpty())
        return 2;
    Glowne *w = glowne();
    w->show();
    chooseEntry(w->DBLookupComboBox1, QStringLiteral("Pługi"));
    chooseEntry(w->DBLookupComboBox2, QStringLiteral("Przykład"));
    clickCell(w->DBGrid1, findRow(w->DBGrid1, 1, QStringLiteral("PL 300")), 1);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    const bool closed = !w->isVisible();
    // The parent sees just an exit code, so the box texts go to the log it shares with this
    // process.
    for (const auto &b : boxes.boxes)
        qInfo("box: %s", qPrintable(b.text));
    zniszczOkna();
    return closed && boxes.boxes.size() == 1 ? 0 : 1;
}
} // namespace

class TstClipboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordOutlivesTheProgram();
    void helperEndsWhenAnotherProgramTakesTheClipboard();
    void helperLifeIsBounded();
    void failureKeepsTheClipboardAndTheProgram_data();
    void failureKeepsTheClipboardAndTheProgram();
};

void TstClipboard::initTestCase()
{
    QVERIFY2(QFileInfo(helperPath()).isExecutable(), qPrintable(helperPath()));
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
}

void TstClipboard::recordOutlivesTheProgram()
{
    REQUIRE_FIXTURE_SNAPSHOT();
    // A known old text, so a record left by an earlier run cannot pass for the new one.
    takeClipboard("poprzedni");
    // The program as installed: the helper beside the executable.
    QTemporaryDir dir;
    // This test executable is copied under the program's name, with the helper next to it, to
    // exercise the search beside the executable.
    const QString program = dir.filePath(QStringLiteral("korvalo"));
    const QString helper = dir.filePath(QStringLiteral("korvalo-clipboard"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QFile::copy(helperPath(), helper));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDriver), QStringLiteral("1"));
    // An inherited override would be used in place of the helper beside the copy.
    env.remove(QStringLiteral("KORVALO_CLIPBOARD_HELPER"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The program is gone; another process reads the record.
    QCOMPARE(readClipboard(), kPlug);
    // Counting by the copy's path leaves out helpers started from the build folder.
    QCOMPARE(helpersRunning(helper), 1);
    takeClipboard("inny");
    QTRY_COMPARE(helpersRunning(helper), 0);
}

void TstClipboard::helperEndsWhenAnotherProgramTakesTheClipboard()
{
    int rc = -1;
    // The helper exits with 0 only once a detached process is serving the text, so the clipboard
    // can be read straight away. The Polish letters check the UTF-8 round trip.
    run(helperPath(), {}, QByteArrayLiteral("zażółć|#"), &rc);
    QCOMPARE(rc, 0);
    QCOMPARE(readClipboard(), QStringLiteral("zażółć|#"));
    // A second transfer replaces the first helper.
    run(helperPath(), {}, QByteArrayLiteral("drugi"), &rc);
    QCOMPARE(rc, 0);
    // The first helper quits by itself on losing the selection, perhaps after run() has returned,
    // hence the retry.
    QTRY_COMPARE(helpersRunning(), 1);
    QCOMPARE(readClipboard(), QStringLiteral("drugi"));
    takeClipboard("inny");
    QTRY_COMPARE(helpersRunning(), 0);
    QCOMPARE(readClipboard(), QStringLiteral("inny"));
}

void TstClipboard::helperLifeIsBounded()
{
    int rc = -1;
    run(helperPath(), {"--lifetime", "1"}, QByteArrayLiteral("krótko"), &rc);
    QCOMPARE(rc, 0);
    QTRY_COMPARE_WITH_TIMEOUT(helpersRunning(), 0, 30000);
    // With its owner gone the selection is empty, and xclip reports that with a non-zero code.
    readClipboard(&rc);
    QVERIFY(rc != 0);
}

void TstClipboard::failureKeepsTheClipboardAndTheProgram_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("reason");
    // An empty display leaves DISPLAY as it is, so this row fails on the missing helper alone.
    QTest::newRow("helper not installed")
        << "/nonexistent/korvalo-clipboard" << QString()
        << "Cannot open clipboard: the clipboard helper korvalo-clipboard is not installed";
    QTest::newRow("display unreachable") << helperPath() << ":9999"
                                         << "Cannot open clipboard: cannot connect to the X "
                                            "display \":9999\"";
}

void TstClipboard::failureKeepsTheClipboardAndTheProgram()
{
    REQUIRE_FIXTURE_SNAPSHOT();
    QFETCH(QString, helper);
    QFETCH(QString, display);
    QFETCH(QString, reason);
    takeClipboard("poprzedni");
    TestSettings settings;
    QVERIFY(FixtureSnapshot::use(settings));
    BoxRecorder boxes;
    const QString error = FixtureSnapshot::makeWindows(true, boxes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Glowne *w = glowne();
    w->show();
    QVERIFY(chooseEntry(w->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(w->DBLookupComboBox2, QStringLiteral("Przykład")));
    clickCell(w->DBGrid1, findRow(w->DBGrid1, 1, QStringLiteral("PL 300")), 1);

    // The changed variables are in force for the click alone. The helper started by it inherits
    // them, while this process keeps the X connection it already has.
    const QByteArray ownDisplay = qgetenv("DISPLAY");
    qputenv("KORVALO_CLIPBOARD_HELPER", helper.toLocal8Bit());
    if (!display.isEmpty())
        qputenv("DISPLAY", display.toLocal8Bit());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    // Restored before the checks, since a failing one returns at once and xclip needs the real
    // display.
    qputenv("DISPLAY", ownDisplay);
    qunsetenv("KORVALO_CLIPBOARD_HELPER");

    // The usual copy message comes first and the reason second; this comparison also proves that
    // boxes[1] exists.
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Kopiowanie danych [ PL 300 ]"), reason}));
    QCOMPARE(boxes.boxes[1].kind, MessageBoxes::Kind::Failure);
    QVERIFY(w->isVisible());
    // Destroyed while the local settings and recorder are still alive.
    zniszczOkna();
    QCOMPARE(readClipboard(), QStringLiteral("poprzedni"));
}

int main(int argc, char **argv)
{
    // Needed by both roles, as driver() shows windows too.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kDriver))
        return driver();
    TstClipboard tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_clipboard.moc"
