/*
 * Drives the real main window against a private catalogue server that is paused, restarted or put
 * behind a proxy that cuts or slows replies, and checks messages, lists and timing. Qt Test runs
 * init() before every test or data row, which sets two-second time-outs and builds the windows; a
 * test needing other values sets them and builds the windows again. The action under test blocks
 * the calling code, so a user's key or click is planned beforehand on a single-shot timer that
 * fires inside the wait. A tick watch around the action measures how long the thread went without
 * answering. The server outlives the single tests, so a pause or a changed server variable has to
 * be undone.
 */
#include <QtTest>

#include "app/Korvalo4.h"
#include "app/windows.h"
#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "harness/ticks.h"
#include "harness/zapytanieinstrukcji.h"
#include "logic/update/updatepage.h"
#include "privateserver.h"
#include "windows/common/errordisplay.h"
#include "windows/common/waitindicator.h"
#include "windows/start/LaczenieU.h"
#include "windows/update/AktualU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <memory>

// The catalogue and picture servers over a poor network: frozen, restarted,
// closing idle sessions, cutting a reply short. The window must answer
// throughout (a timer on its thread never misses 100 ms), a wait must be
// abandonable, and a lost connection must come back by itself.
class TstNetworkFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frozenStatementIsAbandoned_data();
    void frozenStatementIsAbandoned();
    void frozenStatementEndsAtTheReadTimeout();
    void cardStaysWholeWhenItsWaitIsAbandoned_data();
    void cardStaysWholeWhenItsWaitIsAbandoned();
    void frozenConnectAttemptIsAbandoned();
    void startupWithoutSplashShowsTheWaitAndTakesEsc_data();
    void startupWithoutSplashShowsTheWaitAndTakesEsc();
    void frozenPictureIsAbandonedSilently();
    void frozenUpdateDownloadIsAbandoned();
    void restartedServerIsReconnectedSilently();
    void idleSessionClosedByTheServerIsReconnected();
    void serverErrorIsNeverRetried();
    void replyCutShort_data();
    void replyCutShort();
    void trickleEndsWithinItsTimeOut_data();
    void trickleEndsWithinItsTimeOut();

private:
    // Asked for anew after startWindow(), which replaces the windows: a pointer taken before that
    // call must not be used after it.
    Glowne *win() { return glowne(); }
    void startWindow(int port);
    QString serverStatus(const QString &variable);
    // What the window showed once the wait had gone on for 700 ms.
    struct Seen {
        bool busyCursor = false;
        QString text;
        bool button = false;
    };
    Seen seenWhileWaiting();

    // One server for the whole class, started once in initTestCase(). The settings and the message
    // recorder are made again for each test.
    PrivateCatalogue m_server;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstNetworkFaults::initTestCase()
{
    REQUIRE_TEST_DB();
    const QString error = m_server.start(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/faults.sql"));
    // Qt Test runs no test function once initTestCase() has failed, so the tests below may count
    // on a started server.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstNetworkFaults::init()
{
    m_settings = std::make_unique<TestSettings>();
    // Bounds further down lean on these two seconds: 5000 ms in
    // frozenStatementEndsAtTheReadTimeout() and 2000 ms plus one second in
    // trickleEndsWithinItsTimeOut(). Raising a time-out here means raising its bound there.
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("2"));
    // Has to exist before the window is built, because a connection that fails at start-up already
    // shows its message while startWindow() runs.
    m_boxes = std::make_unique<BoxRecorder>();
    startWindow(m_server.port());
}

// Replaces the windows by new ones connected through the given port, either the server's own or a
// proxy's. Values a test has put into m_settings beforehand come into force here too, through the
// same apply(), so they must be set before this call. The connection attempt happens inside
// utworzOkna(), so this returns only when the attempt has succeeded, failed or been abandoned.
void TstNetworkFaults::startWindow(int port)
{
    zniszczOkna();
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(port));
    m_settings->apply();
    utworzOkna(false);
}

void TstNetworkFaults::cleanup()
{
    // Comes first because a check that fails between pause() and resume() leaves the test at once,
    // with the server still frozen for the teardown and for the next test. It also runs after
    // tests that have resumed the server themselves or never paused it.
    m_server.resume();
    // The windows go before the recorder and the settings they were built under, the reverse of
    // the order in init().
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

// Reads one server counter over a session separate from the window's, so the call itself shows up
// in connection counts. The reply is a name and a value with a tab between them:
// "Threads_connected", tab, "1" gives "1". On failure the error text is returned instead, so the
// caller's comparison fails and shows the cause.
QString TstNetworkFaults::serverStatus(const QString &variable)
{
    QString out;
    const QString err = m_server.sql(
        QString(), QStringLiteral("SHOW GLOBAL STATUS LIKE '%1';").arg(variable), &out);
    return err.isEmpty() ? out.section(u'\t', 1).trimmed() : err;
}

// Meant to be called from a timer while an action is waiting; before or after the wait it finds
// nothing to report. What it finds is copied into the result, since the cursor and the widgets
// change as soon as the wait ends.
TstNetworkFaults::Seen TstNetworkFaults::seenWhileWaiting()
{
    Seen s;
    // Null when no override cursor is set, hence the check before its shape is read.
    const QCursor *c = QApplication::overrideCursor();
    s.busyCursor = c && c->shape() == Qt::BusyCursor;
    // Found by name: while connecting at start-up the window is still being made.
    for (QWidget *wg : QApplication::allWidgets()) {
        // isHidden() and not !isVisible(): a label inside a window that is itself not shown yet is
        // not visible, but it is not hidden either, and it has to count here.
        if (wg->objectName() == QLatin1String("WaitText") && !wg->isHidden())
            s.text = static_cast<QLabel *>(wg)->text();
        if (wg->objectName() == QLatin1String("WaitAbandon") && !wg->isHidden())
            s.button = static_cast<QPushButton *>(wg)->text() == QLatin1String("Przerwij");
    }
    return s;
}

void TstNetworkFaults::frozenStatementIsAbandoned_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("Przerwij") << true;
}

// Freezes the server, chooses a group and ends the wait by key or by button 700 ms later. Then it
// checks three things: what was shown during the wait, how fast the wait ended, and that the next
// choice works again without a message.
void TstNetworkFaults::frozenStatementIsAbandoned()
{
    QFETCH(bool, byButton);
    // A long read time-out: only the user can end this wait.
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("60"));
    startWindow(m_server.port());
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    QVERIFY(m_server.pause());

    Seen seen;
    // Started just before the key or click is sent and read as soon as chooseKey() returns, so it
    // measures from the user's act to the end of the whole action, message included.
    QElapsedTimer sinceCancel;
    // Planned before the action, because chooseKey() does not return while the wait lasts. That
    // the timer fires at all shows that the wait keeps the event loop running.
    QTimer::singleShot(700, this, [&] {
        seen = seenWhileWaiting();
        sinceCancel.start();
        if (byButton) {
            auto *b = w->statusBar()->findChild<QPushButton *>(QStringLiteral("WaitAbandon"));
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            QTest::keyClick(w->okno, Qt::Key_Escape);
        }
    });
    TickWatch ticks;
    ticks.start();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    const qint64 cancelToEnd = sinceCancel.elapsed();
    ticks.stop();
    // The second choice further down needs a server that answers, so the pause ends before the
    // checks.
    m_server.resume();

    QVERIFY(seen.busyCursor);
    QCOMPARE(seen.text, QStringLiteral("Czekam na serwer katalogu... (Esc przerywa)"));
    QVERIFY(seen.button);
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Przerwano oczekiwanie na serwer katalogu")});
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    qInfo("cancel to end %lld ms, longest tick gap %lld ms", cancelToEnd, ticks.maxGapMs());
    QVERIFY2(cancelToEnd < 100, qPrintable(QString::number(cancelToEnd)));
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
    // The busy cursor must go with the wait; an override cursor left behind would stay over the
    // whole application.
    QVERIFY(!QApplication::overrideCursor());
    // The connection was dropped with the wait; the next action connects again, silently.
    QVERIFY(!w->CheckBox1->isChecked());
    m_boxes->clear();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QVERIFY(w->CheckBox1->isChecked());
    // The second list is filled from the choice made in the first, so one entry here shows that
    // the repeated choice brought its rows over the new connection.
    QCOMPARE(w->DBLookupComboBox2->count(), 1);
}

void TstNetworkFaults::cardStaysWholeWhenItsWaitIsAbandoned_data()
{
    QTest::addColumn<QString>("jak");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Przerwij") << "button";
    QTest::newRow("the read time-out") << "timeout";
}

// Shows one machine in full, clicks another on a frozen server and compares the card before and
// after. The "timeout" row keeps the two-second read time-out from init() and plans no key or
// click, so its wait ends by itself; the other two rows raise the time-out to 60 s so that only
// the user can end it.
void TstNetworkFaults::cardStaysWholeWhenItsWaitIsAbandoned()
{
    QFETCH(QString, jak);
    if (jak != QLatin1String("timeout")) {
        m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("60"));
        startWindow(m_server.port());
    }
    // GIVEN "Zwykła" on the card, its parameter in the grid
    Glowne *w = win();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QVERIFY(chooseKey(w->DBLookupComboBox2, 1));
    QVERIFY(clickKey(w->DBGrid1, 100));
    // Takes the card as a list of ten texts, so that a single comparison covers all of it. Entry 8
    // is the number of parameter rows and entry 9 the second column of the first row. With no rows
    // the index is invalid and entry 9 is just an empty text.
    const auto karta = [w] {
        return QStringList{w->DBText1->text(),
                           w->DBEdit1->text(),
                           w->DBEdit2->text(),
                           w->DBEdit3->text(),
                           w->DBEdit4->text(),
                           w->DBEdit5->text(),
                           w->DBEdit6->toPlainText(),
                           w->DBText2->text(),
                           QString::number(w->DBGrid2->model()->rowCount()),
                           w->DBGrid2->model()->index(0, 1).data().toString()};
    };
    const QStringList przed = karta();
    // Makes sure there is something to lose: an empty card would also be equal to itself after the
    // abandoned click.
    QCOMPARE(przed.mid(0, 3), (QStringList{"100", "Zwykła", "Z-1"}));
    QCOMPARE(przed.value(8), QStringLiteral("1"));
    m_boxes->clear();

    // WHEN another machine is clicked on a frozen server and the wait is abandoned
    QVERIFY(m_server.pause());
    if (jak != QLatin1String("timeout")) {
        QTimer::singleShot(700, this, [&] {
            if (jak == QLatin1String("button")) {
                auto *b = w->statusBar()->findChild<QPushButton *>(QStringLiteral("WaitAbandon"));
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                QTest::keyClick(w->okno, Qt::Key_Escape);
            }
        });
    }
    QVERIFY(clickKey(w->DBGrid1, 105));
    m_server.resume();

    // THEN the card is the one before, every field of it, never a mix
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(karta(), przed);
}

// Nobody presses anything here: the two-second read time-out from init() has to end the wait
// alone. The thread must go on ticking meanwhile, and the same choice must work once the server
// runs again.
void TstNetworkFaults::frozenStatementEndsAtTheReadTimeout()
{
    Glowne *w = win();
    QVERIFY(m_server.pause());
    TickWatch ticks;
    ticks.start();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    ticks.stop();
    m_server.resume();
    // Said once, in Polish: a frozen server is not worth the same wait again.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].text,
             QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie"));
    qInfo("waited %lld ms, longest tick gap %lld ms", ticks.elapsedMs(), ticks.maxGapMs());
    QVERIFY2(ticks.elapsedMs() < 5000, qPrintable(QString::number(ticks.elapsedMs())));
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
    // The time-out costs the connection as well, so the choice repeated below succeeds only if the
    // program connects again by itself.
    QVERIFY(!w->CheckBox1->isChecked());
    m_boxes->clear();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(w->DBLookupComboBox2->count(), 1);
}

// Abandons the connection attempt made while the window is being built. The outcome is that of a
// failed connection: the same message, an unchecked box and an empty first list.
void TstNetworkFaults::frozenConnectAttemptIsAbandoned()
{
    // Done while the server still answers, so that the windows from init() and their open
    // connection are not taken down against a frozen server.
    zniszczOkna();
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("30"));
    QVERIFY(m_server.pause());
    Seen seen;
    QWidget anyWidget; // the window is not there yet: the key goes to the application
    // The 30 s time-out set above comes into force only in startWindow(), which then blocks until
    // this timer's Esc ends the attempt.
    QTimer::singleShot(700, this, [&] {
        seen = seenWhileWaiting();
        QTest::keyClick(&anyWidget, Qt::Key_Escape);
    });
    TickWatch ticks;
    ticks.start();
    startWindow(m_server.port());
    ticks.stop();
    m_server.resume();
    qInfo("longest tick gap %lld ms", ticks.maxGapMs());
    QCOMPARE(seen.text, QStringLiteral("Czekam na serwer katalogu... (Esc przerywa)"));
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    // The watch spans building the windows too (over 100 ms under the sanitizers on a busy
    // machine); a wait that froze the thread would show the whole 30 s attempt.
    QVERIFY2(ticks.maxGapMs() < 500, qPrintable(QString::number(ticks.maxGapMs())));
    QVERIFY(!win()->CheckBox1->isChecked());
    QCOMPARE(win()->DBLookupComboBox1->count(), 0);
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->apply();
}

void TstNetworkFaults::startupWithoutSplashShowsTheWaitAndTakesEsc_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nosplash") << QStringList{QStringLiteral("nosplash")};
    QTest::newRow("transfer mode")
        << QStringList{QStringLiteral("tarnix7"), QStringLiteral("nosplash")};
}

// Runs the program's whole start-up sequence in place of startWindow(), for both sets of
// arguments, and ends the connection attempt with Esc.
void TstNetworkFaults::startupWithoutSplashShowsTheWaitAndTakesEsc()
{
    QFETCH(QStringList, arguments);
    zniszczOkna();
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("30"));
    // Applied by hand, because startWindow(), which does it for other tests, is not used here.
    m_settings->apply();
    QVERIFY(m_server.pause());
    // What is on the screen half a second after start-up, then Esc to it.
    QStringList shown;
    QTimer::singleShot(500, this, [&] {
        // Collects every visible top-level window: the connecting window by its label, others by
        // their object name. The later comparison with a list of one text therefore also proves
        // that nothing else was on the screen, and a stray window is named in the failure.
        for (QWidget *wg : QApplication::topLevelWidgets()) {
            if (!wg->isVisible())
                continue;
            if (auto *l = qobject_cast<TLaczenieF *>(wg)) {
                shown << l->Label1->text();
                QTest::keyClick(l, Qt::Key_Escape);
            } else {
                shown << wg->objectName();
            }
        }
    });
    QElapsedTimer czas;
    czas.start();
    sekwencjaStartu(czytajArgumenty(arguments));
    const qint64 ms = czas.elapsed();
    m_server.resume();
    qInfo("start-up ended %lld ms after it began", ms);
    QCOMPARE(shown, QStringList{QStringLiteral("Łączę z serwerem katalogu... (Esc przerywa)")});
    // Esc ended it, not the 30 s connect time-out.
    QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
    // The state of a failed connection: its message, the window with empty lists.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    Glowne *w = win();
    QVERIFY(w->isVisible());
    QVERIFY(!w->CheckBox1->isChecked());
    QCOMPARE(w->DBLookupComboBox1->count(), 0);
    // The transfer button belongs to the row with "tarnix7" only. Visibility is asked relative to
    // the window, so the answer is about the button's own state.
    QCOMPARE(w->BitBtn1->isVisibleTo(w->okno), arguments.contains(QStringLiteral("tarnix7")));
    // The connecting window has to be destroyed and not just hidden, as topLevelWidgets() lists
    // hidden windows too.
    for (QWidget *wg : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TLaczenieF *>(wg));
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->apply();
}

// Lets a picture request hang on a server that never replies and ends it with Esc. Unlike an
// abandoned catalogue statement it leaves no message, only a hidden picture and an empty address.
void TstNetworkFaults::frozenPictureIsAbandonedSilently()
{
    TestHttpServer http;
    TestHttpServer::Route r;
    r.mode = TestHttpServer::Mode::Silent;
    http.route("/cisza.jpg", r);
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("60"));
    m_settings->apply();
    Seen seen;
    QTimer::singleShot(700, this, [&] {
        seen = seenWhileWaiting();
        QTest::keyClick(win()->okno, Qt::Key_Escape);
    });
    TickWatch ticks;
    ticks.start();
    // guarded() gives false when an error came through it, as in serverErrorIsNeverRetried(). True
    // here means that the abandoned picture did not count as an error.
    QVERIFY(ErrorDisplay::guarded([&] { win()->PokazObrazek(http.base() + "/cisza.jpg"); }));
    ticks.stop();
    qInfo("longest tick gap %lld ms", ticks.maxGapMs());
    QCOMPARE(seen.text, QStringLiteral("Czekam na serwer zdjęć..."));
    QVERIFY(seen.busyCursor);
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(win()->Image1->isHidden());
    QVERIFY(win()->adresObrazka().isEmpty());
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
    // The catalogue connection is not touched by a picture.
    QVERIFY(win()->CheckBox1->isChecked());
}

// Checks the wait in the update window, which has its own text and its own message. The route has
// to match the page address that adresStronyProduktu() builds on the test server's base, or the
// request would not reach the silent reply.
void TstNetworkFaults::frozenUpdateDownloadIsAbandoned()
{
    TestHttpServer http;
    TestHttpServer::Route r;
    r.mode = TestHttpServer::Mode::Silent;
    http.route("/index.php?id=Programy&id1=Korvalo", r);
    m_settings->set(QStringLiteral("web/update_timeout"), QStringLiteral("60"));
    m_settings->apply();
    // Built on the wait object the main windows use, which is why seenWhileWaiting() can find its
    // text by the same widget name.
    TAktualF okno(nullptr, okna().Oczekiwanie());
    okno.AdresURL = adresStronyProduktu(http.base());
    Seen seen;
    QTimer::singleShot(700, this, [&] {
        seen = seenWhileWaiting();
        // The key goes to the update window itself, not to the main window behind it.
        QTest::keyClick(&okno, Qt::Key_Escape);
    });
    TickWatch ticks;
    ticks.start();
    okno.Button1->click();
    ticks.stop();
    QCOMPARE(seen.text, QStringLiteral("Czekam na serwer aktualizacji... (Esc przerywa)"));
    // The window's own message for a failed download, and the window stays open.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można sprawdzic aktualizacji")});
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
}

// The server goes away and comes back between two choices, so the window learns of its dead
// session only from the statement the second choice sends. No message may appear, and the card
// must still fill. The window keeps the port it was built with, so the server has to come back on
// the same one.
void TstNetworkFaults::restartedServerIsReconnectedSilently()
{
    Glowne *w = win();
    QCOMPARE(w->CheckBox1->toolTip(), QStringLiteral("Serwer: 127.0.0.1:%1").arg(m_server.port()));
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    m_server.stop();
    const QString error = m_server.restart();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(chooseKey(w->DBLookupComboBox2, 1));
    QVERIFY(clickKey(w->DBGrid1, 100));
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(w->DBEdit1->text(), QStringLiteral("Zwykła"));
    QVERIFY(w->CheckBox1->isChecked());
}

void TstNetworkFaults::idleSessionClosedByTheServerIsReconnected()
{
    // A session takes over the global value when it opens, so the order matters: shorten, open the
    // window's session, restore. The window's session keeps its one second, while those opened
    // later get 28800 s again.
    QVERIFY(m_server.sql(QString(), QStringLiteral("SET GLOBAL wait_timeout=1;")).isEmpty());
    startWindow(m_server.port()); // a session that takes the short idle time-out
    QVERIFY(m_server.sql(QString(), QStringLiteral("SET GLOBAL wait_timeout=28800;")).isEmpty());
    QVERIFY(win()->CheckBox1->isChecked());
    // The server closes the session once it has been idle for a second.
    // (the one left is the count's own)
    QTRY_COMPARE_WITH_TIMEOUT(serverStatus(QStringLiteral("Threads_connected")),
                              QStringLiteral("1"), 10000);
    QVERIFY(chooseKey(win()->DBLookupComboBox1, 1));
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(win()->DBLookupComboBox2->count(), 1);
    QVERIFY(win()->CheckBox1->isChecked());
}

// An error reported by the server means the connection works, so sending the statement again would
// be of no use. The test proves this by counting connections around a query on a missing table.
void TstNetworkFaults::serverErrorIsNeverRetried()
{
    // Each serverStatus() call opens a session and so adds one to this counter. If it reads 12
    // here, it must read 13 after the query; a reconnection would make it 14.
    const QString before = serverStatus(QStringLiteral("Connections"));
    ZapytanieInstrukcji q(win()->UniConnection1);
    q.setStatement(QStringLiteral("SELECT * FROM Brakujaca"));
    QVERIFY(!ErrorDisplay::guarded([&] { q.open(); }));
    QCOMPARE(m_boxes->boxes.size(), 1);
    QVERIFY2(m_boxes->texts()[0].contains(QLatin1String("doesn't exist")),
             qPrintable(m_boxes->texts()[0]));
    // Only the count's own session came in since: no reconnection was made.
    QCOMPARE(serverStatus(QStringLiteral("Connections")).toInt(), before.toInt() + 1);
    QVERIFY(win()->CheckBox1->isChecked());
}

// With one cut only the first reply is lost and the repeated statement gets through unnoticed.
// With two, the reply to the repeated statement is lost as well, and the user is told.
void TstNetworkFaults::replyCutShort_data()
{
    QTest::addColumn<int>("cuts");
    QTest::addColumn<bool>("reported");
    QTest::newRow("once: sent again on a new connection") << 1 << false;
    QTest::newRow("cut again after the reconnection") << 2 << true;
}

void TstNetworkFaults::replyCutShort()
{
    QFETCH(int, cuts);
    QFETCH(bool, reported);
    TcpProxy proxy(QStringLiteral("127.0.0.1"), m_server.port());
    QVERIFY(proxy.listen());
    startWindow(proxy.port());
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    // Clears the window's own first connection, so that the count below holds reconnections alone.
    // It is 1 in both rows: after a second cut the program gives up instead of connecting once
    // more.
    proxy.resetCounts();
    proxy.cutNextReply(30, cuts);
    TickWatch ticks;
    ticks.start();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    ticks.stop();
    qInfo("longest tick gap %lld ms; %s", ticks.maxGapMs(),
          qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(proxy.connections(), 1); // one reconnection, never more
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
    if (!reported) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
        QCOMPARE(w->DBLookupComboBox2->count(), 1);
        QVERIFY(w->CheckBox1->isChecked());
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(w->DBLookupComboBox2->count(), 0);
        QVERIFY(!w->CheckBox1->isChecked());
        // Nothing is lost: with the link whole again, the same choice works.
        m_boxes->clear();
        QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
        QVERIFY(m_boxes->boxes.isEmpty());
        QCOMPARE(w->DBLookupComboBox2->count(), 1);
    }
}

void TstNetworkFaults::trickleEndsWithinItsTimeOut_data()
{
    QTest::addColumn<bool>("connecting"); // false: a statement on an open connection
    QTest::newRow("connection attempt") << true;
    QTest::newRow("statement") << false;
}

// Feeds the program a reply so slow that it never quite stops, once during connecting and once
// during a statement, and checks that the time-out limits the whole wait and not just each read.
void TstNetworkFaults::trickleEndsWithinItsTimeOut()
{
    QFETCH(bool, connecting);
    // Each byte comes well within the library's own time-out of each read.
    TcpProxy proxy(QStringLiteral("127.0.0.1"), m_server.port());
    QVERIFY(proxy.listen());
    // The other time-out long, so that only the one under test can end the wait.
    m_settings->set(connecting ? QStringLiteral("catalogue/read_timeout")
                               : QStringLiteral("catalogue/connect_timeout"),
                    QStringLiteral("60"));
    // Equals the two seconds from init() for the time-out under test. With a byte every 1000 ms a
    // limit counted per read starts afresh each time and never runs out, while one counted over
    // the whole wait ends it at about 2000 ms; the check allows up to 3000 ms.
    const qint64 boundMs = 2000;
    QElapsedTimer czas;
    TickWatch ticks;
    if (connecting) {
        proxy.dripMs = 1000;
        // Takes the old windows down before the clock starts, so that their teardown is not
        // counted in the time of the attempt.
        zniszczOkna();
        czas.start();
        ticks.start();
        startWindow(proxy.port());
    } else {
        // Connects at full speed first; slowing the proxy any earlier would test the connection
        // attempt again and not the statement.
        startWindow(proxy.port());
        QVERIFY(win()->CheckBox1->isChecked());
        proxy.dripMs = 1000;
        czas.start();
        ticks.start();
        chooseKey(win()->DBLookupComboBox1, 1);
    }
    const qint64 ms = czas.elapsed();
    ticks.stop();
    qInfo("ended after %lld ms (bound %lld ms), longest tick gap %lld ms", ms, boundMs,
          ticks.maxGapMs());
    QVERIFY2(ms < boundMs + 1000, qPrintable(QString::number(ms)));
    QVERIFY2(ticks.maxGapMs() < 100, qPrintable(QString::number(ticks.maxGapMs())));
    QCOMPARE(m_boxes->texts(),
             QStringList{connecting ? QStringLiteral("Nie można połączyć sie z bazą danych")
                                    : QStringLiteral("Serwer nie odpowiedział "
                                                     "w wyznaczonym czasie")});
    QVERIFY(!win()->CheckBox1->isChecked());
    // Nothing lost: with the link whole again the same choice works.
    proxy.dripMs = 0;
    m_boxes->clear();
    // After a failed start the first list is empty and offers nothing to choose, so the window has
    // to be built again. After a failed statement the list is still there.
    if (connecting)
        startWindow(proxy.port());
    QVERIFY(chooseKey(win()->DBLookupComboBox1, 1));
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(win()->DBLookupComboBox2->count(), 1);
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("2"));
    m_settings->apply();
}

// The class with Q_OBJECT is declared in a .cpp, so the code moc makes for it has to be included
// after the class.
QTEST_MAIN(TstNetworkFaults)
#include "tst_network.moc"
