/*
 * Runs the start-up call sekwencjaStartu() with given flags and settings and checks which windows
 * and message boxes come up, and in what order. The sequence blocks while a box is open, so the
 * tests act on it from timers, or listen through the message-box hook, and compare the notes they
 * took once it returns. init() and cleanup() surround each test, so windows and settings start
 * afresh. The command-line test goes another way: it starts this executable again with an
 * environment variable set, main() hands over to driver(), and the line the child prints is
 * compared.
 */
#include <QtTest>

#include "app/Korvalo4.h"
#include "app/windows.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/common/Alarmu.h"
#include "windows/info/About.h"
#include "windows/start/LaczenieU.h"
#include "windows/start/SplashU.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <cerrno>
#include <cstdio>
#include <sys/resource.h>

#include "base/errors.h"
#include "catalogue/snapshot/migawka.h"
#include "logic/export/zapis.h"

#include "windows/compare/PorownanieU.h"
#include "windows/find/SzukajU.h"
#include "windows/info/zmianyU.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"
#include "windows/update/AktualU.h"

// The start-up sequence: splash, windows, About box over the splash, main window.
class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void withSplashTheAboutBoxComesFirst();
    void nosplashGoesStraightToTheMainWindow();
    void aSavePastTheFileSizeLimitFailsAndTheProgramGoesOn();
    void staleTemporariesAreSweptAtStart();
    void connectionMessageAppearsOverTheSplashBeforeTheAboutBox();
    void withoutTheSplashTheWaitWindowGoesBeforeTheConnectionMessage();
    void windowsAreMadeOnFirstUseOnceAndKept();
    void qtOptionsLeaveTheFlagsAsGiven_data();
    void qtOptionsLeaveTheFlagsAsGiven();

private:
    static TSplashForm *visibleSplash();
    std::unique_ptr<TestSettings> m_settings;
};

void TstStartup::init()
{
    wypelnijWersje();
    m_settings = std::make_unique<TestSettings>();
}

void TstStartup::cleanup()
{
    // The windows go while the TestSettings object is still there, so nothing they do on closing
    // runs after the settings are gone.
    zniszczOkna();
    m_settings.reset();
}

// Looks through the application's top-level windows, as the tests hold no pointer to the splash. A
// splash that exists but is hidden counts as none and gives null. The caller does not own the
// result.
TSplashForm *TstStartup::visibleSplash()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = qobject_cast<TSplashForm *>(w); s && s->isVisible())
            return s;
    }
    return nullptr;
}

void TstStartup::withSplashTheAboutBoxComesFirst()
{
    REQUIRE_TEST_DB();
    bool splashUnderAbout = false;
    bool mainHidden = false;
    QSize splashSize;
    // A failing QVERIFY in here returns from the lambda, not from the test, so what matters is
    // copied into locals and checked after the sequence. The click on OK at the end lets the
    // sequence go on.
    auto onAbout = [&] {
        TAboutBox *box = okna().AboutBox();
        QVERIFY(box && box->isVisible());
        TSplashForm *s = visibleSplash();
        splashUnderAbout = s != nullptr;
        if (s)
            splashSize = s->size();
        mainHidden = !glowne()->isVisible();
        QCOMPARE(box->ProductName->text(), QStringLiteral("Korvalo4"));
        box->OKButton->click();
    };
    // The zero timer puts onAbout off until an event loop runs, by which time the box is expected
    // on the screen. Called directly from the callback, it could look for the box too early.
    sekwencjaStartu(FlagiStartu{true, false}, [&] { QTimer::singleShot(0, onAbout); });
    QVERIFY(splashUnderAbout);
    // If no splash was found, splashSize is still the invalid size of a default QSize, so this
    // comparison cannot pass by accident.
    QCOMPARE(splashSize, QSize(688, 422));
    QVERIFY(mainHidden);
    QVERIFY(glowne()->isVisible());
    QVERIFY(!visibleSplash());
    QCOMPARE(MessageBoxes::applicationTitle(), QStringLiteral("Korvalo"));
}

void TstStartup::nosplashGoesStraightToTheMainWindow()
{
    REQUIRE_TEST_DB();
    // The first flag leaves the splash out; with the second one true, BitBtn1 is expected not to
    // be hidden.
    sekwencjaStartu(FlagiStartu{false, true});
    QVERIFY(glowne()->isVisible());
    QVERIFY(!glowne()->BitBtn1->isHidden());
    // No window but the main one is made before it is needed.
    const Glowne *m = glowne();
    // Searched with findChild and not through okna(), whose accessors make a missing window on the
    // spot. This relies on the windows being children of the main one, which
    // windowsAreMadeOnFirstUseOnceAndKept() checks.
    QVERIFY(!m->findChild<TAboutBox *>());
    QVERIFY(!m->findChild<TOpcjeF *>());
    QVERIFY(!m->findChild<TPasswordDlg *>());
    QVERIFY(!m->findChild<TZmianyF *>());
    QVERIFY(!m->findChild<TAlarmF *>());
    QVERIFY(!m->findChild<TAktualF *>());
    QVERIFY(!m->findChild<TSzukajF *>());
    QVERIFY(!m->findChild<TPorownanieF *>());
}

// As under "ulimit -f 8" in transfer mode: an 18 KB save fails with the reason, and the
// window (with its pending transfer) is still there.
void TstStartup::aSavePastTheFileSizeLimitFailsAndTheProgramGoesOn()
{
    REQUIRE_TEST_DB();
    sekwencjaStartu(FlagiStartu{false, true});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karta.pdf"));
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowers the soft limit alone, to 8192 bytes against a save of 18432; the hard limit stays, so
    // the old value can be put back without privileges. By default the system ends a process that
    // writes past this limit with SIGXFSZ, and write() returns EFBIG if the signal is ignored or
    // caught. The error text expected below therefore also shows that the signal does not end the
    // program.
    small.rlim_cur = 8 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    try {
        zapiszAtomowo(path, QByteArray(18 * 1024, 'x'));
    } catch (const KorvaloError &e) {
        error = e.text();
    }
    // The limit holds for the whole process, so it is lifted before the comparisons: a failing
    // QCOMPARE returns at once and would leave it on for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &before);
    QCOMPARE(error,
             QStringLiteral("Nie można zapisać pliku %1\n%2").arg(path, qt_error_string(EFBIG)));
    // A failed save must not leave a partial file under the final name.
    QVERIFY(!QFile::exists(path));
    QVERIFY(glowne()->isVisible());
}

void TstStartup::staleTemporariesAreSweptAtStart()
{
    REQUIRE_TEST_DB();
    // A save and a download of the catalogue on disk that a crash cut short, an
    // hour and more ago; another program's save under way; the copy itself.
    const QDir folder = QFileInfo(Migawka::sciezkaDlaBazy(QStringLiteral("serwer/baza"))).dir();
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString copy =
        QFileInfo(Migawka::sciezkaDlaBazy(QStringLiteral("serwer/baza"))).fileName();
    const QStringList stale{QStringLiteral(".%1.a1B2c3.tmp").arg(copy),
                            QStringLiteral("%1.Zx9Yw8.pobierany").arg(copy)};
    // The first name has the same form as a stale one, so its age alone must save it; the copy is
    // as old as the stale files, so its name must save it.
    const QStringList kept{QStringLiteral(".%1.Q1w2E3.tmp").arg(copy), copy};
    for (const QString &name : stale + kept) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left");
        // Written out before the time is set: data still in the buffer would reach the disk on
        // closing and make the file look new again.
        QVERIFY(f.flush());
        const bool old = stale.contains(name) || name == copy;
        // Stale files and the copy are dated two hours back (7200 s), the save under way five
        // minutes (300 s), on either side of the hour.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(old ? -7200 : -300),
                              QFileDevice::FileModificationTime));
    }
    sekwencjaStartu(FlagiStartu{false, true});
    QVERIFY(glowne()->isVisible());
    for (const QString &name : stale)
        QVERIFY2(!folder.exists(name), qPrintable(name));
    for (const QString &name : kept) {
        QVERIFY2(folder.exists(name), qPrintable(name));
        QFile::remove(folder.filePath(name));
    }
}

void TstStartup::connectionMessageAppearsOverTheSplashBeforeTheAboutBox()
{
    // The connection is meant to fail here, so this test does not ask for the test database.
    m_settings->set(QStringLiteral("catalogue/port"), QStringLiteral("9"));
    m_settings->apply();
    QStringList order;
    // Each box is noted together with whether the splash is visible at that very moment, which
    // could not be told once the sequence is over.
    MessageBoxes::setHook([&](const MessageBoxes::Shown &b) {
        order << b.text + (visibleSplash() ? QStringLiteral(" (splash)") : QString());
    });
    auto onAbout = [&] {
        order << QStringLiteral("about");
        okna().AboutBox()->OKButton->click();
    };
    sekwencjaStartu(FlagiStartu{true, false}, [&] { QTimer::singleShot(0, onAbout); });
    // The hook refers to locals of this test, so it is taken off before they go out of scope.
    MessageBoxes::setHook({});
    QCOMPARE(order, (QStringList{"Nie można połączyć sie z bazą danych (splash)", "about"}));
    QVERIFY(glowne()->isVisible());
}

void TstStartup::withoutTheSplashTheWaitWindowGoesBeforeTheConnectionMessage()
{
    // A server that takes the connection and never greets: the wait is long
    // enough for "Łączę z serwerem katalogu..." to show, then the connection fails.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> taken;
    // One signal may stand for several connections, hence the loop. The sockets are children of
    // the server and go with it; nothing is written to them, so the client waits for a greeting in
    // vain.
    connect(&silent, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *s = silent.nextPendingConnection())
            taken << s;
    });
    m_settings->set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(silent.serverPort()));
    // A short limit, so that the test does not wait long for the failure.
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("1"));
    m_settings->apply();
    auto waitWindow = [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *l = qobject_cast<TLaczenieF *>(w); l && l->isVisible())
                return true;
        }
        return false;
    };
    // The real box, as the user meets it: what is on the screen beside it.
    bool waitShown = false;
    QStringList seen;
    QTimer look;
    // Fires in whatever event loop the sequence is running, the one of the modal box included.
    // Until a box is up, it notes whether the wait window has been seen; once there is one, it
    // records the text, marks it if the wait window is still showing, and accepts the box so that
    // the sequence continues.
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            waitShown = waitShown || waitWindow();
            return;
        }
        seen << box->text() +
                    (waitWindow() ? QStringLiteral(" (under the wait window)") : QString());
        box->accept();
    });
    look.start(10);
    sekwencjaStartu(czytajArgumenty({QStringLiteral("nosplash")}));
    look.stop();
    QVERIFY(waitShown);
    // One entry without the "under the wait window" mark: the box came once, and the wait window
    // had gone before it.
    QCOMPARE(seen, QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!waitWindow());
    QVERIFY(glowne()->isVisible());
}

void TstStartup::windowsAreMadeOnFirstUseOnceAndKept()
{
    // Makes the windows without running the start-up sequence, so no database is needed.
    utworzOkna(false);
    Okna &o = okna();
    const QList<QWidget *> first{o.OpcjeF(),  o.AboutBox(),    o.ZmianyF(), o.AlarmF(),
                                 o.AktualF(), o.PasswordDlg(), o.SzukajF(), o.PorownanieF()};
    // Asks for the same windows a second time; equal pointers show that the first objects were
    // kept and not made again.
    const QList<QWidget *> again{o.OpcjeF(),  o.AboutBox(),    o.ZmianyF(), o.AlarmF(),
                                 o.AktualF(), o.PasswordDlg(), o.SzukajF(), o.PorownanieF()};
    QCOMPARE(again, first);
    for (QWidget *w : first) {
        QVERIFY(w);
        QCOMPARE(w->parent(), oknoGlowne());
        QVERIFY(!w->isVisible());
    }
    // Built on first use, the About box still has its name and version.
    QCOMPARE(o.AboutBox()->ProductName->text(), QStringLiteral("Korvalo4"));
}

// Run as a child with this variable set, the test program starts as the
// program does, from its own command line, and reports what it came up with.
static const char kDriver[] = "KORVALO_TST_STARTUP_DRIVER";

void TstStartup::qtOptionsLeaveTheFlagsAsGiven_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("report"); // how the child's report begins
    // Qt takes "-style" and the word after it out of the arguments, so "tarnix7" alone remains in
    // args. The report must still say splash=0, so the flags have to come from the command line as
    // given, before Qt shortens it. The report ends at "style=" here because the style's name does
    // not matter in this row.
    QTest::newRow("-style nosplash tarnix7") << QStringList{"-style", "nosplash", "tarnix7"}
                                             << "splash=0 transfer=1 args=tarnix7 style=";
    QTest::newRow("-stylesheet lumbo2")
        << QStringList{"-stylesheet", "lumbo2"} << "splash=1 transfer=1 args= style=";
    // Qt still takes its own option.
    QTest::newRow("-style windows nosplash") << QStringList{"-style", "windows", "nosplash"}
                                             << "splash=0 transfer=0 args=nosplash style=windows";
}

void TstStartup::qtOptionsLeaveTheFlagsAsGiven()
{
    REQUIRE_TEST_DB();
    QFETCH(QStringList, args);
    QFETCH(QString, report);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of this process's environment, so the child otherwise runs under the same
    // conditions.
    env.insert(QString::fromLatin1(kDriver), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The child's messages go to this process's error output, which leaves the report alone on the
    // standard output read below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    QVERIFY(child.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    QVERIFY2(out.startsWith(report), qPrintable(out));
}

namespace
{
// Runs the real program with a watcher beside it. Every 10 ms watch looks at the windows: it
// closes a visible About box, and once the main window is visible without one, it prints the
// report and quits. "splash" in the report thus means that the About box was seen. glowne() may
// still be null in the first rounds.
int driver(int argc, char **argv)
{
    bool aboutSeen = false;
    std::function<void()> watch = [&] {
        Glowne *g = glowne();
        TAboutBox *box = g ? g->findChild<TAboutBox *>() : nullptr;
        if (box && box->isVisible()) {
            aboutSeen = true; // shown over the splash
            box->OKButton->click();
        } else if (g && g->isVisible()) {
            std::printf("splash=%d transfer=%d args=%s style=%s\n", int(aboutSeen),
                        int(!g->BitBtn1->isHidden()),
                        qPrintable(QCoreApplication::arguments().mid(1).join(u' ')),
                        qPrintable(QApplication::style()->name()));
            // Standard output is a pipe here and therefore buffered; the flush hands the line over
            // before the program begins to shut down.
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        // The timer gets a copy of watch, but the code inside refers to the local watch and
        // aboutSeen. Both must outlive the message loop, and they do, as driver() stays in
        // Korvalo4() meanwhile.
        QTimer::singleShot(10, watch);
    };
    // Delivered once the start-up runs its first message loop.
    QTimer::singleShot(0, watch);
    return Korvalo4(argc, argv);
}
} // namespace

// Written out in place of QTEST_MAIN to make room for the child's branch. The variable is looked
// at before the QApplication is made, because its constructor removes Qt's own options from argc
// and argv, and the child must start from the full command line.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kDriver))
        return driver(argc, argv);
    QApplication app(argc, argv);
    TstStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup.moc"
