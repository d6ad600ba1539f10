/*
 * Checks that the catalogue client moves along its list of servers and stays with the one that
 * answers. initTestCase() starts two private database servers and makes the second replicate the
 * first; each test then writes a two-address list, creates the windows and works the combo boxes
 * as a user would. The tests share both servers and run in the order of their declaration: the
 * second one stops the primary for good, so a test that needs it has to come earlier.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "privateserver.h"
#include "windows/common/errordisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

// A catalogue that has outgrown one machine: a primary server and a replica
// fed from it by MariaDB replication, both listed in catalogue/server. When
// the primary stops, the next action goes on from the replica, unasked.
class TstReplica : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deadFirstServerCostsItsTimeOutOnce();
    void primaryStoppedTheReplicaGoesOn();

private:
    Glowne *win() { return glowne(); }
    PrivateCatalogue m_primary;
    PrivateCatalogue m_replica;
};

void TstReplica::initTestCase()
{
    REQUIRE_TEST_DB();
    const QString fixture = QStringLiteral(KORVALO_TESTS_DIR "/fixtures/faults.sql");
    // Replication reads the primary's binary log, so it must be switched on here, and the two
    // servers need different ids.
    QString error =
        m_primary.start(fixture, QStringLiteral("--log-bin --server-id=1 --binlog-format=ROW"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = m_replica.start(fixture, QStringLiteral("--server-id=2"));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Both start from the same fixture; the replica follows the primary from here on.
    error = m_primary.sql(QString(),
                          QStringLiteral("CREATE USER 'repl'@'%' IDENTIFIED BY 'repl-test';\n"
                                         "GRANT REPLICATION SLAVE ON *.* TO 'repl'@'%';"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString status;
    // Read after the fixture is loaded and the account created, so the replica starts behind both
    // and does not run them a second time.
    error = m_primary.sql(QString(), QStringLiteral("SHOW MASTER STATUS;"), &status);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One line of tab-separated columns: log file, position, then filters. Trimming also removes
    // the tabs of empty trailing columns, so two fields are enough.
    const QStringList f = status.trimmed().split(u'\t');
    QVERIFY2(f.size() >= 2, qPrintable(status));
    error = m_replica.sql(QString(), QStringLiteral("CHANGE MASTER TO MASTER_HOST='127.0.0.1', "
                                                    "MASTER_PORT=%1, MASTER_USER='repl', "
                                                    "MASTER_PASSWORD='repl-test', "
                                                    "MASTER_LOG_FILE='%2', MASTER_LOG_POS=%3;\n"
                                                    "START SLAVE;")
                                         .arg(m_primary.port())
                                         .arg(f[0])
                                         .arg(f[1]));
    // Success means only that the statements were accepted. Whether rows arrive is waited for in
    // the test that needs them.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstReplica::cleanupTestCase()
{
    // Also covers a test that returned early on a failed check, and the last one, which leaves its
    // windows open.
    zniszczOkna();
}

void TstReplica::deadFirstServerCostsItsTimeOutOnce()
{
    // A host that takes the connection and never greets: each attempt on it
    // costs the whole connect time-out.
    QTcpServer dead;
    QVERIFY(dead.listen(QHostAddress::LocalHost));
    int attemptsOnDead = 0;
    connect(&dead, &QTcpServer::newConnection, this, [&] {
        // The accepted socket stays open and unanswered until the server object goes. The count
        // rises only when this thread's event loop runs, hence the waiting and processEvents()
        // around the checks below.
        while (QTcpSocket *s = dead.nextPendingConnection()) {
            s->setParent(&dead);
            ++attemptsOnDead;
        }
    });
    TestSettings settings;
    settings.set(
        QStringLiteral("catalogue/server"),
        QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2").arg(dead.serverPort()).arg(m_replica.port()));
    settings.set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    QTRY_COMPARE(attemptsOnDead, 1);

    // Opened again, and found lost (the server ended the session): the
    // server that answered is tried first each time.
    auto reconnect = [w] {
        // The query is opened as well, so that the new connection is really used.
        w->UniConnection1->open();
        w->UniQuery1->open();
    };
    QVERIFY(ErrorDisplay::guarded(reconnect));
    QVERIFY(ErrorDisplay::guarded(reconnect));
    // Ends the account's sessions on the server side. The client learns of it when it next uses
    // the connection, which is the choice in the combo box below.
    QString error = m_replica.sql(QString(), QStringLiteral("KILL CONNECTION USER '%1';")
                                                 .arg(TestDb::env("KORVALO_TEST_DIDACTIC_USER")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(w->DBLookupComboBox2->count(), 1);
    QCOMPARE(w->CheckBox1->toolTip(), QStringLiteral("Serwer: 127.0.0.1:%1").arg(m_replica.port()));
    // Delivers a connection still waiting to be counted; without this a second attempt could go
    // unnoticed. Start-up, two reopenings and the lost session make four connections, so trying
    // the dead server first each time would cost 4 x 2 s instead of 2 s.
    QCoreApplication::processEvents();
    QCOMPARE(attemptsOnDead, 1);
    zniszczOkna();
}

void TstReplica::primaryStoppedTheReplicaGoesOn()
{
    TestSettings settings;
    settings.set(
        QStringLiteral("catalogue/server"),
        QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2").arg(m_primary.port()).arg(m_replica.port()));
    settings.set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    settings.set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("2"));
    settings.apply();
    BoxRecorder boxes;
    utworzOkna(false);
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    QCOMPARE(w->CheckBox1->toolTip(), QStringLiteral("Serwer: 127.0.0.1:%1").arg(m_primary.port()));
    // Done while the primary still runs, so the session is in use when the server goes away.
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));

    // A machine added on the primary reaches the replica.
    QString error = m_primary.sql(QStringLiteral("korvalo3a"),
                                  QStringLiteral("INSERT INTO Maszyna (id, nazwa, typ, grupa, xi) "
                                                 "VALUES (200, 'Z repliki', 'R-1', 1, 0);\n"
                                                 "INSERT INTO Mas_Fir (firma, maszyna, typ, xi) "
                                                 "VALUES (1, 200, 1, 0);"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A failed query leaves the text empty, which differs from "1" and is simply tried again.
    // Mas_Fir is the later of the two inserts, so once its row is there the Maszyna row is too.
    auto onReplica = [this] {
        QString out;
        m_replica.sql(QStringLiteral("korvalo3a"),
                      QStringLiteral("SELECT COUNT(*) FROM Mas_Fir WHERE maszyna=200;"), &out);
        return out.trimmed();
    };
    // Must be reached before the primary stops, or the new rows might never leave it.
    QTRY_COMPARE_WITH_TIMEOUT(onReplica(), QStringLiteral("1"), 20000);

    m_primary.stop();
    QVERIFY(chooseKey(w->DBLookupComboBox2, 1));
    // Machine 200 was inserted on the primary alone, so finding it now shows both the replication
    // and the change of server.
    QVERIFY(clickKey(w->DBGrid1, 200));
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(w->DBEdit1->text(), QStringLiteral("Z repliki"));
    QVERIFY(w->CheckBox1->isChecked());
    QCOMPARE(w->CheckBox1->toolTip(), QStringLiteral("Serwer: 127.0.0.1:%1").arg(m_replica.port()));
}

QTEST_MAIN(TstReplica)
#include "tst_replica.moc"
