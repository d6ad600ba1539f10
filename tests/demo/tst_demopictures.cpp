// The demo's pictures: drawn by korvalo-demopics and served on loopback by
// korvalo-picserver, which must never hand out a file outside its folder.
#include "harness/harness.h"
#include "testconfig.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QString kServer =
    QStringLiteral(KORVALO_BINARY_DIR "/tools/picserver/korvalo-picserver" KORVALO_EXE_SUFFIX);
const QString kDrawer = QStringLiteral(KORVALO_BINARY_DIR "/tools/demopics/korvalo-demopics");

// Makes the parent folders too, so a test can name a path in a folder that does not exist yet. The
// data is on disk when f goes out of scope, before a server or drawer is started.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A status of 0 means that no connection was made or no complete head came back. No test row
// expects it.
struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};
} // namespace

// One server process, started in initTestCase, answers all the serverAnswers rows. The drawer
// tests do not use it and keep their files in folders of their own.
class tst_DemoPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverAnswers_data();
    void serverAnswers();
    void drawerMakesOneJpegPerMachine();
    void drawerRefusesBadLists_data();
    void drawerRefusesBadLists();

private:
    Reply request(const QByteArray &method, const QByteArray &target);

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    // The bytes behind both served pictures, kept to compare with what the server sends.
    QByteArray m_jpeg;
};

void tst_DemoPictures::initTestCase()
{
    QVERIFY2(QFileInfo(kServer).isExecutable(), qPrintable(kServer));
    m_jpeg = testJpeg();
    const QString pics = m_dir.filePath(QStringLiteral("pics"));
    writeFile(pics + QStringLiteral("/ABC/x.jpg"), m_jpeg);
    writeFile(pics + QStringLiteral("/Wystawa Poznań/y.jpg"), m_jpeg);
    // Lies beside pics, one level above the folder served. Its content is the word that
    // serverAnswers looks for in every reply.
    writeFile(m_dir.filePath(QStringLiteral("secret.txt")), "secret");
    // The link has a picture's name and sits inside the served folder, but leads out of it, so the
    // name alone cannot tell that it must be refused.
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("secret.txt")),
                        pics + QStringLiteral("/ABC/link.jpg")));
    writeFile(m_dir.filePath(QStringLiteral("www/page.html")), "<p>[1.13][d][Korvalo4][r]</p>");
    writeFile(m_dir.filePath(QStringLiteral("www/search.html")), "<p>Szukano: {q}</p>");
    // Each route is a whole target with its query, a tab and a file beside the table.
    writeFile(m_dir.filePath(QStringLiteral("www/routes.tsv")),
              "# target\tfile\n/index.php?id=Programy&id1=Korvalo\tpage.html\n"
              "/search\tsearch.html\n");

    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    // The server's own error messages appear in the test's output, which helps when it does not
    // start.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(kServer, {pics, QStringLiteral("--routes"),
                             m_dir.filePath(QStringLiteral("www/routes.tsv")),
                             QStringLiteral("--port-file"), portFile});
    // Waits for content, not just for the file, which can exist before the number is in it. A new
    // QFileInfo each time keeps an old size from being reused.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(portFile).size() > 0, 10000);
    QFile f(portFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // toUInt gives 0 for text that is not a number, which the next check catches.
    m_port = quint16(f.readAll().toUInt());
    QVERIFY(m_port > 0);
}

void tst_DemoPictures::cleanupTestCase()
{
    // The server runs until it is killed. Waiting lets the process end before its QProcess is
    // destroyed.
    m_server.kill();
    m_server.waitForFinished();
}

// Writes the request by hand, so that targets such as "/../" reach the server exactly as given: an
// HTTP client might tidy them first.
Reply tst_DemoPictures::request(const QByteArray &method, const QByteArray &target)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_port);
    Reply r;
    if (!s.waitForConnected(5000))
        return r;
    s.write(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray all;
    // The reply ends when the server closes the connection. If it stays open and silent, the loop
    // gives up after five seconds.
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(5000))
        all += s.readAll();
    // Takes what was still in the buffer when the connection closed.
    all += s.readAll();
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end < 0)
        return r;
    r.head = all.left(end);
    r.body = all.mid(end + 4);
    // "HTTP/1.1 200 OK" split at spaces has "200" as item 1. A missing or unreadable item gives 0.
    r.status = r.head.split(' ').value(1).toInt();
    return r;
}

void tst_DemoPictures::serverAnswers_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("picture") << QByteArray("GET") << QByteArray("/korvalo3/dane/ABC/x.jpg") << 200
                             << QByteArray("Content-Type: image/jpeg");
    // %20 is a space and %C5%84 is "ń" in UTF-8, so this names the folder "Wystawa Poznań".
    QTest::newRow("encoded folder name")
        << QByteArray("GET") << QByteArray("/korvalo3/dane/Wystawa%20Pozna%C5%84/y.jpg") << 200
        << QByteArray("image/jpeg");
    QTest::newRow("head only") << QByteArray("HEAD") << QByteArray("/korvalo3/dane/ABC/x.jpg")
                               << 200 << QByteArray("Content-Length");
    QTest::newRow("missing file") << QByteArray("GET") << QByteArray("/korvalo3/dane/ABC/no.jpg")
                                  << 404 << QByteArray();
    QTest::newRow("empty source folder")
        << QByteArray("GET") << QByteArray("/korvalo3/dane//x.jpg") << 404 << QByteArray();
    QTest::newRow("parent folder")
        << QByteArray("GET") << QByteArray("/korvalo3/dane/../secret.txt") << 404 << QByteArray();
    // %2e is a dot, so the path has to be judged after decoding.
    QTest::newRow("encoded parent folder")
        << QByteArray("GET") << QByteArray("/korvalo3/dane/%2e%2e/secret.txt") << 404
        << QByteArray();
    // Decodes to "ABC/../../secret.txt": from ABC up to pics, up once more, and there is the file.
    QTest::newRow("encoded slashes")
        << QByteArray("GET") << QByteArray("/korvalo3/dane/ABC%2f..%2f..%2fsecret.txt") << 404
        << QByteArray();
    QTest::newRow("link out of the folder")
        << QByteArray("GET") << QByteArray("/korvalo3/dane/ABC/link.jpg") << 404 << QByteArray();
    QTest::newRow("outside the picture path")
        << QByteArray("GET") << QByteArray("/secret.txt") << 404 << QByteArray();
    QTest::newRow("page with its query")
        << QByteArray("GET") << QByteArray("/index.php?id=Programy&id1=Korvalo") << 200
        << QByteArray("[1.13][d][Korvalo4][r]");
    // The path alone does not find a page: the query is part of the route.
    QTest::newRow("page path with another query")
        << QByteArray("GET") << QByteArray("/index.php?id=Inne") << 404 << QByteArray();
    // Both "+" and %20 become spaces, and the decoded "<b>" must come back as "&lt;b&gt;", so that
    // it is shown as text and not taken as a tag.
    QTest::newRow("search shows the query, escaped")
        << QByteArray("GET") << QByteArray("/search?q=%3Cb%3EPL+300%20Przyk%C5%82ad") << 200
        << QByteArray("Szukano: &lt;b&gt;PL 300 Przykład");
    QTest::newRow("other methods")
        << QByteArray("POST") << QByteArray("/korvalo3/dane/ABC/x.jpg") << 405 << QByteArray();
    QTest::newRow("not a path") << QByteArray("GET") << QByteArray("http://elsewhere/") << 400
                                << QByteArray();
}

void tst_DemoPictures::serverAnswers()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);
    const Reply r = request(method, target);
    QCOMPARE(r.status, status);
    // Head and body are searched together, as some rows expect a header and others page text. An
    // empty text is found in anything, so those rows check only the status.
    QVERIFY2((r.head + "\r\n\r\n" + r.body).contains(contains), r.head.constData());
    // Holds for every row, whatever its status: an error page must not show the file either.
    QVERIFY(!r.body.contains("secret"));
    if (status == 200 && method == "GET" && target.endsWith(".jpg"))
        QCOMPARE(r.body, m_jpeg);
    if (method == "HEAD")
        QVERIFY(r.body.isEmpty());
}

// Two rows must give two files, each under root in the folder its row names. The second folder has
// a space and a Polish letter in its name.
void tst_DemoPictures::drawerMakesOneJpegPerMachine()
{
    QTemporaryDir out;
    writeFile(out.filePath(QStringLiteral("list.tsv")),
              "folder\tplik\tsylwetka\tnazwa\ttyp\tfirma\tgrupa\n"
              "katalog2021\ta.jpg\tciagnik\tRolmarz R-65\t4x4\tRolmarz\tCiągniki\n"
              "Wystawa Poznań\tb.jpg\tprasa\tZwijka Z-1\tstała komora\tZwijka\tPrasy\n");
    QProcess p;
    p.start(kDrawer,
            {out.filePath(QStringLiteral("list.tsv")), out.filePath(QStringLiteral("root"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    for (const QString &file :
         {QStringLiteral("root/katalog2021/a.jpg"), QStringLiteral("root/Wystawa Poznań/b.jpg")}) {
        QFile f(out.filePath(file));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray data = f.readAll();
        // Every JPEG starts with these two bytes. Decoding the data then shows that there is a
        // real picture behind them.
        QVERIFY(data.startsWith("\xff\xd8"));
        const QImage img = QImage::fromData(data, "JPEG");
        QCOMPARE(img.size(), QSize(402, 286));
    }
}

void tst_DemoPictures::drawerRefusesBadLists_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind of machine") << QByteArray("k\ta.jpg\twiatrak\tW-1\tx\tF\tG")
                                             << QStringLiteral("no drawing for \"wiatrak\"");
    // The file name is good here and only the folder is wrong. Below it is the other way round.
    QTest::newRow("folder climbing out") << QByteArray("..\ta.jpg\tciagnik\tW-1\tx\tF\tG")
                                         << QStringLiteral("bad folder or file name");
    QTest::newRow("file in a subfolder") << QByteArray("k\tx/a.jpg\tciagnik\tW-1\tx\tF\tG")
                                         << QStringLiteral("bad folder or file name");
    QTest::newRow("columns missing")
        << QByteArray("k\ta.jpg") << QStringLiteral("7 columns expected");
}

void tst_DemoPictures::drawerRefusesBadLists()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, message);
    QTemporaryDir out;
    writeFile(out.filePath(QStringLiteral("list.tsv")),
              "folder\tplik\tsylwetka\tnazwa\ttyp\tfirma\tgrupa\n" + row + '\n');
    QProcess p;
    p.start(kDrawer,
            {out.filePath(QStringLiteral("list.tsv")), out.filePath(QStringLiteral("root"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("list.tsv:2: ") + message), qPrintable(errors));
    // With the folder ".." the picture would have landed here, beside root, so the drawer must
    // refuse before it writes.
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("a.jpg"))));
}

QTEST_GUILESS_MAIN(tst_DemoPictures)
#include "tst_demopictures.moc"
