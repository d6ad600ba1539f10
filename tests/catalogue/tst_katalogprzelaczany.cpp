#include <QtTest>

#include "base/httpget.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogprzelaczany.h"
#include "catalogue/pictures/obrazek.h"
#include "catalogue/snapshot/migawka.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"

#include <QFile>
#include <memory>

// The catalogue the windows ask: the server while it can be reached, the
// snapshot of the same database when it cannot (its error said once), until
// the user goes back to the server once it is seen to answer again; a
// snapshot that cannot be used is said and kept.
class TstKatalogPrzelaczany : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void diskAnswersWhenTheServerIsGoneAndServerWhenItIsBack();
    void noSnapshotLeavesTheServersError();
    void unusableSnapshotIsSaidAndKept_data();
    void unusableSnapshotIsSaidAndKept();
    void workingWithoutAConnectionAsksNoServer();
    void connectingAgainEndsWorkingOfflineForPicturesToo();

private:
    // A connection to the test catalogue through a proxy the test can take away.
    Polaczenie *connectThroughProxy();

    QTemporaryDir m_dir;
    QString m_snapshot;
    QString m_path; // where the catalogue looks for its snapshot
    std::unique_ptr<TcpProxy> m_proxy;
    Polaczenie *m_db = nullptr;
    std::unique_ptr<KatalogPrzelaczany> m_katalog;
    QStringList m_said;
};

void TstKatalogPrzelaczany::initTestCase()
{
    REQUIRE_TEST_DB();
    QVERIFY(m_dir.isValid());
    m_snapshot = m_dir.filePath(QStringLiteral("korvalo3a.sqlite"));
    QVERIFY(!TestDb::saveSnapshot(QStringLiteral("korvalo3a"), m_snapshot).isEmpty());
}

Polaczenie *TstKatalogPrzelaczany::connectThroughProxy()
{
    m_proxy = std::make_unique<TcpProxy>(TestDb::host(), TestDb::port());
    if (!m_proxy->listen())
        return nullptr;
    auto *p = new Polaczenie(QStringLiteral("UniConnection1"), this);
    p->setServer(QStringLiteral("127.0.0.1"));
    p->setPort(m_proxy->port());
    p->setDatabase(QStringLiteral("korvalo3a"));
    p->setUser(TestDb::env("KORVALO_TEST_ADMIN_USER"));
    p->setPassword(TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"));
    return p;
}

void TstKatalogPrzelaczany::init()
{
    m_said.clear();
    m_db = connectThroughProxy();
    QVERIFY(m_db);
    m_path = m_snapshot;
    m_katalog = std::make_unique<KatalogPrzelaczany>(m_db, nullptr,
                                                     [this](const QString &) { return m_path; });
    connect(m_katalog.get(), &KatalogPrzelaczany::zgloszenie, this,
            [this](const KorvaloError &e) { m_said << e.text(); });
    m_katalog->ponowienieMs = 50;
}

void TstKatalogPrzelaczany::cleanup()
{
    m_katalog.reset();
    delete m_db;
    m_db = nullptr;
    m_proxy.reset();
}

void TstKatalogPrzelaczany::diskAnswersWhenTheServerIsGoneAndServerWhenItIsBack()
{
    m_db->open();
    const Tabela fromServer = m_katalog->grupy();
    QVERIFY(!m_katalog->zDysku());
    QVERIFY(!fromServer.rows.isEmpty());
    QSignalSpy switched(m_katalog.get(), &KatalogPrzelaczany::zrodloZmienione);

    // The server goes away: its error is said once, then the disk answers the same rows.
    m_proxy.reset();
    const Tabela fromDisk = m_katalog->grupy();
    QCOMPARE(fromDisk.rows, fromServer.rows);
    QCOMPARE(fromDisk.names, fromServer.names);
    QVERIFY(m_katalog->zDysku());
    QCOMPARE(m_said.size(), 1);
    QCOMPARE(switched.size(), 1);
    QVERIFY(m_katalog->stanZ().isValid());
    // Between tries the disk answers at once, and says nothing more.
    QCOMPARE(m_katalog->firmy(fromDisk.rows.first().value(0).toString()).names,
             QStringList({QStringLiteral("id"), QStringLiteral("nazwa")}));
    QCOMPARE(m_said.size(), 1);

    // The server is back: it is seen to answer, yet the disk goes on answering
    // (without a word) until the user goes back to the server.
    QSignalSpy seen(m_katalog.get(), &KatalogPrzelaczany::stanSerwera);
    m_proxy = std::make_unique<TcpProxy>(TestDb::host(), TestDb::port());
    QVERIFY(m_proxy->listen());
    m_db->setPort(m_proxy->port());
    QVERIFY(!m_katalog->serwerOdpowiada());
    QTRY_VERIFY_WITH_TIMEOUT(m_katalog->serwerOdpowiada(), 40000);
    QCOMPARE(seen.size(), 1);
    m_proxy->resetCounts();
    QCOMPARE(m_katalog->grupy().rows, fromServer.rows);
    QVERIFY(m_katalog->zDysku());
    QCOMPARE(m_proxy->roundTrips(), 0);
    QCOMPARE(switched.size(), 1);

    m_db->open();
    m_katalog->wrocNaSerwer();
    QVERIFY(!m_katalog->zDysku());
    QVERIFY(!m_katalog->serwerOdpowiada());
    QCOMPARE(m_katalog->grupy().rows, fromServer.rows);
    QVERIFY(m_proxy->roundTrips() > 0);
    QCOMPARE(switched.size(), 2);
    QCOMPARE(m_said.size(), 1);
}

void TstKatalogPrzelaczany::noSnapshotLeavesTheServersError()
{
    m_path = m_dir.filePath(QStringLiteral("none.sqlite"));
    m_db->open();
    m_proxy.reset();
    QVERIFY_THROWS_EXCEPTION(KorvaloError, m_katalog->grupy());
    QVERIFY(!m_katalog->zDysku());
    QVERIFY(m_said.isEmpty());
    QVERIFY(!m_katalog->przejdzNaDysk());
}

void TstKatalogPrzelaczany::unusableSnapshotIsSaidAndKept_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the real snapshot cut in half
    QTest::newRow("not a catalogue") << QByteArray("just some text, not a database");
    QTest::newRow("cut short") << QByteArray();
}

void TstKatalogPrzelaczany::unusableSnapshotIsSaidAndKept()
{
    QFETCH(QByteArray, content);
    const QString bad = m_dir.filePath(QStringLiteral("bad.sqlite"));
    QFile::remove(bad);
    if (content.isEmpty()) {
        QFile good(m_snapshot);
        QVERIFY(good.open(QIODevice::ReadOnly));
        content = good.read(good.size() / 2);
    }
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    m_path = bad;

    QVERIFY(!m_katalog->przejdzNaDysk());
    QCOMPARE(m_said.size(), 1);
    QVERIFY2(m_said.first().contains(QDir::toNativeSeparators(bad)), qPrintable(m_said.first()));
    // Said once, not at every request; the file stays as it was.
    QVERIFY(!m_katalog->migawka());
    QCOMPARE(m_said.size(), 1);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void TstKatalogPrzelaczany::workingWithoutAConnectionAsksNoServer()
{
    QVERIFY(m_katalog->ustawBezPolaczenia(true));
    QVERIFY(m_katalog->zDysku());
    QVERIFY(!m_katalog->grupy().rows.isEmpty());
    QCOMPARE(m_proxy->connections(), 0);
    QVERIFY(m_said.isEmpty());
    // Back: the server is asked again.
    QVERIFY(m_katalog->ustawBezPolaczenia(false));
    m_db->open();
    m_katalog->wrocNaSerwer();
    QVERIFY(!m_katalog->grupy().rows.isEmpty());
    QVERIFY(!m_katalog->zDysku());
    QVERIFY(m_proxy->connections() > 0);
}

// Working offline is one state: a connection opened anew (as connecting from
// the Options does) ends it for the pictures as for the catalogue.
void TstKatalogPrzelaczany::connectingAgainEndsWorkingOfflineForPicturesToo()
{
    TestHttpServer http;
    TestHttpServer::Route picture;
    picture.contentType = "image/jpeg";
    picture.body = testJpeg();
    http.route("/offline.jpg", picture);
    HttpClient client;
    const QString adres = http.base() + QStringLiteral("/offline.jpg");

    QVERIFY(m_katalog->ustawBezPolaczenia(true));
    QCOMPARE(pobierzObrazek(&client, adres, m_katalog->pracaBezPolaczenia()), std::nullopt);
    QVERIFY(http.requests.isEmpty());

    m_db->open();
    m_katalog->wrocNaSerwer();
    QVERIFY(!m_katalog->bezPolaczenia());
    QCOMPARE(pobierzObrazek(&client, adres, m_katalog->pracaBezPolaczenia()),
             std::optional<QByteArray>(picture.body));
    QCOMPARE(http.requests.size(), 1);
}

QTEST_MAIN(TstKatalogPrzelaczany)
#include "tst_katalogprzelaczany.moc"
