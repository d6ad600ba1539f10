#include <QtTest>

#include "catalogue/client/dbclient.h"

// The client library's read hook, which watches greetings (no login without
// TLS) and deadlines, is put in place where the library is set up, never
// later on a session's thread. A process that skipped the set-up does not
// connect at all. (No test harness here: it sets the library up itself.)
class TstLibraryInit : public QObject
{
    Q_OBJECT
private slots:
    void noConnectionBeforeTheSetUp();
};

void TstLibraryInit::noConnectionBeforeTheSetUp()
{
    const int port = qEnvironmentVariableIntValue("KORVALO_TEST_DB_PORT");
    if (port <= 0)
        QSKIP("no test catalogue server (run through scripts/test)");
    DbClient::Settings s;
    s.servers = {{qEnvironmentVariable("KORVALO_TEST_DB_HOST"), port}};
    s.user = qEnvironmentVariable("KORVALO_TEST_ADMIN_USER");
    s.password = qEnvironmentVariable("KORVALO_TEST_ADMIN_PASSWORD");
    s.tls = DbClient::Tls::Off;
    DbClient::Session before;
    DbClient::Error e;
    QVERIFY(!before.connect(s, &e));
    QCOMPARE(e.failure, DbClient::Failure::Connect);
    QCOMPARE(e.text, QStringLiteral("The client library was not set up"));

    DbClient::initLibrary();
    DbClient::Session after;
    QVERIFY2(after.connect(s, &e), qPrintable(e.text));
}

QTEST_GUILESS_MAIN(TstLibraryInit)
#include "tst_libraryinit.moc"
