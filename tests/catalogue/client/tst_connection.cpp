#include <QtTest>

#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "windows/common/waitindicator.h"

#include <QWidget>
#include <memory>

// One connection, one worker: statements that timers ask for while another
// runs wait their turn, on the same session, and each gets its own rows.
class TstConnection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statementFromATimerWaitsItsTurn();
    void abandonedQueuedStatementLeavesTheRunningOneAlone();
    void cutEndsTheRunningStatementAndTheNextOneReconnects();
    void startedAheadServesTheOpenAndTheFirstRun_data();
    void startedAheadServesTheOpenAndTheFirstRun();

private:
    std::unique_ptr<TestSettings> m_settings;
    // Esc abandons a wait as in the program.
    WaitIndicator m_indicator;
    std::unique_ptr<Polaczenie> m_c;
};

void TstConnection::init()
{
    REQUIRE_TEST_DB();
    m_settings = std::make_unique<TestSettings>();
    m_settings->apply();
    m_c = std::make_unique<Polaczenie>(QStringLiteral("test"));
    m_c->setIndicator(&m_indicator);
    m_c->setServer(TestDb::host());
    m_c->setPort(TestDb::port());
    m_c->setUser(TestDb::env("KORVALO_TEST_ADMIN_USER"));
    m_c->setPassword(TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"));
    m_c->open();
    QVERIFY(m_c->isOpen());
}

void TstConnection::cleanup()
{
    m_c.reset();
    m_settings.reset();
}

namespace
{
// The session's own counter: the same session, and the order it ran them in.
const QString kFirst = QStringLiteral("SELECT SLEEP(1), 'first', @n := COALESCE(@n, 0) + 1");
const QString kSecond = QStringLiteral("SELECT 'second', @n := COALESCE(@n, 0) + 1");
} // namespace

void TstConnection::statementFromATimerWaitsItsTurn()
{
    for (int run = 0; run < 20; ++run) {
        DbClient::Table second;
        QString secondError;
        bool secondDone = false;
        bool busy = false;
        QTimer::singleShot(100, this, [&] {
            busy = m_c->busy();
            try {
                second = m_c->run(kSecond, {});
            } catch (const KorvaloError &e) {
                secondError = e.text();
            }
            secondDone = true;
        });
        const DbClient::Table first = m_c->run(kFirst, {});
        QVERIFY(secondDone);
        QVERIFY(busy);
        QCOMPARE(secondError, QString());
        QCOMPARE(first.rows.size(), 1);
        QCOMPARE(second.rows.size(), 1);
        QCOMPARE(first.rows[0][1].toString(), QStringLiteral("first"));
        QCOMPARE(second.rows[0][0].toString(), QStringLiteral("second"));
        QCOMPARE(second.rows[0][1].toLongLong(), first.rows[0][2].toLongLong() + 1);
        QVERIFY(!m_c->busy());
    }
}

void TstConnection::abandonedQueuedStatementLeavesTheRunningOneAlone()
{
    QWidget anyWidget;
    QString secondError;
    QTimer::singleShot(100, this, [&] {
        QTimer::singleShot(100, this, [&] { QTest::keyClick(&anyWidget, Qt::Key_Escape); });
        try {
            m_c->run(kSecond, {});
        } catch (const KorvaloError &e) {
            secondError = e.text();
        }
    });
    const DbClient::Table first = m_c->run(kFirst, {});
    QCOMPARE(secondError, QStringLiteral("Przerwano oczekiwanie na serwer katalogu"));
    QCOMPARE(first.rows.size(), 1);
    QCOMPARE(first.rows[0][1].toString(), QStringLiteral("first"));
    // The dropped statement never reached the server; the session goes on.
    QVERIFY(m_c->isOpen());
    const DbClient::Table next = m_c->run(kSecond, {});
    QCOMPARE(next.rows[0][1].toLongLong(), first.rows[0][2].toLongLong() + 1);
}

void TstConnection::cutEndsTheRunningStatementAndTheNextOneReconnects()
{
    QElapsedTimer sinceCut;
    QTimer::singleShot(200, this, [&] {
        sinceCut.start();
        m_c->cutOff();
    });
    QString error;
    try {
        m_c->run(QStringLiteral("SELECT SLEEP(5)"), {});
    } catch (const KorvaloError &e) {
        error = e.text();
    }
    QCOMPARE(error, QStringLiteral("Przerwano oczekiwanie na serwer katalogu"));
    QVERIFY2(sinceCut.elapsed() < 1000, qPrintable(QString::number(sinceCut.elapsed())));
    QVERIFY(!m_c->isOpen());
    // A new session: the counter starts again.
    const DbClient::Table next = m_c->run(kSecond, {});
    QCOMPARE(next.rows[0][1].toLongLong(), 1);
    QVERIFY(m_c->isOpen());
}

void TstConnection::startedAheadServesTheOpenAndTheFirstRun_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("runsOnTheSession");
    QTest::newRow("the same settings and statement: one connection, one run")
        << ""
        << "korvalo3a" << 1 << 1;
    QTest::newRow("another statement first: it gets its own rows, the next one runs again")
        << "other"
        << "korvalo3a" << 1 << 3;
    QTest::newRow("other settings by then: connected anew with them") << "database"
                                                                      << "korvalo3" << 2 << 1;
}

// The start-up's connection and group list, set off before the windows are
// built: the open and the statement that follow take what it brought.
void TstConnection::startedAheadServesTheOpenAndTheFirstRun()
{
    QFETCH(QString, then);
    QFETCH(QString, database);
    QFETCH(int, connections);
    QFETCH(int, runsOnTheSession);
    TcpProxy proxy(TestDb::host(), TestDb::port());
    QVERIFY(proxy.listen());
    proxy.delayMs = 20;
    Polaczenie c(QStringLiteral("ahead"));
    c.setServer(QStringLiteral("127.0.0.1"));
    c.setPort(proxy.port());
    c.setUser(TestDb::env("KORVALO_TEST_ADMIN_USER"));
    c.setPassword(TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"));
    c.setDatabase(QStringLiteral("korvalo3a"));
    const QString ahead = QStringLiteral("SELECT DATABASE(), @n := COALESCE(@n, 0) + 1");
    c.start(ahead);
    // Busy without an event loop, as the start-up is while it builds the windows.
    QThread::msleep(100);
    if (then == QLatin1String("database"))
        c.setDatabase(QStringLiteral("korvalo3"));
    c.close(); // the start-up closes first
    c.open();
    QVERIFY(c.isOpen());
    if (then == QLatin1String("other")) {
        const DbClient::Table t = c.run(QStringLiteral("SELECT 'other', @n := @n + 1"), {});
        QCOMPARE(t.rows.value(0).value(0).toString(), QStringLiteral("other"));
    }
    const DbClient::Table t = c.run(ahead, {});
    QCOMPARE(t.rows.size(), 1);
    QCOMPARE(t.rows[0][0].toString(), database);
    QCOMPARE(t.rows[0][1].toLongLong(), qint64(runsOnTheSession));
    QCOMPARE(proxy.connections(), connections);
}

QTEST_MAIN(TstConnection)
#include "tst_connection.moc"
