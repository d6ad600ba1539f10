#include <QtTest>

#include "catalogue/client/sessionworker.h"
#include "harness/harness.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <memory>

// The worker of one connection: what it answers for jobs it will not run,
// and that cancelling its work never reaches a socket that is not its own.
class TstSessionWorker : public QObject
{
    Q_OBJECT
private slots:
    void jobItWillNotRunIsAnsweredAsAbandoned_data();
    void jobItWillNotRunIsAnsweredAsAbandoned();
    void ticketsNeverRepeatAfterARetire();
    void cancellingNeverTouchesAReusedSocketNumber_data();
    void cancellingNeverTouchesAReusedSocketNumber();
};

namespace
{
using Answers = QList<QPair<quint64, bool>>;

// Every done(ticket, ran) of the worker.
void listen(SessionWorker *w, Answers *answers)
{
    QObject::connect(w, &SessionWorker::done, w, [answers](quint64 t, bool ran) {
        answers->append({t, ran});
    });
}

bool answered(const Answers &answers, quint64 ticket, bool ran)
{
    return answers.contains(qMakePair(ticket, ran));
}

// A job that holds the worker until it is let go.
struct Hold {
    std::atomic<bool> started{false};
    std::atomic<bool> go{false};
};
SessionWorker::Job holding(const std::shared_ptr<Hold> &h)
{
    return [h](DbClient::Session &) {
        h->started = true;
        while (!h->go)
            QThread::msleep(5);
    };
}

DbClient::Settings testServer(int readTimeoutS)
{
    DbClient::Settings s;
    s.servers = {{TestDb::host(), TestDb::port()}};
    s.user = TestDb::env("KORVALO_TEST_ADMIN_USER");
    s.password = TestDb::env("KORVALO_TEST_ADMIN_PASSWORD");
    s.readTimeoutS = readTimeoutS;
    s.tls = DbClient::Tls::Off;
    return s;
}
} // namespace

void TstSessionWorker::jobItWillNotRunIsAnsweredAsAbandoned_data()
{
    QTest::addColumn<bool>("byStop");      // else retire()
    QTest::addColumn<bool>("postedAfter"); // else queued behind a running job
    QTest::newRow("queued when retired") << false << false;
    QTest::newRow("posted after retire") << false << true;
    QTest::newRow("queued when stopped") << true << false;
    QTest::newRow("posted after stop") << true << true;
}

void TstSessionWorker::jobItWillNotRunIsAnsweredAsAbandoned()
{
    QFETCH(bool, byStop);
    QFETCH(bool, postedAfter);
    QObject owner;
    QPointer<SessionWorker> w = new SessionWorker(&owner);
    Answers answers;
    listen(w, &answers);
    auto hold = std::make_shared<Hold>();
    const quint64 running = w->post(holding(hold));
    QTRY_VERIFY(hold->started);
    bool ranAnyway = false;
    auto job = [&ranAnyway](DbClient::Session &) { ranAnyway = true; };
    quint64 other = postedAfter ? 0 : w->post(job);
    if (byStop) {
        // The holding job ignores the cancel: the thread is let go at the deadline.
        QVERIFY(!w->stop(QDeadlineTimer(50)));
    } else {
        w->retire();
    }
    if (postedAfter)
        other = w->post(job);
    QVERIFY(other != running);
    QTRY_VERIFY(answered(answers, other, false));
    hold->go = true;
    if (!byStop) {
        // A retired worker still finishes what runs, then goes.
        QTRY_VERIFY(answered(answers, running, true));
        QTRY_VERIFY(!w);
    }
    QVERIFY(!ranAnyway);
}

void TstSessionWorker::ticketsNeverRepeatAfterARetire()
{
    QObject owner;
    QSet<quint64> given;
    for (int round = 0; round < 3; ++round) {
        auto *w = new SessionWorker(&owner);
        for (int i = 0; i < 3; ++i) {
            const quint64 t = w->post([](DbClient::Session &) {});
            QVERIFY2(!given.contains(t), qPrintable(QString::number(t)));
            given.insert(t);
        }
        w->retire();
    }
}

void TstSessionWorker::cancellingNeverTouchesAReusedSocketNumber_data()
{
    QTest::addColumn<bool>("killed"); // else the read time-out ends the statement
    QTest::newRow("session killed on the server") << true;
    QTest::newRow("statement ended by the read time-out") << false;
}

// After a lost connection or a time-out the client library closes the
// session's socket itself; the system gives its number to the next socket
// made. Neither cancelling a running job nor stopping the worker may shut it.
void TstSessionWorker::cancellingNeverTouchesAReusedSocketNumber()
{
    REQUIRE_TEST_DB();
    QFETCH(bool, killed);
    QObject owner;
    auto *w = new SessionWorker(&owner);
    Answers answers;
    listen(w, &answers);
    struct Result {
        bool connected = false;
        qint64 id = 0;
        bool ok = true;
        DbClient::Error error;
    };
    // Listening first, so that the listener does not take the number.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    auto r = std::make_shared<Result>();
    const DbClient::Settings settings = testServer(killed ? 30 : 1);
    quint64 t = w->post([r, settings](DbClient::Session &s) {
        r->connected = s.connect(settings, &r->error);
        DbClient::Table id;
        if (r->connected && s.run(QStringLiteral("SELECT CONNECTION_ID()"), {}, &id, &r->error))
            r->id = id.rows.value(0).value(0).toLongLong();
    });
    QTRY_VERIFY(answered(answers, t, true));
    QVERIFY2(r->connected && r->id > 0, qPrintable(r->error.text));
    t = w->post([r](DbClient::Session &s) {
        DbClient::Table out;
        r->ok = s.run(QStringLiteral("SELECT SLEEP(4)"), {}, &out, &r->error);
    });
    if (killed) {
        QTest::qWait(300);
        QCOMPARE(TestDb::adminExec({}, {QStringLiteral("KILL %1").arg(r->id)}), QString());
    }
    QTRY_VERIFY_WITH_TIMEOUT(answered(answers, t, true), 10000);
    QVERIFY(!r->ok);
    QCOMPARE(r->error.failure, killed ? DbClient::Failure::Lost : DbClient::Failure::TimedOut);

    // The lowest free numbers go to new sockets: the session's old one is among these.
    std::vector<std::unique_ptr<QTcpSocket>> ends;
    for (int i = 0; i < 8; ++i) {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(client->waitForConnected(2000));
        QVERIFY(server.waitForNewConnection(2000));
        ends.emplace_back(server.nextPendingConnection());
        ends.push_back(std::move(client));
    }

    auto hold = std::make_shared<Hold>();
    const quint64 held = w->post(holding(hold));
    QTRY_VERIFY(hold->started);
    QCOMPARE(w->drop(held), SessionWorker::Dropped::Cancelled);
    hold->go = true;
    QTRY_VERIFY(answered(answers, held, true));
    QVERIFY(w->stop(QDeadlineTimer(5000)));

    // Every socket still carries bytes both ways.
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        QTcpSocket *a = ends[i].get();
        QTcpSocket *b = ends[i + 1].get();
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            QCOMPARE(from->write("x", 1), qint64(1));
            QVERIFY(from->waitForBytesWritten(2000) || from->bytesToWrite() == 0);
            QVERIFY2(
                to->bytesAvailable() > 0 || to->waitForReadyRead(2000),
                qPrintable(
                    QStringLiteral("socket %1 of %2 was shut").arg(to->socketDescriptor()).arg(i)));
            QCOMPARE(to->read(1), QByteArray("x"));
            QCOMPARE(to->state(), QAbstractSocket::ConnectedState);
        }
    }
}

QTEST_MAIN(TstSessionWorker)
#include "tst_sessionworker.moc"
