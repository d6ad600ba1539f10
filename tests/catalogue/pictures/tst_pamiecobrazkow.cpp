/*
 * Runs picture fetches through the disk cache against a local HTTP server whose answers each test
 * scripts, and checks three things: the bytes returned, the request headers the server saw, and
 * what is left on disk. Most tests fetch once to fill the cache, then change or close the server,
 * or spoil the file, and fetch again. Two tests drive PamiecObrazkow directly on a temporary
 * folder to watch its size limit. init() gives every row fresh settings, an empty default folder
 * and the online state.
 */
#include <QtTest>

#include "catalogue/bezpolaczenia.h"
#include "catalogue/pictures/obrazek.h"
#include "catalogue/pictures/pamiecobrazkow.h"
#include "harness/harness.h"

#include "base/httpget.h"
#include <QDir>
#include <QFile>

// Pictures kept on disk: asked again only with their validators (a 304 shows
// the kept file), shown when the server gives no answer, dropped when it says
// they are gone, and held under the size limit least recently used first.
class TstPamiecObrazkow : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data row, not just once per test, so a picture kept by an earlier row can
    // never answer for a later one.
    void init();
    void cleanup();
    void keptPictureIsAskedOnlyWhetherItChanged_data();
    void keptPictureIsAskedOnlyWhetherItChanged();
    void whenTheServerFails_data();
    void whenTheServerFails();
    void workingOfflineAsksNoServer();
    void onlyPicturesAreKept();
    void sizeBeforeFetching();
    void damagedFileIsNeverShown_data();
    void damagedFileIsNeverShown();
    void leastRecentlyUsedGoFirst();
    void programsSharingTheFolderKeepItWithinTheLimit();
    void limitFromSettings_data();
    void limitFromSettings();

private:
    // The offline switch handed to each fetch. Tests that turn it on leave it to cleanup() to turn
    // it off.
    BezPolaczenia m_bez;
    // Settings of the current row, made in init(). Values given to set() take part after apply().
    std::unique_ptr<TestSettings> m_settings;
};

namespace
{
TestHttpServer::Route picture(const QByteArray &body, const QByteArray &etag,
                              const QByteArray &lastModified)
{
    TestHttpServer::Route r;
    r.contentType = "image/jpeg";
    r.body = body;
    // An empty validator leaves its header out altogether, so a row can offer an ETag alone, a
    // date alone, or both.
    if (!etag.isEmpty())
        r.headers << qMakePair(QByteArray("ETag"), etag);
    if (!lastModified.isEmpty())
        r.headers << qMakePair(QByteArray("Last-Modified"), lastModified);
    return r;
}

TestHttpServer::Route status(int code)
{
    TestHttpServer::Route r;
    r.status = code;
    r.contentType = "text/html";
    r.body = "<html>error</html>";
    return r;
}

QString fileOf(const QString &adres)
{
    // Repeats the cache's own naming, the SHA-1 of the UTF-8 address in hex, and must change with
    // it. A test that expects no file would pass with a wrong name too; limitFromSettings() guards
    // against that by also expecting a file under this name when the limit is above 0.
    const QByteArray hash = QCryptographicHash::hash(adres.toUtf8(), QCryptographicHash::Sha1);
    return QDir(PamiecObrazkow::domyslnyFolder())
        .filePath(QString::fromLatin1(hash.toHex()) + QStringLiteral(".obr"));
}

// The same bytes as a JPEG of another colour: a changed picture.
QByteArray otherJpeg()
{
    // Has to differ from testJpeg() as the tests call it: comparing the two is how they tell a new
    // picture from the kept one.
    return testJpeg(41, 30);
}
} // namespace

void TstPamiecObrazkow::init()
{
    m_settings = std::make_unique<TestSettings>();
    QDir(PamiecObrazkow::domyslnyFolder()).removeRecursively();
    m_bez.ustaw(false);
}

void TstPamiecObrazkow::cleanup()
{
    m_bez.ustaw(false);
    // Destroyed here and not by the next assignment in init(), which would build the new settings
    // while the old ones were still alive.
    m_settings.reset();
}

void TstPamiecObrazkow::keptPictureIsAskedOnlyWhetherItChanged_data()
{
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<QByteArray>("lastModified");
    QTest::newRow("ETag") << QByteArray("\"v1\"") << QByteArray();
    QTest::newRow("Last-Modified") << QByteArray() << QByteArray("Mon, 07 Dec 2026 10:00:00 GMT");
    QTest::newRow("both") << QByteArray("W/\"v1\"") << QByteArray("Mon, 07 Dec 2026 10:00:00 GMT");
}

void TstPamiecObrazkow::keptPictureIsAskedOnlyWhetherItChanged()
{
    QFETCH(QByteArray, etag);
    QFETCH(QByteArray, lastModified);
    const QByteArray first = testJpeg();
    const QByteArray changed = otherJpeg();
    bool isChanged = false;
    int downloads = 0;
    TestHttpServer http;
    // A server that honours both validators of the version it now has.
    http.respond("/p.jpg", [&](const QByteArray &head) {
        const QByteArray tag = isChanged ? QByteArray("\"v2\"") : etag;
        const QByteArray date =
            isChanged ? QByteArray("Tue, 08 Dec 2026 10:00:00 GMT") : lastModified;
        const QByteArray ifNone = requestHeader(head, "If-None-Match");
        const QByteArray ifSince = requestHeader(head, "If-Modified-Since");
        // If-None-Match decides when it is sent; the date counts just without it. The checks for
        // empty matter in the Last-Modified row: its tag is empty, and so is the header of the
        // first request, so a bare comparison would answer 304 before anything was kept.
        if ((!ifNone.isEmpty() && ifNone == tag) ||
            (ifNone.isEmpty() && !ifSince.isEmpty() && ifSince == date)) {
            // The 304 is given no picture and no validators, so the bytes the caller gets can come
            // from the kept file alone.
            TestHttpServer::Route r;
            r.status = 304;
            return r;
        }
        ++downloads;
        return picture(isChanged ? changed : first, tag, date);
    });
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");

    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(first));
    QCOMPARE(requestHeader(http.requests.last(), "If-None-Match"), QByteArray());
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(first));
    QCOMPARE(requestHeader(http.requests.last(), "If-None-Match"), etag);
    QCOMPARE(requestHeader(http.requests.last(), "If-Modified-Since"), lastModified);
    QCOMPARE(downloads, 1);

    // Changed on the server: the new picture shows and is the one kept from now on.
    isChanged = true;
    // The request still carries the old validators, which no longer match "v2" and the new date,
    // so the server sends the picture and downloads becomes 2. The fetch after it must send "v2"
    // and get a 304, leaving the count at 2.
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(changed));
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(changed));
    QCOMPARE(requestHeader(http.requests.last(), "If-None-Match"), QByteArray("\"v2\""));
    QCOMPARE(downloads, 2);
}

void TstPamiecObrazkow::whenTheServerFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("keptAfter");
    QTest::newRow("no server") << "closed" << true << true;
    QTest::newRow("no answer in time") << "silent" << true << true;
    QTest::newRow("cut midway") << "truncated" << true << true;
    QTest::newRow("gone (404)") << "404" << false << false;
    QTest::newRow("gone (410)") << "410" << false << false;
    // The one row where showing and keeping part ways: a 500 is an answer, so the kept picture is
    // not shown in its place, but it says nothing about the picture being gone, so the file stays.
    QTest::newRow("server error") << "500" << false << true;
}

void TstPamiecObrazkow::whenTheServerFails()
{
    QFETCH(QString, failure);
    QFETCH(bool, shown);
    QFETCH(bool, keptAfter);
    // Keeps the wait short in the row where the server takes the request and never answers.
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("1"));
    m_settings->apply();
    const QByteArray jpeg = testJpeg();
    TestHttpServer http;
    http.route("/p.jpg", picture(jpeg, "\"v1\"", QByteArray()));
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");
    QVERIFY(pobierzObrazek(&manager, adres, &m_bez));

    if (failure == QLatin1String("closed")) {
        http.close();
    } else if (failure == QLatin1String("silent") || failure == QLatin1String("truncated")) {
        // The failing answer carries another picture and another tag, so bytes leaking out of it
        // would not pass for the kept ones in the comparison below.
        TestHttpServer::Route r = picture(otherJpeg(), "\"v2\"", QByteArray());
        r.mode = failure == QLatin1String("silent") ? TestHttpServer::Mode::Silent
                                                    : TestHttpServer::Mode::Truncated;
        http.route("/p.jpg", r);
    } else {
        http.route("/p.jpg", status(failure.toInt()));
    }
    const std::optional<QByteArray> got = pobierzObrazek(&manager, adres, &m_bez);
    QCOMPARE(got.has_value(), shown);
    if (shown)
        QCOMPARE(*got, jpeg);
    // Asks the cache itself, without a fetch, since the value returned above cannot show whether
    // the file was dropped.
    QCOMPARE(pamiecObrazkow().znajdz(adres).has_value(), keptAfter);
}

void TstPamiecObrazkow::workingOfflineAsksNoServer()
{
    const QByteArray jpeg = testJpeg();
    TestHttpServer http;
    http.route("/p.jpg", picture(jpeg, "\"v1\"", QByteArray()));
    HttpClient manager;
    const QString kept = http.base() + QStringLiteral("/p.jpg");
    QVERIFY(pobierzObrazek(&manager, kept, &m_bez));
    const qsizetype asked = http.requests.size();

    // From here the request count must stand still for both addresses: the kept picture comes from
    // disk, the other one gives nothing.
    m_bez.ustaw(true);
    QCOMPARE(pobierzObrazek(&manager, kept, &m_bez), std::optional<QByteArray>(jpeg));
    QCOMPARE(pobierzObrazek(&manager, http.base() + QStringLiteral("/other.jpg"), &m_bez),
             std::nullopt);
    QCOMPARE(http.requests.size(), asked);
}

void TstPamiecObrazkow::onlyPicturesAreKept()
{
    // An error page sent as a success reaches the card (which reports it) but is not kept.
    TestHttpServer http;
    // picture() labels this page image/jpeg, so the content type alone must not be what gets a
    // body kept.
    TestHttpServer::Route page = picture("<html>maintenance</html>", "\"p\"", QByteArray());
    http.route("/p.jpg", page);
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(page.body));
    QVERIFY(!QFile::exists(fileOf(adres)));
    // With the server gone, a kept copy would be shown as in whenTheServerFails(); getting nothing
    // confirms that none exists.
    http.close();
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::nullopt);
}

void TstPamiecObrazkow::sizeBeforeFetching()
{
    const QByteArray jpeg = testJpeg();
    TestHttpServer http;
    http.route("/p.jpg", picture(jpeg, "\"v1\"", QByteArray()));
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");
    // The size comes from a HEAD request, so asking for it transfers no picture. The answers are
    // told apart as bytes to download, 0 when the picture is already kept, and -1 when the size
    // cannot be learnt.
    QCOMPARE(rozmiarDoPobrania(&manager, adres, &m_bez), qint64(jpeg.size()));
    QVERIFY(http.requests.last().startsWith("HEAD /p.jpg "));
    QCOMPARE(rozmiarDoPobrania(&manager, http.base() + QStringLiteral("/none.jpg"), &m_bez),
             qint64(-1));
    // Kept: only a question whether it changed is left, nothing to download.
    QVERIFY(pobierzObrazek(&manager, adres, &m_bez));
    const qsizetype asked = http.requests.size();
    QCOMPARE(rozmiarDoPobrania(&manager, adres, &m_bez), qint64(0));
    QCOMPARE(http.requests.size(), asked);
    http.close();
    QCOMPARE(rozmiarDoPobrania(&manager, http.base() + QStringLiteral("/other.jpg"), &m_bez),
             qint64(-1));
}

void TstPamiecObrazkow::damagedFileIsNeverShown_data()
{
    // Negative values other than -1 count bytes taken off the end: -10 turns a file of 900 bytes
    // into one of 890, while 60 leaves the first 60 bytes.
    QTest::addColumn<int>("keep"); // bytes of the kept file left; -1: other bytes
    QTest::newRow("cut short") << -10;
    QTest::newRow("head only") << 60;
    QTest::newRow("not ours") << -1;
}

void TstPamiecObrazkow::damagedFileIsNeverShown()
{
    QFETCH(int, keep);
    const QByteArray jpeg = testJpeg();
    TestHttpServer http;
    http.route("/p.jpg", picture(jpeg, "\"v1\"", QByteArray()));
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");
    QVERIFY(pobierzObrazek(&manager, adres, &m_bez));

    QFile f(fileOf(adres));
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (keep == -1) {
        f.resize(0);
        f.write(QByteArray(500, 'x'));
    } else {
        f.resize(keep < 0 ? f.size() + keep : keep);
    }
    // Closing writes out what QFile still buffers, so the fetch below meets the damaged content.
    f.close();

    // Not shown from the damaged file, not asked for with its validators; kept anew.
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(jpeg));
    QCOMPARE(requestHeader(http.requests.last(), "If-None-Match"), QByteArray());
    http.close();
    // The server is closed, so this picture can only come from a file written again by the fetch
    // before.
    QCOMPARE(pobierzObrazek(&manager, adres, &m_bez), std::optional<QByteArray>(jpeg));
}

void TstPamiecObrazkow::leastRecentlyUsedGoFirst()
{
    QTemporaryDir dir;
    const QByteArray body(1000, 'j');
    // These bodies are no JPEG, yet zapisz() takes them: the test of what is a picture lies
    // outside it.
    const auto wpis = [&body] { return PamiecObrazkow::Wpis{body, "\"e\"", QByteArray()}; };
    {
        // Room for two pictures of 1000 bytes and their heads, not three.
        PamiecObrazkow pamiec(dir.path(), 2500);
        QVERIFY(pamiec.zapisz(QStringLiteral("http://h/a"), wpis()));
        QVERIFY(pamiec.zapisz(QStringLiteral("http://h/b"), wpis()));
        // A lookup counts as use. It puts a ahead of b, so saving c drops b although a was written
        // first.
        QVERIFY(pamiec.znajdz(QStringLiteral("http://h/a")));
        QVERIFY(pamiec.zapisz(QStringLiteral("http://h/c"), wpis()));
        QVERIFY(!pamiec.znajdz(QStringLiteral("http://h/b")));
        QVERIFY(pamiec.znajdz(QStringLiteral("http://h/c")));
        QVERIFY(pamiec.rozmiar() <= 2500);
        // A picture larger than the whole limit is not kept, and drops nothing.
        QVERIFY(!pamiec.zapisz(QStringLiteral("http://h/big"), {QByteArray(3000, 'j'), {}, {}}));
        // Also a use, and later than the one of c above; this order is what makes c the first to
        // go after the reopening below. Moving the lookups changes the expected result.
        QVERIFY(pamiec.znajdz(QStringLiteral("http://h/a")));
    }
    // The order of use outlives the run: c is now the least recently used.
    PamiecObrazkow pamiec(dir.path(), 2500);
    QVERIFY(pamiec.zapisz(QStringLiteral("http://h/d"), wpis()));
    QVERIFY(!pamiec.znajdz(QStringLiteral("http://h/c")));
    QVERIFY(pamiec.znajdz(QStringLiteral("http://h/a")));
    QVERIFY(pamiec.znajdz(QStringLiteral("http://h/d")));
    // Hidden files are counted as well, so the two pictures a and d must be all there is, with no
    // helper file left beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TstPamiecObrazkow::programsSharingTheFolderKeepItWithinTheLimit()
{
    // Four programs on one folder, each listing it before the others write:
    // each counts what is in the folder, not only what it wrote itself.
    QTemporaryDir dir;
    const PamiecObrazkow::Wpis wpis{QByteArray(1000, 'j'), "\"e\"", QByteArray()};
    std::vector<std::unique_ptr<PamiecObrazkow>> programs;
    for (int i = 0; i < 4; ++i) {
        programs.push_back(std::make_unique<PamiecObrazkow>(dir.path(), 2500));
        // Asking for the size makes each instance take stock while the folder is empty. If it then
        // counted its own writes alone, it would keep two pictures and the four together eight,
        // over 8000 bytes against a limit of 2500.
        QCOMPARE(programs.back()->rozmiar(), qint64(0));
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            QVERIFY(programs[size_t(i)]->zapisz(QStringLiteral("http://h/%1-%2").arg(i).arg(round),
                                                wpis));
            // Measured from the files themselves after each of the 12 writes, because an
            // instance's own rozmiar() is the very number in doubt.
            qint64 inFolder = 0;
            const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files);
            for (const QFileInfo &fi : files)
                inFolder += fi.size();
            QVERIFY2(inFolder <= 2500, qPrintable(QString::number(inFolder)));
            // The one just written is always kept.
            QVERIFY(
                programs[size_t(i)]->znajdz(QStringLiteral("http://h/%1-%2").arg(i).arg(round)));
        }
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TstPamiecObrazkow::limitFromSettings_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("bytes");
    // A null QString means the key is not written at all, which is different from writing "0": the
    // first gives the default of 500 MB, the second turns keeping off.
    QTest::newRow("not set") << QString() << qint64(500) * 1024 * 1024;
    QTest::newRow("20 MB") << "20" << qint64(20) * 1024 * 1024;
    QTest::newRow("0 keeps nothing") << "0" << qint64(0);
    QTest::newRow("negative keeps nothing") << "-3" << qint64(0);
}

void TstPamiecObrazkow::limitFromSettings()
{
    QFETCH(QString, value);
    QFETCH(qint64, bytes);
    if (!value.isNull())
        m_settings->set(QStringLiteral("web/picture_cache_mb"), value);
    m_settings->apply();
    QCOMPARE(PamiecObrazkow::limitZUstawien(), bytes);
    // The shared cache may already have been used by an earlier row, so its limit has to follow
    // the settings just applied.
    QCOMPARE(pamiecObrazkow().limit(), bytes);

    TestHttpServer http;
    http.route("/p.jpg", picture(testJpeg(), "\"v1\"", QByteArray()));
    HttpClient manager;
    const QString adres = http.base() + QStringLiteral("/p.jpg");
    // The picture is returned whatever the limit; with a limit of 0 it merely leaves no file.
    QVERIFY(pobierzObrazek(&manager, adres, &m_bez));
    QCOMPARE(QFile::exists(fileOf(adres)), bytes > 0);
}

QTEST_MAIN(TstPamiecObrazkow)
#include "tst_pamiecobrazkow.moc"
