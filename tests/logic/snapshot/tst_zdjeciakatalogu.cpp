#include <QtTest>

#include "base/httpget.h"
#include "base/wait.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/pictures/obrazek.h"
#include "catalogue/snapshot/migawka.h"
#include "harness/fixturesnapshot.h"
#include "harness/harness.h"
#include "harness/wine.h"
#include "logic/snapshot/zdjeciakatalogu.h"

#include <QNetworkReply>
#include <QTemporaryDir>

// Before the pictures of a catalogue saved to disk are fetched: their
// addresses, each once, and what they would cost, on a large catalogue too:
// the caller can stop between two steps, and no finished request stays.
class TstZdjeciaKatalogu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addressesEachOnceInTheListsOrder();
    void stoppingEndsTheTaskAtThatStep_data();
    void stoppingEndsTheTaskAtThatStep();
    void everyReplyGoesAsSoonAsItHasFinished();
    void aMomentForTheWindowEndsWhenTheIndicatorStopsIt();

private:
    QTemporaryDir m_dir;
    QString m_snapshot;
};

namespace
{
// Says stop as soon as a wait begins, as the progress window does once
// "Przerwij" was clicked.
class Stopped : public Wait::Indicator
{
public:
    void begun(Wait::Loop &loop) override { loop.abandon(); }
    void shown(Wait::Loop &) override {}
    void ended(Wait::Loop &) override {}
    bool passes(Wait::Loop &, QObject *, QEvent *) override { return false; }
};
} // namespace

void TstZdjeciaKatalogu::initTestCase()
{
    REQUIRE_FIXTURE_SNAPSHOT();
    QVERIFY(m_dir.isValid());
    m_snapshot = FixtureSnapshot::file();
}

void TstZdjeciaKatalogu::addressesEachOnceInTheListsOrder()
{
    KatalogMigawki katalog(m_snapshot);
    // The card's own lookup over the lists, machine by machine.
    QStringList expected;
    qsizetype machines = 0;
    for (const auto &g : katalog.grupy().rows) {
        for (const auto &f : katalog.firmy(g.value(0).toString()).rows) {
            for (const auto &m :
                 katalog.maszyny(g.value(0).toString(), f.value(0).toString()).rows) {
                ++machines;
                const Tabela r = katalog.maszyna(m.value(0).toString());
                Zapytanie q(&katalog);
                const QString a = adresObrazkaMaszyny(
                    q, r.rows.first().value(int(r.names.indexOf(QStringLiteral("xz")))).toString(),
                    m.value(0).toString());
                if (!a.isEmpty() && !expected.contains(a))
                    expected << a;
            }
        }
    }
    QVERIFY(!expected.isEmpty());
    qsizetype asked = 0;
    const std::optional<QStringList> found =
        ZdjeciaKatalogu::adresy(katalog, [&asked](qsizetype done, qsizetype) {
            asked = done;
            return true;
        });
    QVERIFY(found.has_value());
    QCOMPARE(*found, expected);
    QCOMPARE(asked, machines);
}

void TstZdjeciaKatalogu::stoppingEndsTheTaskAtThatStep_data()
{
    QTest::addColumn<bool>("sizes"); // the sizes asked, else the addresses collected
    QTest::addColumn<int>("stopAt");
    QTest::newRow("collecting, at once") << false << 1;
    QTest::newRow("collecting, midway") << false << 3;
    QTest::newRow("sizes, at once") << true << 0;
    QTest::newRow("sizes, midway") << true << 2;
}

void TstZdjeciaKatalogu::stoppingEndsTheTaskAtThatStep()
{
    QFETCH(bool, sizes);
    QFETCH(int, stopAt);
    int asked = 0;
    const ZdjeciaKatalogu::Dalej dalej = [&](qsizetype done, qsizetype) {
        ++asked;
        return done < stopAt;
    };
    if (!sizes) {
        KatalogMigawki katalog(m_snapshot);
        QVERIFY(!ZdjeciaKatalogu::adresy(katalog, dalej).has_value());
        QCOMPARE(asked, stopAt);
        return;
    }
    TestHttpServer server;
    server.route("*", TestHttpServer::Route{200, "image/jpeg", QByteArray(100, 'j'), {}, {}, 0});
    const QStringList addresses{server.base() + "/a.jpg", server.base() + "/b.jpg",
                                server.base() + "/c.jpg", server.base() + "/d.jpg"};
    HttpClient http;
    QVERIFY(!ZdjeciaKatalogu::koszt(&http, addresses, dalej, nullptr).has_value());
    QCOMPARE(asked, stopAt + 1);
    QCOMPARE(server.requests.size(), stopAt);
}

void TstZdjeciaKatalogu::everyReplyGoesAsSoonAsItHasFinished()
{
    // The sizes of a large catalogue's pictures, asked one after another from a
    // slot as the window does: each reply, with its buffers, is gone before the
    // next request, so memory stays flat however many there are.
    const int count = underWine() ? 2000 : 20000;
    TestHttpServer server;
    server.route("*", TestHttpServer::Route{200, "image/jpeg", QByteArray(1000, 'j'), {}, {}, 0});
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses << server.base() + QStringLiteral("/z/%1.jpg").arg(i);
    HttpClient http;
    qsizetype mostAlive = 0;
    std::optional<ZdjeciaKatalogu::Koszt> koszt;
    // Run from a slot, as the menu's command is: deferred deletes could not run there either.
    QTimer::singleShot(0, this, [&] {
        koszt = ZdjeciaKatalogu::koszt(
            &http, addresses,
            [&](qsizetype done, qsizetype) {
                if (done % 100 == 0)
                    mostAlive = std::max(
                        mostAlive,
                        http.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).size());
                return true;
            },
            nullptr);
    });
    QTRY_VERIFY_WITH_TIMEOUT(koszt.has_value(), 600000);
    QCOMPARE(koszt->nieznane, 0);
    QCOMPARE(koszt->razem, qint64(count) * 1000);
    QCOMPARE(server.requests.size(), count);
    QCOMPARE(mostAlive, qsizetype(0));
    QCOMPARE(http.findChildren<QNetworkReply *>().size(), qsizetype(0));
}

void TstZdjeciaKatalogu::aMomentForTheWindowEndsWhenTheIndicatorStopsIt()
{
    // Timers run during the moment; one stopped by its indicator says so.
    bool ticked = false;
    QTimer::singleShot(0, this, [&ticked] { ticked = true; });
    QVERIFY(ZdjeciaKatalogu::chwilaDlaOkna(nullptr));
    QVERIFY(ticked);
    Stopped stopped;
    QVERIFY(!ZdjeciaKatalogu::chwilaDlaOkna(&stopped));
}

QTEST_MAIN(TstZdjeciaKatalogu)
#include "tst_zdjeciakatalogu.moc"
