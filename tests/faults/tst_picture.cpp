/*
 * Runs the main window's picture loading against a local HTTP server that has one path per kind of
 * fault. Before each data row init() builds the server, its routes, the settings, the box recorder
 * and the windows, in that order, and cleanup() takes them down the other way round. The test asks
 * for a good picture, then for the row's address, then for the good one again. It judges the
 * middle request by the error box, the label, the kept address and the server's list of requests.
 */
#include <QtTest>

#include "app/windows.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/common/errordisplay.h"

#include <QLabel>
#include <memory>

// The machine picture from a web server that misbehaves. A failed request is
// silent, a body that cannot be decoded is reported; either way the card
// shows no picture and keeps no address, and the next picture comes as usual.
class TstPictureFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void faultLeavesNoPictureAndTheNextOneShows_data();
    void faultLeavesNoPictureAndTheNextOneShows();

private:
    Glowne *win() { return glowne(); }
    // Pointers, so that each data row starts with new objects and cleanup() decides the order in
    // which they go.
    std::unique_ptr<TestHttpServer> m_http;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstPictureFaults::init()
{
    REQUIRE_TEST_DB();
    m_http = std::make_unique<TestHttpServer>();
    // Registers one answer. /brak.jpg is deliberately not among them: the 404 row asks for a path
    // without a route. The redirect target is built from the server's own base address, so m_http
    // must exist first.
    auto route = [this](const QByteArray &path, int status, const QByteArray &body,
                        TestHttpServer::Mode mode = TestHttpServer::Mode::Normal, int delayMs = 0) {
        TestHttpServer::Route r;
        r.status = status;
        r.contentType = "image/jpeg";
        r.body = body;
        r.mode = mode;
        r.delayMs = delayMs;
        if (status == 302)
            r.headers << qMakePair(QByteArray("Location"), m_http->base().toLatin1() + "/ok.jpg");
        m_http->route(path, r);
    };
    const QByteArray jpeg = testJpeg(200, 150);
    route("/ok.jpg", 200, jpeg);
    route("/moved.jpg", 302, {});
    route("/page.jpg", 200, "<html><body>Nie znaleziono</body></html>");
    route("/empty.jpg", 200, {});
    // Half an image sent in the normal way; /cut.jpg is the opposite case, a whole image whose
    // transfer breaks off. The rows expect the first to be shown and the second to be dropped in
    // silence.
    route("/half-file.jpg", 200, jpeg.left(jpeg.size() / 2));
    route("/head-only.jpg", 200, jpeg.left(20));
    route("/cut.jpg", 200, jpeg, TestHttpServer::Mode::Truncated);
    // The JPEG in front is whole, so it is the size, just over 20 MiB, that has to stop this one.
    route("/huge.jpg", 200, jpeg + QByteArray(20 * 1024 * 1024, '\0'));
    route("/silent.jpg", 200, jpeg, TestHttpServer::Mode::Silent);
    route("/stalled.jpg", 200, jpeg.left(600), TestHttpServer::Mode::Stalled);
    // These bytes are no image: if they reached the decoder the failure would be reported. The row
    // expects silence, so the deadline has to end the request first.
    route("/drip.jpg", 200, QByteArray(100000, 'x'), TestHttpServer::Mode::Drip, 100);
    route("/not-http.jpg", 200, "SSH-2.0-nothing here\r\n\r\n", TestHttpServer::Mode::NotHttp);
    // A small file whose frame header claims 65 000 x 65 000 pixels.
    QByteArray bomba = jpeg;
    // After the FF C0 marker come two bytes of length and one of precision, then the height at +5
    // and +6 and the width at +7 and +8, high byte first. 0xFDE8 is 65000.
    const qsizetype sof = bomba.indexOf("\xff\xc0");
    QVERIFY(sof > 0);
    bomba[sof + 5] = bomba[sof + 7] = char(0xfd);
    bomba[sof + 6] = bomba[sof + 8] = char(0xe8);
    route("/bomb.jpg", 200, bomba);

    m_settings = std::make_unique<TestSettings>();
    // Kept short because the silent, stalled and dripping routes end only when the client gives
    // up.
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("1"));
    m_settings->apply();
    // Recording starts before the windows exist, so a box raised while they are created also
    // counts against the row.
    m_boxes = std::make_unique<BoxRecorder>();
    utworzOkna(false);
}

void TstPictureFaults::cleanup()
{
    // The windows go first, while the server and settings they were created with still exist.
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
    m_http.reset();
}

void TstPictureFaults::faultLeavesNoPictureAndTheNextOneShows_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("shown");
    QTest::newRow("connection refused") << "refused"
                                        << "/ok.jpg" << false << false;
    QTest::newRow("404") << "test"
                         << "/brak.jpg" << false << false;
    // The target is /ok.jpg, a good picture, so following the redirect would show it and fail the
    // row.
    QTest::newRow("302 not followed") << "test"
                                      << "/moved.jpg" << false << false;
    QTest::newRow("HTML page with 200") << "test"
                                        << "/page.jpg" << true << false;
    QTest::newRow("empty body") << "test"
                                << "/empty.jpg" << true << false;
    QTest::newRow("JPEG cut in half") << "test"
                                      << "/half-file.jpg" << false << true;
    QTest::newRow("JPEG cut to its header") << "test"
                                            << "/head-only.jpg" << true << false;
    QTest::newRow("claims 65 000 x 65 000 pixels") << "test"
                                                   << "/bomb.jpg" << true << false;
    QTest::newRow("connection closed mid-body") << "test"
                                                << "/cut.jpg" << false << false;
    QTest::newRow("over the size limit") << "test"
                                         << "/huge.jpg" << false << false;
    QTest::newRow("never answers") << "test"
                                   << "/silent.jpg" << false << false;
    QTest::newRow("stops mid-body") << "test"
                                    << "/stalled.jpg" << false << false;
    QTest::newRow("trickles past the deadline") << "test"
                                                << "/drip.jpg" << false << false;
    QTest::newRow("not HTTP") << "test"
                              << "/not-http.jpg" << false << false;
}

void TstPictureFaults::faultLeavesNoPictureAndTheNextOneShows()
{
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(bool, reported);
    QFETCH(bool, shown);

    QString base = m_http->base();
    if (server == QLatin1String("refused")) {
        // Listening on port 0 picks a free port. The server closes at the end of this block, so
        // nothing listens on that port when the picture is asked for.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    }

    // A picture is on the card before the failing one.
    QVERIFY(ErrorDisplay::guarded([this] { win()->PokazObrazek(m_http->base() + "/ok.jpg"); }));
    QVERIFY(!win()->Image1->isHidden());
    // With the label emptied by hand, a picture seen after the next request must come from that
    // request. The address is left alone, so finding it empty later shows that the failed request
    // dropped it.
    win()->Image1->hide();
    win()->Image1->clear();

    const bool ran = ErrorDisplay::guarded([&] { win()->PokazObrazek(base + path); });
    QCOMPARE(!ran, reported);
    QCOMPARE(m_boxes->boxes.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    // What the decoder can read of a damaged JPEG is shown, as image viewers do.
    QCOMPARE(!win()->Image1->isHidden(), shown);
    QCOMPARE(win()->adresObrazka(), shown ? base + path : QString());
    // Asked for once and never redirected.
    if (server == QLatin1String("test"))
        QCOMPARE(m_http->requestPaths.last(), path.toLatin1());

    // Forgets the box of a reported row, so that the last check speaks of the next picture alone.
    m_boxes->clear();
    const QString next = m_http->base() + QStringLiteral("/ok.jpg");
    QVERIFY(ErrorDisplay::guarded([&] { win()->PokazObrazek(next); }));
    QVERIFY(!win()->Image1->isHidden());
    QCOMPARE(win()->adresObrazka(), next);
    QVERIFY(m_boxes->boxes.isEmpty());
}

QTEST_MAIN(TstPictureFaults)
#include "tst_picture.moc"
