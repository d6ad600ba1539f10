/*
 * Runs Wait::Loop on a real window whose status bar carries the shared WaitIndicator, and ends it
 * by finish(), Esc or the button. exec() blocks, so what happens during a wait is scheduled with
 * single-shot timers before it is entered. The result tells a finished wait from an abandoned one.
 * Nested waits are started from a timer that fires inside the outer one.
 */
#include <QtTest>

#include "base/wait.h"
#include "windows/common/waitindicator.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

// Waiting on a server: the loop that keeps timers running and input held off,
// ended by its object, by Esc or "Przerwij", and started inside another.
class TstWait : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void finishedWaitReturnsTrue();
    void finishedBeforeExecReturnsAtOnce();
    void abandonedWaitReturnsFalse_data();
    void abandonedWaitReturnsFalse();
    void timersRunAndInputIsHeldOff();
    void innerWaitEndsFirstAndOuterFollows();
    void escAbandonsOnlyTheInnerWait();

private:
    QMainWindow m_window;
    WaitIndicator m_indicator;
};

void TstWait::initTestCase()
{
    m_indicator.attach(m_window.statusBar());
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void TstWait::finishedWaitReturnsTrue()
{
    Wait::Loop loop(Wait::Server::Catalogue, &m_indicator);
    QTimer::singleShot(20, &loop, &Wait::Loop::finish);
    QVERIFY(loop.exec());
    QVERIFY(!loop.isRunning());
}

void TstWait::finishedBeforeExecReturnsAtOnce()
{
    Wait::Loop loop(Wait::Server::Pictures, &m_indicator);
    // The end may come before the wait begins. It must be remembered, or exec() would wait for a
    // finish that has already happened.
    loop.finish();
    QElapsedTimer t;
    t.start();
    QVERIFY(loop.exec());
    QVERIFY(t.elapsed() < 1000);
}

void TstWait::abandonedWaitReturnsFalse_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("Przerwij, shown after 500 ms") << true;
}

void TstWait::abandonedWaitReturnsFalse()
{
    QFETCH(bool, byButton);
    auto *button = m_window.statusBar()->findChild<QPushButton *>(QStringLiteral("WaitAbandon"));
    QVERIFY(button);
    Wait::Loop loop(Wait::Server::Catalogue, &m_indicator);
    bool shown = false;
    // The button appears after 500 ms. At 50 ms Esc must work while it is still hidden; at 700 ms
    // it is there to be clicked. So shown is expected to equal byButton.
    QTimer::singleShot(byButton ? 700 : 50, &m_window, [&] {
        shown = !button->isHidden();
        if (byButton)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(&m_window, Qt::Key_Escape);
    });
    QVERIFY(!loop.exec());
    QCOMPARE(shown, byButton);
    QVERIFY(button->isHidden());
    // An override cursor left behind would stay on the whole application after the wait.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TstWait::timersRunAndInputIsHeldOff()
{
    auto *edit = new QLineEdit(&m_window);
    m_window.setCentralWidget(edit);
    edit->setFocus();
    Wait::Loop loop(Wait::Server::Updates, &m_indicator);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start(10);
    QTimer::singleShot(30, &m_window, [&] { QTest::keyClicks(edit, QStringLiteral("abc")); });
    QTimer::singleShot(200, &loop, &Wait::Loop::finish);
    QVERIFY(loop.exec());
    // About 200 / 10 = 20 ticks are due. Asking for 5 leaves room for a busy machine and still
    // proves that timers run during the wait.
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    // Input given meanwhile is dropped, never replayed afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QString());
}

void TstWait::innerWaitEndsFirstAndOuterFollows()
{
    Wait::Loop outer(Wait::Server::Pictures, &m_indicator);
    QStringList order;
    QTimer::singleShot(20, &outer, [&] {
        // As a timer's statement starts its wait inside the window's.
        Wait::Loop inner(Wait::Server::Catalogue, &m_indicator);
        // The outer wait is told to finish about 50 ms after the start and the inner one at about
        // 100 ms. The outer exec() cannot return before the inner one, which runs on top of it,
        // has returned.
        QTimer::singleShot(30, &outer, &Wait::Loop::finish); // the outer one ends meanwhile
        QTimer::singleShot(80, &inner, &Wait::Loop::finish);
        order << (inner.exec() ? QStringLiteral("inner finished")
                               : QStringLiteral("inner abandoned"));
    });
    const bool ended = outer.exec();
    order << (ended ? QStringLiteral("outer finished") : QStringLiteral("outer abandoned"));
    QCOMPARE(order, (QStringList{"inner finished", "outer finished"}));
}

void TstWait::escAbandonsOnlyTheInnerWait()
{
    Wait::Loop outer(Wait::Server::Catalogue, &m_indicator);
    // Starts as true so that the final check fails if Esc did not abandon the inner wait or the
    // step did not run.
    bool innerEnded = true;
    QTimer::singleShot(20, &outer, [&] {
        Wait::Loop inner(Wait::Server::Catalogue, &m_indicator);
        QTimer::singleShot(30, &m_window, [&] { QTest::keyClick(&m_window, Qt::Key_Escape); });
        innerEnded = inner.exec();
        // Scheduled only after the inner wait has ended, so the outer one is still running when
        // Esc is pressed and its true result shows that Esc did not reach it.
        QTimer::singleShot(20, &outer, &Wait::Loop::finish);
    });
    QVERIFY(outer.exec());
    QVERIFY(!innerEnded);
}

QTEST_MAIN(TstWait)
#include "tst_wait.moc"
