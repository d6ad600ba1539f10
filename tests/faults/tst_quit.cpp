#include <QtTest>

#include "app/Korvalo4.h"
#include "app/windows.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/start/LaczenieU.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <memory>

// Quitting while the start-up connection is still being attempted. A test
// binary of its own: the process ends right after the quit, so anything the
// attempt's thread still touched then is seen by the sanitizers.
class TstQuitFaults : public QObject
{
    Q_OBJECT
private slots:
    void quitAfterAnAbandonedConnectionAttempt();
};

void TstQuitFaults::quitAfterAnAbandonedConnectionAttempt()
{
    // Three servers that take the connection and never greet.
    std::array<QTcpServer, 3> servers;
    std::array<QList<QTcpSocket *>, 3> taken;
    for (size_t i = 0; i < servers.size(); ++i) {
        QVERIFY(servers[i].listen(QHostAddress::LocalHost));
        connect(&servers[i], &QTcpServer::newConnection, this, [&servers, &taken, i] {
            while (QTcpSocket *s = servers[i].nextPendingConnection())
                taken[i] << s;
        });
    }
    TestSettings settings;
    settings.set(QStringLiteral("catalogue/server"),
                 QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2, 127.0.0.1:%3")
                     .arg(servers[0].serverPort())
                     .arg(servers[1].serverPort())
                     .arg(servers[2].serverPort()));
    settings.set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    settings.apply();
    BoxRecorder boxes;

    // Esc on "Łączę z serwerem katalogu..." while the first server is waited on.
    bool escaped = false;
    QTimer::singleShot(500, this, [&] {
        for (QWidget *wg : QApplication::topLevelWidgets()) {
            if (auto *l = qobject_cast<TLaczenieF *>(wg); l && l->isVisible()) {
                QTest::keyClick(l, Qt::Key_Escape);
                escaped = true;
            }
        }
    });
    sekwencjaStartu(czytajArgumenty({QStringLiteral("nosplash")}));
    QVERIFY(escaped);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QCOMPARE(taken[0].size(), 1);
    // The attempt has ended: its socket is closed.
    QTRY_COMPARE(taken[0].first()->state(), QAbstractSocket::UnconnectedState);

    // Pliki → Zakończ, and what the program does after its message loop.
    glowne()->Zakocz1->trigger();
    zniszczOkna();

    // Nothing goes on connecting after the quit: not even after the first
    // server's time-out would have passed.
    QVERIFY(!servers[1].waitForNewConnection(2500));
    QVERIFY(!servers[2].hasPendingConnections());
    QVERIFY(taken[1].isEmpty() && taken[2].isEmpty());
}

QTEST_MAIN(TstQuitFaults)
#include "tst_quit.moc"
