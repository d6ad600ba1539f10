/*
 * Clicks through the update check window while a TestHttpServer on the loopback plays the web
 * site, then reads the labels, the verdict's colour and the visibility of Button2. okno() hands
 * each test a window pointed at that server and at a temporary folder, so init() has to make the
 * folder and the settings first. BoxRecorder collects message boxes, which lets a click that ends
 * in an error return to the test. The tests cover a newer, an equal and an absent version, failed
 * downloads, the download link and the ways to close the window.
 */
#include <QtTest>

#include "harness/harness.h"
#include "harness/modal.h"
#include "logic/update/updatepage.h"
#include "windows/update/AktualU.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

// The update check window against a loopback web server.
class TstAktualF : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by name through the meta-object system, so it must stay a slot
    // taking one QUrl. The compiler does not check the name given to setUrlHandler().
    void otwarto(const QUrl &url) { adresy << url; }

private slots:
    void init();
    void cleanup();
    void checkShowsNewerThenCurrentAndKeepsTheButton();
    void pageWithoutOurLineChangesOnlyTheInstalledColumn();
    void failedDownload_data();
    void failedDownload();
    void downloadButtonOpensTheDownloadPage();
    void onlyTheCloseBoxCloses();

private:
    TAktualF *okno(TestHttpServer &server);
    // Hidden files are listed too, so a leftover whose name starts with a dot also counts.
    QStringList plikiTymczasowe() const { return m_tmp->entryList(QDir::Files | QDir::Hidden); }

    QList<QUrl> adresy;
    std::unique_ptr<TestSettings> m_settings;
    // Owns the folder on disk and deletes it when replaced or destroyed; m_tmp is just a path to
    // the same folder.
    std::unique_ptr<QTemporaryDir> m_tmpDir;
    std::unique_ptr<QDir> m_tmp;
    std::unique_ptr<TAktualF> m_okno;
};

namespace
{
// Path and query together form the route key, so this must equal what adresStronyProduktu() makes
// the window request.
const QByteArray sciezka = "/index.php?id=Programy&id1=Korvalo";

TestHttpServer::Route strona(const QByteArray &body)
{
    TestHttpServer::Route r;
    r.contentType = "text/html";
    r.body = body;
    return r;
}

QColor tlo(const QLabel *l)
{
    // Reads the palette, not painted pixels, so the window need not be shown.
    return l->palette().color(QPalette::Window);
}

int wolnyPort()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. Once the socket is gone nothing listens there, and
    // a connection is refused.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort(); // closed again when s goes
}
} // namespace

void TstAktualF::init()
{
    m_settings = std::make_unique<TestSettings>();
    // Keeps the wait short in the row where the server never answers.
    m_settings->set(QStringLiteral("web/update_timeout"), QStringLiteral("1"));
    m_settings->apply();
    m_tmpDir = std::make_unique<QTemporaryDir>();
    m_tmp = std::make_unique<QDir>(m_tmpDir->path());
    // One test object serves all the test functions, so addresses from an earlier one would still
    // be here.
    adresy.clear();
}

void TstAktualF::cleanup()
{
    // The window goes first, while the settings it was made under still exist.
    m_okno.reset();
    m_settings.reset();
}

// The fixture keeps ownership: the pointer is valid until cleanup() or the next call of okno().
TAktualF *TstAktualF::okno(TestHttpServer &server)
{
    m_okno = std::make_unique<TAktualF>();
    m_okno->AdresURL = adresStronyProduktu(server.base());
    m_okno->PlikTmp = m_tmp->filePath(QStringLiteral("strona-XXXXXX.tmp"));
    m_okno->NazwaProgramu = QStringLiteral("Korvalo4");
    // Comma and day-first date differ on purpose from the page's forms: 1,12 has to compare equal
    // to 1.12 and lower than 1.13.
    m_okno->WersjaProgramu = QStringLiteral("1,12");
    m_okno->DataProgramu = QStringLiteral("05.10.2021");
    return m_okno.get();
}

void TstAktualF::checkShowsNewerThenCurrentAndKeepsTheButton()
{
    TestHttpServer server;
    // A UTF-8 page with a byte-order mark and Windows line ends.
    server.route(sciezka, strona("\xEF\xBB\xBF<html>\r\n"
                                 "[1.13][2021-11-20][Korvalo4][Zażółć poprawki]\r\n"
                                 "</html>\r\n"));
    TAktualF *w = okno(server);
    BoxRecorder boxes;

    w->Button1->click();
    QVERIFY(boxes.boxes.isEmpty());
    // Exactly one request per check, with the query string intact.
    QCOMPARE(server.requestPaths, QList<QByteArray>{sciezka});
    QCOMPARE(w->StaticText2->text(), QStringLiteral("Korvalo4"));
    QCOMPARE(w->StaticText4->text(), QStringLiteral("1,12"));
    QCOMPARE(w->StaticText7->text(), QStringLiteral("05.10.2021"));
    QCOMPARE(w->StaticText5->text(), QStringLiteral("1.13"));
    QCOMPARE(w->StaticText8->text(), QStringLiteral("2021-11-20"));
    QCOMPARE(w->StaticText10->text(), QStringLiteral("Zażółć poprawki"));
    QCOMPARE(w->StaticText13->text(), QStringLiteral("Istnieje nowsza wersja programu"));
    QCOMPARE(tlo(w->StaticText13), QColor(255, 0, 0));
    QVERIFY(!w->Button2->isHidden());
    QCOMPARE(plikiTymczasowe(), QStringList{});

    // A later check that finds the program current turns green; the button stays.
    server.route(sciezka, strona("<html>\n[1.12][2021-10-05][Korvalo4][]\n"));
    w->Button1->click();
    QCOMPARE(w->StaticText13->text(), QStringLiteral("Program jest aktualny"));
    QCOMPARE(tlo(w->StaticText13), QColor(0, 128, 0));
    // The empty last bracket has to clear the remark left by the first check.
    QCOMPARE(w->StaticText10->text(), QString());
    QVERIFY(!w->Button2->isHidden());
    QCOMPARE(plikiTymczasowe(), QStringList{});
}

void TstAktualF::pageWithoutOurLineChangesOnlyTheInstalledColumn()
{
    TestHttpServer server;
    // The first line would match by name and is newer than 1,12, but it is skipped; the second
    // names another program. So no line applies.
    server.route(sciezka, strona("[1.13][d][Korvalo4][first line is never read]\n"
                                 "[2.0][d][Tarnix7][u]\n"));
    TAktualF *w = okno(server);
    BoxRecorder boxes;
    // Taken before the click because the starting colour comes from the style, not from a
    // constant.
    const QColor przed = tlo(w->StaticText13);

    w->Button1->click();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(w->StaticText2->text(), QStringLiteral("Korvalo4"));
    QCOMPARE(w->StaticText5->text(), QStringLiteral("0"));
    QCOMPARE(w->StaticText10->text(), QStringLiteral("."));
    QCOMPARE(w->StaticText13->text(), QStringLiteral("Proszę czekać ..."));
    QCOMPARE(tlo(w->StaticText13), przed);
    QVERIFY(w->Button2->isHidden());
}

void TstAktualF::failedDownload_data()
{
    // failedDownload() matches these strings. A row it does not know would download a good page
    // and fail on the missing box.
    QTest::addColumn<QString>("failure");
    QTest::newRow("not found") << "404";
    QTest::newRow("redirect") << "302";
    QTest::newRow("connection refused") << "refused";
    QTest::newRow("server never answers") << "silent";
    QTest::newRow("truncated body") << "truncated";
    QTest::newRow("temporary folder missing") << "nofolder";
}

void TstAktualF::failedDownload()
{
    QFETCH(QString, failure);
    TestHttpServer server;
    // The page itself is valid and announces 1.13, so a check that ignored the failure would show
    // a newer version.
    TestHttpServer::Route r = strona("<html>\n[1.13][d][Korvalo4][u]\n");
    if (failure == QLatin1String("404"))
        r.status = 404;
    if (failure == QLatin1String("302")) {
        r.status = 302;
        r.headers << qMakePair(QByteArray("Location"), QByteArray("/elsewhere"));
    }
    if (failure == QLatin1String("silent"))
        r.mode = TestHttpServer::Mode::Silent;
    if (failure == QLatin1String("truncated"))
        r.mode = TestHttpServer::Mode::Truncated;
    server.route(sciezka, r);
    TAktualF *w = okno(server);
    // Both overrides must follow okno(), which sets these fields itself.
    if (failure == QLatin1String("refused"))
        w->AdresURL = adresStronyProduktu(QStringLiteral("http://127.0.0.1:%1").arg(wolnyPort()));
    if (failure == QLatin1String("nofolder"))
        w->PlikTmp = m_tmp->filePath(QStringLiteral("brak/strona-XXXXXX.tmp"));
    BoxRecorder boxes;

    w->Button1->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Nie można sprawdzic aktualizacji"));
    QCOMPARE(w->StaticText13->text(), QStringLiteral("Proszę czekać ..."));
    // Even the installed version stays "0": that column is filled only after a download succeeds,
    // unlike on a page without our line.
    for (QLabel *l : {w->StaticText4, w->StaticText5, w->StaticText7, w->StaticText8})
        QCOMPARE(l->text(), QStringLiteral("0"));
    QCOMPARE(w->StaticText2->text(), QStringLiteral("Aktualizacje"));
    QCOMPARE(w->StaticText10->text(), QStringLiteral("."));
    QVERIFY(w->Button2->isHidden());
    QCOMPARE(plikiTymczasowe(), QStringList{});
}

void TstAktualF::downloadButtonOpensTheDownloadPage()
{
    TestHttpServer server;
    server.route(sciezka, strona("<html>\n[9.0][d][Korvalo4][u]\n"));
    TAktualF *w = okno(server);
    QCOMPARE(w->AdresURLftp, QStringLiteral("http://127.0.0.1:9/?id=Programy"));
    // Catches http addresses so that no browser starts; removed again right after the clicks.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "otwarto");
    // 9.0 against 1,12 brings Button2 out before it is pressed.
    w->Button1->click();
    w->Button2->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(adresy, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/?id=Programy"))});
}

void TstAktualF::onlyTheCloseBoxCloses()
{
    TestHttpServer server;
    TAktualF *w = okno(server);
    bool otwarte = false;
    // Arranged before exec(), which blocks until the window closes.
    gdyModalne(this, w, [&] {
        QTest::keyClick(w->Button1, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        // Stored and checked after exec(), because a failing QVERIFY here would leave the lambda
        // before close() and exec() would not return.
        otwarte = w->isVisible();
        w->close(); // the title bar's close box
    });
    w->exec();
    QVERIFY(otwarte);
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TstAktualF)
#include "tst_aktualf.moc"
