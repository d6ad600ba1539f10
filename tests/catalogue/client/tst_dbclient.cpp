#include <QtTest>

#include "catalogue/client/dbclient.h"

// The server list of catalogue/server.
class TstDbClient : public QObject
{
    Q_OBJECT
private slots:
    void serverList_data();
    void serverList();
};

Q_DECLARE_METATYPE(QList<DbClient::Endpoint>)

void TstDbClient::serverList_data()
{
    using E = DbClient::Endpoint;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<E>>("servers");
    QTest::newRow("one host") << "db.example.org" << QList<E>{{"db.example.org", 3306}};
    QTest::newRow("host and port") << "db:3307" << QList<E>{{"db", 3307}};
    QTest::newRow("several, in order, blanks around")
        << " a , b:3310,c " << QList<E>{{"a", 3306}, {"b", 3310}, {"c", 3306}};
    QTest::newRow("empty entries skipped") << ",, a,," << QList<E>{{"a", 3306}};
    QTest::newRow("nothing") << "  " << QList<E>{};
    QTest::newRow("IPv6 with port") << "[::1]:3307" << QList<E>{{"::1", 3307}};
    QTest::newRow("IPv6 without port") << "::1" << QList<E>{{"::1", 3306}};
    // An entry with a port that cannot be is kept, so the attempt fails on it visibly.
    QTest::newRow("port not a number") << "a:x3" << QList<E>{{"a", 0}};
    QTest::newRow("port out of range") << "a:70000" << QList<E>{{"a", 0}};
}

void TstDbClient::serverList()
{
    QFETCH(QString, text);
    QFETCH(QList<DbClient::Endpoint>, servers);
    QCOMPARE(DbClient::parseServers(text, 3306), servers);
}

QTEST_MAIN(TstDbClient)
#include "tst_dbclient.moc"
