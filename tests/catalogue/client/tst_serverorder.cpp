#include <QtTest>

#include "catalogue/client/serverorder.h"

// The order in which the listed servers are tried, from what the run has seen.
class TstServerOrder : public QObject
{
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void oneAttemptThroughTheList_data();
    void oneAttemptThroughTheList();
};

namespace
{
QList<DbClient::Endpoint> endpoints(const QString &hosts)
{
    QList<DbClient::Endpoint> out;
    for (const QString &h : hosts.split(u' ', Qt::SkipEmptyParts))
        out << DbClient::Endpoint{h, 3306};
    return out;
}

QString hosts(const QList<DbClient::Endpoint> &list)
{
    QStringList out;
    for (const DbClient::Endpoint &e : list)
        out << e.host;
    return out.join(u' ');
}
} // namespace

void TstServerOrder::order_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("seen"); // "+x": x answered, "-x": x failed, in turn
    QTest::addColumn<QString>("tried");
    QTest::newRow("nothing seen: as listed") << "a b c"
                                             << ""
                                             << "a b c";
    QTest::newRow("the one that answered last goes first") << "a b c"
                                                           << "-a +b"
                                                           << "b c a";
    QTest::newRow("a failed one waits until the others failed") << "a b c"
                                                                << "-a"
                                                                << "b c a";
    QTest::newRow("the longest failed comes back first") << "a b c"
                                                         << "-b -a"
                                                         << "c b a";
    QTest::newRow("a failed one that answered again leads") << "a b c"
                                                            << "-a +b -b +a"
                                                            << "a c b";
    QTest::newRow("servers no longer listed are forgotten") << "c d"
                                                            << "+a -b"
                                                            << "c d";
    QTest::newRow("a newly listed server keeps its place") << "a x b"
                                                           << "-a +b"
                                                           << "b x a";
    QTest::newRow("one server, failed") << "a"
                                        << "-a"
                                        << "a";
}

void TstServerOrder::order()
{
    QFETCH(QString, listed);
    QFETCH(QString, seen);
    QFETCH(QString, tried);
    DbClient::ServerOrder o;
    for (const QString &s : seen.split(u' ', Qt::SkipEmptyParts)) {
        const DbClient::Endpoint e{s.mid(1), 3306};
        if (s.startsWith(u'+'))
            o.answered(e);
        else
            o.failed(e);
    }
    QCOMPARE(hosts(o.order(endpoints(listed))), tried);
}

void TstServerOrder::oneAttemptThroughTheList_data()
{
    QTest::addColumn<QString>("answered"); // empty: none did
    QTest::addColumn<QString>("next");
    QTest::newRow("the first answered") << "a"
                                        << "a b c";
    QTest::newRow("the second answered: the first was dead") << "b"
                                                             << "b c a";
    QTest::newRow("the last answered") << "c"
                                       << "c a b";
    QTest::newRow("none answered: the same order again") << ""
                                                         << "a b c";
}

void TstServerOrder::oneAttemptThroughTheList()
{
    QFETCH(QString, answered);
    QFETCH(QString, next);
    DbClient::ServerOrder o;
    const QList<DbClient::Endpoint> listed = endpoints(QStringLiteral("a b c"));
    const DbClient::Endpoint by{answered, 3306};
    o.attempted(o.order(listed), answered.isEmpty() ? nullptr : &by);
    QCOMPARE(hosts(o.order(listed)), next);
}

QTEST_MAIN(TstServerOrder)
#include "tst_serverorder.moc"
