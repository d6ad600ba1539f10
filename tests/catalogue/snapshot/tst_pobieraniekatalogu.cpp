/*
 * Runs PobieranieKatalogu::pobierz() against a TestHttpServer whose answers are made faulty row by
 * row. init() puts an old catalogue at the target path and makes a new body; run() serves the
 * manifest, fills in the request and records progress, while each test sets up the route of the
 * file itself. Afterwards the tests look at the result's state and message, at the folder, and in
 * the successful case at the requests the server received. The folder must hold exactly one file:
 * the new catalogue after success, the old one after an error or a stop.
 */
#include <QtTest>

#include "catalogue/snapshot/pobieraniekatalogu.h"
#include "harness/filesizelimit.h"
#include "harness/harness.h"

#include "base/httpget.h"
#include <QCryptographicHash>
#include <QDir>

#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

// The published catalogue downloaded from a loopback web server: resumed after
// a broken transfer (206), started again when the server ignores the range,
// checked against its manifest, and written whole or not at all.
class TstPobieranieKatalogu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void arrivesWhole_data();
    void arrivesWhole();
    void refusedLeavesTheOldFile_data();
    void refusedLeavesTheOldFile();
    void abandonedLeavesTheOldFile();

private:
    PobieranieKatalogu::Wynik run(TestHttpServer &http, const QByteArray &manifest,
                                  std::function<QString(const QString &)> check = {},
                                  Wait::Indicator *indicator = nullptr);
    QStringList folderFiles() const;

    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the server holds and what a finished download must equal byte for byte.
    QByteArray m_body;
    // Bytes done at each report whose total is the size of m_body.
    QList<qint64> m_progress;
    // Called on each progress report when set, so that a test can act in the middle of a transfer.
    // It may refer to a test's locals, so init() clears it before the next test.
    std::function<void()> m_onProgress;
};

namespace
{
// A progress window's form of a wait: its own "Przerwij" stays usable and abandons it.
class StopButton : public Wait::Indicator
{
public:
    explicit StopButton(QPushButton *button) : m_button(button) {}
    // Drops the previous connection first, because one indicator may serve several waits in turn
    // and a click must abandon only the current one.
    void begun(Wait::Loop &loop) override
    {
        QObject::disconnect(m_click);
        m_click = QObject::connect(m_button, &QPushButton::clicked, &loop, &Wait::Loop::abandon);
    }
    void shown(Wait::Loop &) override {}
    void ended(Wait::Loop &) override { QObject::disconnect(m_click); }
    // A click needs both the press and the release to reach the button; with either one held back,
    // clicked() is never emitted.
    bool passes(Wait::Loop &, QObject *watched, QEvent *event) override
    {
        return watched == m_button && (event->type() == QEvent::MouseButtonPress ||
                                       event->type() == QEvent::MouseButtonRelease);
    }

private:
    QPushButton *m_button;
    QMetaObject::Connection m_click;
};

const QByteArray oldFile = "the old catalogue, in use";

// Describes body truthfully unless told otherwise: a negative size means the real one, an empty
// sha the real checksum. A test passes a wrong value to make the manifest disagree with the file.
QByteArray manifestFor(const QByteArray &body, int format = 1, qint64 size = -1,
                       QByteArray sha = {})
{
    if (sha.isEmpty())
        sha = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    return "{\"format\": " + QByteArray::number(format) +
           ", \"file\": \"katalog.sqlite\", \"size\": " +
           QByteArray::number(size < 0 ? body.size() : size) + ", \"sha256\": \"" + sha +
           "\", \"date\": \"2026-12-20T18:00:00Z\", \"database\": \"serwer:3306/korvalo3a\"}";
}

TestHttpServer::Route json(const QByteArray &body)
{
    TestHttpServer::Route r;
    r.contentType = "application/json";
    r.body = body;
    return r;
}

// The file from `from` on, as a 206 (or the whole of it as a 200).
TestHttpServer::Route part(const QByteArray &body, qint64 from, bool asRange = true)
{
    TestHttpServer::Route r;
    r.status = asRange ? 206 : 200;
    r.body = body.mid(from);
    // Whole and partial answers carry the same ETag, which a resumed request sends back to show
    // which file it began with.
    r.headers << qMakePair(QByteArray("ETag"), QByteArray("\"k1\""));
    if (asRange)
        r.headers << qMakePair(QByteArray("Content-Range"),
                               "bytes " + QByteArray::number(from) + '-' +
                                   QByteArray::number(body.size() - 1) + '/' +
                                   QByteArray::number(body.size()));
    return r;
}

// The first byte asked for, or -1 when the request has no byte range. From "bytes=153600-" it
// takes the digits between the sixth character and the dash, giving 153600.
qint64 rangeStart(const QByteArray &head)
{
    const QByteArray range = requestHeader(head, "Range");
    if (!range.startsWith("bytes="))
        return -1;
    return range.mid(6, range.indexOf('-') - 6).toLongLong();
}
} // namespace

// Runs before each data row, so every row starts with a fresh folder that holds only the old file.
void TstPobieranieKatalogu::init()
{
    m_settings = std::make_unique<TestSettings>();
    m_dir = std::make_unique<QTemporaryDir>();
    QFile old(m_dir->filePath(QStringLiteral("korvalo3a.sqlite")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(oldFile);
    old.close();
    m_body.resize(300 * 1024);
    // The fixed seed gives the same bytes on each run, and random content makes a part written at
    // the wrong offset show up in the comparison.
    QRandomGenerator rng(7);
    for (char &c : m_body)
        c = char(rng.bounded(256));
    m_progress.clear();
    m_onProgress = nullptr;
}

void TstPobieranieKatalogu::cleanup()
{
    m_dir.reset();
    m_settings.reset();
}

// Serves the manifest and downloads with it. The caller must have set up the route of the file
// beforehand. An indicator, when given, goes to the HTTP client, which lets a test interrupt the
// wait.
PobieranieKatalogu::Wynik TstPobieranieKatalogu::run(TestHttpServer &http,
                                                     const QByteArray &manifest,
                                                     std::function<QString(const QString &)> check,
                                                     Wait::Indicator *indicator)
{
    http.route("/k/katalog.sqlite.json", json(manifest));
    HttpClient manager(indicator);
    PobieranieKatalogu::Zadanie z;
    z.adresOpisu = QUrl(http.base() + QStringLiteral("/k/katalog.sqlite.json"));
    // The manifests made here say format 1 by default, so the row with format 2 is the one that is
    // too new.
    z.najnowszyFormat = 1;
    z.ciszaSekund = 2;
    z.cel = [this](const Manifest::Opis &) {
        return m_dir->filePath(QStringLiteral("korvalo3a.sqlite"));
    };
    z.postep = [this](qint64 done, qint64 all) {
        // Reports with another total are not recorded, but they still reach the hook below.
        if (all == m_body.size())
            m_progress << done;
        if (m_onProgress)
            m_onProgress();
    };
    // The check receives the path of the downloaded file and returns the text of a refusal. It is
    // left unset when the caller gives none.
    if (check)
        z.sprawdz = [check](const QString &file, const Manifest::Opis &) { return check(file); };
    return PobieranieKatalogu::pobierz(&manager, z);
}

// Hidden files are listed too, so a partial file left under a dotted name would be noticed.
QStringList TstPobieranieKatalogu::folderFiles() const
{
    return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
}

void TstPobieranieKatalogu::arrivesWhole_data()
{
    QTest::addColumn<QString>("server");
    // A range is asked for (a resumed transfer); the whole file is asked for
    // again after a range (started again). How far a cut transfer gets, and
    // whether Qt itself sends a cut request once more, vary with the load.
    QTest::addColumn<bool>("resumes");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("in one go") << "whole" << false << false;
    QTest::newRow("cut, then resumed") << "cut once" << true << false;
    QTest::newRow("cut twice, resumed twice") << "cut twice" << true << false;
    QTest::newRow("cut with no length announced, resumed") << "cut unannounced" << true << false;
    // No restart is expected in this row: the 200 that answers the range request already carries
    // the whole file, so nothing more need be asked.
    QTest::newRow("range ignored: started again") << "ignores range" << true << false;
    // Here the 206 begins at byte 0 and not at the byte asked for, so it can't be joined to what
    // has arrived, and a new request without a range has to follow.
    QTest::newRow("another range given: started again") << "wrong range" << true << true;
}

void TstPobieranieKatalogu::arrivesWhole()
{
    QFETCH(QString, server);
    QFETCH(bool, resumes);
    QFETCH(bool, restarts);
    TestHttpServer http;
    // Until the client asks for a range, every whole answer is cut halfway (Qt
    // itself may send a cut request once more).
    int ranges = 0;
    http.respond("/k/katalog.sqlite", [&](const QByteArray &head) {
        const qint64 from = rangeStart(head);
        if (from < 0) {
            TestHttpServer::Route r = part(m_body, 0, false);
            // Once a range has been asked for, whole answers are no longer cut, so a transfer that
            // starts again can finish.
            if (server != QLatin1String("whole") && ranges == 0)
                r.mode = server == QLatin1String("cut unannounced")
                             ? TestHttpServer::Mode::CutUnannounced
                             : TestHttpServer::Mode::Truncated;
            return r;
        }
        ++ranges;
        if (server == QLatin1String("ignores range"))
            return part(m_body, 0, false);
        // Still a 206, but its Content-Range starts at 0 whatever was asked.
        if (server == QLatin1String("wrong range"))
            return part(m_body, 0);
        TestHttpServer::Route r = part(m_body, from);
        // Only the first range answer is cut; the next one delivers the rest.
        if (server == QLatin1String("cut twice") && ranges == 1)
            r.mode = TestHttpServer::Mode::Truncated;
        return r;
    });
    const PobieranieKatalogu::Wynik w = run(http, manifestFor(m_body));
    // The message first: it says why when the download did not arrive.
    QVERIFY2(w.komunikat.isEmpty(), qPrintable(w.komunikat));
    QCOMPARE(int(w.stan), int(PobieranieKatalogu::Wynik::Stan::Pobrany));
    QFile f(w.plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), m_body);
    // Also shows that no partial file stays beside the finished one.
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("korvalo3a.sqlite")});

    bool ranged = false, wholeAfterRange = false;
    qint64 last = 0;
    for (const QByteArray &head : std::as_const(http.requests)) {
        if (!head.startsWith("GET /k/katalog.sqlite "))
            continue;
        const qint64 from = rangeStart(head);
        // Worked out before ranged is updated, so the opening request for the whole file does not
        // count; only one made after a range does.
        wholeAfterRange = wholeAfterRange || (ranged && from < 0);
        // A range starts short of the end and never before the last one: Qt
        // itself may send a cut range request once more, the same range again.
        if (from >= 0) {
            QVERIFY(from > 0 && from < m_body.size());
            // After a restart the count begins again from 0, so a later range may rightly start
            // lower than an earlier one.
            if (!restarts)
                QVERIFY2(from >= last,
                         qPrintable(QStringLiteral("%1 after %2").arg(from).arg(last)));
            last = from;
            ranged = true;
        }
    }
    QCOMPARE(ranged, resumes);
    QCOMPARE(wholeAfterRange, restarts);
    // A resumed request holds on to the same file.
    for (const QByteArray &head : std::as_const(http.requests)) {
        // With If-Range a server sends the rest only while the ETag still matches, and otherwise
        // the whole file, so parts of two versions are never joined. Requests without a range give
        // -1 and are passed over.
        if (rangeStart(head) > 0)
            QCOMPARE(requestHeader(head, "If-Range"), QByteArray("\"k1\""));
    }
    QVERIFY(!m_progress.isEmpty());
    QCOMPARE(m_progress.last(), qint64(m_body.size()));
}

void TstPobieranieKatalogu::refusedLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // a part of what the user is told
    QTest::newRow("no manifest") << "no manifest"
                                 << "Nie można pobrać opisu katalogu";
    QTest::newRow("manifest not JSON") << "not json"
                                       << "nie jest poprawnym tekstem JSON";
    QTest::newRow("newer format") << "format 2"
                                  << "format 2";
    QTest::newRow("no file") << "no file"
                             << "Nie można pobrać katalogu";
    QTest::newRow("shorter than the manifest says") << "short"
                                                    << "opis podaje";
    QTest::newRow("longer than the manifest says") << "long"
                                                   << "większy";
    QTest::newRow("other checksum") << "sha"
                                    << "SHA-256";
    QTest::newRow("keeps breaking") << "always cut"
                                    << "Nie można pobrać katalogu";
    // The test limits the size of a file the process may write. Going over it fails with EFBIG,
    // whose system text must reach the user.
    QTest::newRow("disk full: the system's reason") << "disk full" << qt_error_string(EFBIG);
    QTest::newRow("not a catalogue") << "check"
                                     << "to nie katalog";
}

// One body for all the faults: the server, the manifest, the final check or the disk is spoilt by
// the row's name. Each must end in the error state with its own message and leave the folder as
// init() made it.
void TstPobieranieKatalogu::refusedLeavesTheOldFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TestHttpServer http;
    http.respond("/k/katalog.sqlite", [&](const QByteArray &head) {
        if (fault == QLatin1String("no file"))
            return TestHttpServer::Route{404, "text/html", "not here", {}, {}, 0};
        const qint64 from = rangeStart(head);
        // Apart from the missing file and the cuts, the server answers correctly, so the other
        // rows fail only for the reason they name.
        TestHttpServer::Route r = from < 0 ? part(m_body, 0, false) : part(m_body, from);
        if (fault == QLatin1String("always cut"))
            r.mode = TestHttpServer::Mode::Truncated;
        return r;
    });
    QByteArray manifest = manifestFor(m_body);
    if (fault == QLatin1String("not json"))
        manifest = "<html>Welcome</html>";
    else if (fault == QLatin1String("format 2"))
        manifest = manifestFor(m_body, 2);
    else if (fault == QLatin1String("short"))
        manifest = manifestFor(m_body, 1, m_body.size() + 10);
    else if (fault == QLatin1String("long"))
        manifest = manifestFor(m_body, 1, m_body.size() - 10);
    else if (fault == QLatin1String("sha"))
        manifest = manifestFor(m_body, 1, -1, QByteArray(64, 'a'));
    std::function<QString(const QString &)> check;
    if (fault == QLatin1String("check"))
        check = [this](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) && f.readAll() == m_body
                       ? QStringLiteral("to nie katalog")
                       : QStringLiteral("not the downloaded file");
        };
    // Empty in the other rows, so the limit is in force only for the one that needs it.
    std::optional<FileSizeLimit> fullDisk;
    if (fault == QLatin1String("disk full")) {
        // 103400 bytes, about a third of the body, so writing fails well after it has begun.
        fullDisk.emplace(100 * 1024 + 1000);
        if (!fullDisk->active())
            QSKIP("no file size limit on this system");
    }
    // This row makes its own request, because run() would publish the manifest whose absence is
    // tested.
    const PobieranieKatalogu::Wynik w =
        fault == QLatin1String("no manifest") ? [&] {
            HttpClient manager;
            PobieranieKatalogu::Zadanie z;
            z.adresOpisu = QUrl(http.base() + QStringLiteral("/k/missing.json"));
            z.cel = [this](const Manifest::Opis &) { return m_dir->filePath("x"); };
            return PobieranieKatalogu::pobierz(&manager, z);
        }()
                                              : run(http, manifest, check);
    // Lifted before the checks, so that nothing written from here on is held to the limit.
    fullDisk.reset();
    QCOMPARE(int(w.stan), int(PobieranieKatalogu::Wynik::Stan::Blad));
    QVERIFY2(w.komunikat.contains(message), qPrintable(w.komunikat));
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("korvalo3a.sqlite")});
    QFile f(m_dir->filePath(QStringLiteral("korvalo3a.sqlite")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), oldFile);
    if (fault == QLatin1String("format 2")) {
        // Refused from the manifest alone: the file is never asked for.
        for (const QByteArray &path : std::as_const(http.requestPaths))
            QVERIFY(!path.endsWith(".sqlite"));
    }
}

void TstPobieranieKatalogu::abandonedLeavesTheOldFile()
{
    // The progress window's "Przerwij", clicked with the mouse while the file drips in.
    QPushButton stop(QStringLiteral("Przerwij"));
    stop.show();
    // The click is sent to a real widget, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&stop));
    StopButton indicator(&stop);
    TestHttpServer http;
    TestHttpServer::Route r = part(m_body, 0, false);
    // Sent slowly, so that the transfer is still under way when the click comes.
    r.mode = TestHttpServer::Mode::Drip;
    r.delayMs = 5;
    http.route("/k/katalog.sqlite", r);
    bool clicked = false;
    // Waits for three reports, so part of the file has already arrived, and clicks only once
    // although reports may go on coming.
    m_onProgress = [&] {
        if (!clicked && m_progress.size() >= 3) {
            clicked = true;
            // Posted to the event loop rather than clicked here, so the wait is abandoned by an
            // ordinary event and not from inside its own progress callback.
            QTimer::singleShot(0, &stop, [&stop] { QTest::mouseClick(&stop, Qt::LeftButton); });
        }
    };
    const PobieranieKatalogu::Wynik w = run(http, manifestFor(m_body), {}, &indicator);
    // Shows that the transfer did reach the click, so the state below comes from the button and
    // not from a download that ended early.
    QVERIFY(clicked);
    QCOMPARE(int(w.stan), int(PobieranieKatalogu::Wynik::Stan::Przerwany));
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("korvalo3a.sqlite")});
    QFile f(m_dir->filePath(QStringLiteral("korvalo3a.sqlite")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), oldFile);
}

QTEST_MAIN(TstPobieranieKatalogu)
#include "tst_pobieraniekatalogu.moc"
