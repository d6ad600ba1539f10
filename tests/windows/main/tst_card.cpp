/*
 * Runs the card against a catalogue wrapper that logs the four single-machine requests and can
 * throw at a chosen one. One test checks the order of those requests and what the card shows
 * afterwards; the other makes each request fail in turn and checks that the machine shown before
 * is still there in full. Before each test, init() builds the chain from settings and catalogue
 * source through the wrapper to the card, and cleanup() takes it down from the card end. The order
 * test reads from the test database, the failure test from the fixture snapshot.
 */
#include <QtTest>

#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogserwera.h"
#include "harness/fixturesnapshot.h"
#include "harness/harness.h"
#include "windows/main/karta.h"

#include "base/httpget.h"
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <memory>

namespace
{
// The server form with a request that fails as a server error or an
// abandoned wait would; remembers what was asked, in order.
class Przerywany final : public Katalog
{
public:
    // The wrapped catalogue is borrowed, not owned, so it must outlive this object.
    explicit Przerywany(Katalog *k) : m_k(k) {}
    // Only the four reads by machine id are logged. Group, company, search and state calls pass
    // straight through, so they cannot disturb a comparison of the whole list.
    QStringList pytania;
    // While this is unset no request fails, because it matches none of the four logged names.
    QString psujNa;

    Tabela grupy() override { return m_k->grupy(); }
    Tabela firmy(const QString &g) override { return m_k->firmy(g); }
    Tabela maszyny(const QString &g, const QString &f) override { return m_k->maszyny(g, f); }
    Tabela maszyna(const QString &id) override
    {
        zapytaj(QStringLiteral("maszyna"));
        return m_k->maszyna(id);
    }
    Tabela parametry(const QString &id) override
    {
        zapytaj(QStringLiteral("parametry"));
        return m_k->parametry(id);
    }
    Tabela zrodloDanych(const QString &id) override
    {
        zapytaj(QStringLiteral("zrodlo"));
        return m_k->zrodloDanych(id);
    }
    Tabela pliki(const QString &id) override
    {
        zapytaj(QStringLiteral("pliki"));
        return m_k->pliki(id);
    }
    Tabela parametryGrupy(const QString &g) override { return m_k->parametryGrupy(g); }
    Tabela znajdz(const FindCriteria &k) override { return m_k->znajdz(k); }
    bool naLiscie(const QString &g, const QString &f, const QString &m) override
    {
        return m_k->naLiscie(g, f, m);
    }
    Tabela parametryDoSzukania(const QString &g) override { return m_k->parametryDoSzukania(g); }
    Tabela firmyDoSzukania(const QString &g) override { return m_k->firmyDoSzukania(g); }
    QString kluczBazy() const override { return m_k->kluczBazy(); }
    QString nazwaBazy() const override { return m_k->nazwaBazy(); }
    bool gotowy() const override { return m_k->gotowy(); }
    bool zajety() const override { return m_k->zajety(); }

private:
    void zapytaj(const QString &co)
    {
        // Logged before the check, so a request that is made to fail still appears in the list,
        // though it never reaches the wrapped catalogue.
        pytania << co;
        if (co == psujNa)
            throw KorvaloError(KorvaloError::Kind::Database,
                               QStringLiteral("Przerwano oczekiwanie na serwer katalogu"));
    }
    Katalog *m_k;
};

KluczMaszyny klucz(const char *id, const char *nazwa)
{
    // Only the id and the name are filled in; the other fields keep their defaults.
    KluczMaszyny k;
    k.maszynaId = QString::fromLatin1(id);
    k.nazwa = QString::fromUtf8(nazwa);
    return k;
}
} // namespace

// The card reads a machine whole before it shows any of it.
class TstCard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsRecordParametersSourceAndFilesInOrder();
    void failedReadLeavesTheCardAsItWas_data();
    void failedReadLeavesTheCardAsItWas();

private:
    // Members are declared in order of dependence: each object comes after those it holds pointers
    // to, so destruction in reverse order is also sound.
    std::unique_ptr<TestHttpServer> m_http;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<Polaczenie> m_c;
    std::unique_ptr<Katalog> m_zrodlo; // the server form or the snapshot form
    std::unique_ptr<Przerywany> m_katalog;
    std::unique_ptr<HttpClient> m_nam;
    std::unique_ptr<Zapytanie> m_grupy, m_firmy;
    std::unique_ptr<Karta> m_karta;
};

void TstCard::init()
{
    // The order of the reads is the server's statements' order; what a failed
    // read leaves is the card's own, shown on the fixture catalogue on disk.
    const bool naSerwerze =
        QByteArray(QTest::currentTestFunction()) == "readsRecordParametersSourceAndFilesInOrder";
    // The choice rests on the test function's name as text, so renaming that test means changing
    // the string too; otherwise it would run on the snapshot.
    if (naSerwerze)
        REQUIRE_TEST_DB();
    else
        REQUIRE_FIXTURE_SNAPSHOT();
    m_http = std::make_unique<TestHttpServer>();
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg();
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_settings = std::make_unique<TestSettings>();
    // Picture addresses are built on the local test server, which is why the expected address is
    // m_http->base() followed by the routed path.
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    m_settings->apply();
    if (naSerwerze) {
        m_c = std::make_unique<Polaczenie>(QStringLiteral("test"));
        m_c->setServer(TestDb::host());
        m_c->setPort(TestDb::port());
        m_c->setUser(TestDb::env("KORVALO_TEST_ADMIN_USER"));
        m_c->setPassword(TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"));
        m_c->setDatabase(QStringLiteral("korvalo3a"));
        m_c->open();
        m_zrodlo = std::make_unique<KatalogSerwera>(m_c.get());
    } else {
        m_zrodlo = std::make_unique<KatalogMigawki>(FixtureSnapshot::file());
    }
    // The card and both queries get the wrapper, not the source beneath it, so no read of theirs
    // can bypass the log or the failure.
    m_katalog = std::make_unique<Przerywany>(m_zrodlo.get());
    m_nam = std::make_unique<HttpClient>();
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_grupy = std::make_unique<Zapytanie>(m_katalog.get());
    m_firmy = std::make_unique<Zapytanie>(m_katalog.get());
    m_karta = std::make_unique<Karta>(m_katalog.get(), m_nam.get(), m_grupy.get(), m_firmy.get(),
                                      nullptr);
}

void TstCard::cleanup()
{
    // The card goes first because it was given pointers to the queries, the client and the
    // wrapper; the source goes before the connection it was built on. In the snapshot case m_c is
    // already null and its reset does nothing.
    m_karta.reset();
    m_grupy.reset();
    m_firmy.reset();
    m_nam.reset();
    m_katalog.reset();
    m_zrodlo.reset();
    m_c.reset();
    m_settings.reset();
    m_http.reset();
}

void TstCard::readsRecordParametersSourceAndFilesInOrder()
{
    m_karta->wczytaj(klucz("11", "C-80"));
    // The whole list is compared, so an extra, repeated or missing request fails as well as a
    // wrong order. The checks follow the call directly, which means wczytaj() must have finished
    // its reads on return.
    QCOMPARE(m_katalog->pytania, (QStringList{"maszyna", "parametry", "zrodlo", "pliki"}));
    QCOMPARE(m_karta->DBEdit1->text(), QStringLiteral("C-80"));
    QCOMPARE(m_karta->dane().cenaLiczba(), 150.0);
    QVERIFY(!m_karta->Image1->isHidden());
    QCOMPARE(m_karta->adresObrazka(),
             m_http->base() + QStringLiteral("/korvalo3/dane/ABC/c80_a.jpg"));
}

void TstCard::failedReadLeavesTheCardAsItWas_data()
{
    // Each value must equal a name passed to zapytaj(); a misspelt one would make nothing throw
    // and the row would fail. Rows follow the request order: "maszyna" fails with nothing read,
    // while "pliki" fails after three successful reads, when the card has the most new data it
    // could wrongly show.
    QTest::addColumn<QString>("psujNa");
    QTest::newRow("record") << "maszyna";
    QTest::newRow("parameters") << "parametry";
    QTest::newRow("source") << "zrodlo";
    QTest::newRow("picture files") << "pliki";
}

void TstCard::failedReadLeavesTheCardAsItWas()
{
    QFETCH(QString, psujNa);
    // GIVEN the card shows C-80 with its picture
    m_karta->wczytaj(klucz("11", "C-80"));
    const int wiersze = m_karta->DBGrid2->model()->rowCount();
    const QString adres = m_karta->adresObrazka();
    // Guards for the later comparisons: with no rows or no picture to begin with, an emptied card
    // would look the same as an untouched one.
    QVERIFY(wiersze > 0);
    QVERIFY(!adres.isEmpty());

    // WHEN reading PL 400 fails at one of its requests
    m_katalog->psujNa = psujNa;
    // The failure is armed only after the first machine has loaded, as it would otherwise break
    // the setup. The exception must also leave wczytaj(): a card that swallowed it would fail
    // here.
    QVERIFY_THROWS_EXCEPTION(KorvaloError, m_karta->wczytaj(klucz("21", "PL 400")));

    // THEN nothing of it reached the card: C-80 is there whole
    QCOMPARE(m_karta->DBEdit1->text(), QStringLiteral("C-80"));
    QCOMPARE(m_karta->DBEdit2->text(), QStringLiteral("4x2"));
    QCOMPARE(m_karta->DBText1->text(), QStringLiteral("11"));
    QCOMPARE(m_karta->DBGrid2->model()->rowCount(), wiersze);
    QCOMPARE(m_karta->dane().nazwa, QStringLiteral("C-80"));
    QVERIFY(!m_karta->Image1->isHidden());
    QCOMPARE(m_karta->adresObrazka(), adres);
    // The key must stay behind too: had it moved on to "21", the card would show one machine while
    // identifying itself as another.
    QCOMPARE(m_karta->klucz().maszynaId, QStringLiteral("11"));
}

QTEST_MAIN(TstCard)
#include "tst_card.moc"
