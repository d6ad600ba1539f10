/*
 * Drives the update window against a local web server that sends broken, slow or strange pages,
 * and checks the version shown and the files left. For every row init() makes fresh settings with
 * a short time-out and an empty directory, okno() builds a window aimed at the server, and a click
 * on Button1 runs the check to its end before the next line looks at the result. The temporary
 * file goes into the row's own directory, so pliki() sees whatever is left over.
 */
#include <QtTest>

#include "harness/harness.h"
#include "logic/update/updatepage.h"
#include "windows/update/AktualU.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

// The update check against a makers' server that misbehaves, and against
// pages nobody would write by hand. A failed download gives the window's own
// message and leaves no file behind; any page that arrives is read to its end.
class TstUpdateFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failedDownloadIsReportedAndLeavesNoFile_data();
    void failedDownloadIsReportedAndLeavesNoFile();
    void oddPageIsReadToTheEnd_data();
    void oddPageIsReadToTheEnd();

private:
    TAktualF *okno(const QString &serwer);
    QStringList pliki() const { return QDir(m_tmp->path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TAktualF> m_okno;
};

namespace
{
// Must equal the path and query that adresStronyProduktu() puts after the server's base, or the
// route is never hit.
const QByteArray sciezka = "/index.php?id=Programy&id1=Korvalo";
const QString niePobrano = QStringLiteral("Nie można sprawdzic aktualizacji");

TestHttpServer::Route strona(const QByteArray &body)
{
    TestHttpServer::Route r;
    r.contentType = "text/html";
    r.body = body;
    return r;
}
} // namespace

void TstUpdateFaults::init()
{
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("web/update_timeout"), QStringLiteral("2"));
    m_settings->apply();
    m_tmp = std::make_unique<QTemporaryDir>();
}

void TstUpdateFaults::cleanup()
{
    m_okno.reset();
    m_settings.reset();
    m_tmp.reset();
}

// m_okno owns the window; the pointer holds until cleanup() or the next call. The installed
// version is 1,12, written with a comma, and a page offering 1.13 must count as newer.
TAktualF *TstUpdateFaults::okno(const QString &serwer)
{
    m_okno = std::make_unique<TAktualF>();
    m_okno->AdresURL = adresStronyProduktu(serwer);
    m_okno->PlikTmp = QDir(m_tmp->path()).filePath(QStringLiteral("strona-XXXXXX.tmp"));
    m_okno->NazwaProgramu = QStringLiteral("Korvalo4");
    m_okno->WersjaProgramu = QStringLiteral("1,12");
    m_okno->DataProgramu = QStringLiteral("05.10.2021");
    return m_okno.get();
}

void TstUpdateFaults::failedDownloadIsReportedAndLeavesNoFile_data()
{
    QTest::addColumn<TestHttpServer::Mode>("mode");
    QTest::addColumn<QByteArray>("tail"); // sent after the version line, where the mode lets it
    using Mode = TestHttpServer::Mode;
    QTest::newRow("over the size limit") << Mode::Normal << QByteArray(20 * 1024 * 1024, ' ');
    QTest::newRow("stops mid-body") << Mode::Stalled << QByteArray(100, ' ');
    // Data keeps coming here, so only a limit on the whole download, the 2 seconds set in init(),
    // ends it.
    QTest::newRow("trickles past the deadline") << Mode::Drip << QByteArray(100000, ' ');
    QTest::newRow("not HTTP") << Mode::NotHttp << QByteArray();
}

void TstUpdateFaults::failedDownloadIsReportedAndLeavesNoFile()
{
    QFETCH(TestHttpServer::Mode, mode);
    QFETCH(QByteArray, tail);
    // A complete entry comes before the tail, so even a broken-off download already holds 1.13.
    // That the window still shows 0 proves that a partial page is not used.
    const QByteArray linia = "<html>\n[1.13][2021-11-20][Korvalo4][poprawki]\n";
    TestHttpServer server;
    TestHttpServer::Route zla =
        strona(mode == TestHttpServer::Mode::NotHttp ? "SSH-2.0-nothing here\r\n\r\n" + linia
                                                     : linia + tail);
    zla.mode = mode;
    zla.delayMs = 100;
    server.route(sciezka, zla);
    TAktualF *w = okno(server.base());
    BoxRecorder boxes;
    w->Button1->click();
    QCOMPARE(boxes.texts(), QStringList{niePobrano});
    QCOMPARE(w->StaticText5->text(), QStringLiteral("0"));
    QVERIFY(w->Button2->isHidden());
    QCOMPARE(pliki(), QStringList{});

    // The window stays usable: the next check against a good page works.
    boxes.clear();
    // Same path, same window: the good route takes the place of the bad one, and nothing left by
    // the failed check may disturb this one.
    server.route(sciezka, strona(linia));
    w->Button1->click();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(w->StaticText5->text(), QStringLiteral("1.13"));
    QVERIFY(!w->Button2->isHidden());
}

void TstUpdateFaults::oddPageIsReadToTheEnd_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("wersja"); // what the window shows as published
    QByteArray nawiasy;
    // Each line has the program's name among its brackets but no version, and i % 50 varies the
    // closing brackets from 0 to 49; only the last line can give 1.20.
    for (int i = 0; i < 20000; ++i)
        nawiasy += "[[[]]][][Korvalo4][[[" + QByteArray(i % 50, ']') + "\n";
    QTest::newRow("lines full of brackets, then ours")
        << "<html>\n" + nawiasy + "[1.20][d][Korvalo4][u]\n"
        << "1.20";
    QTest::newRow("one line of 8 MiB of brackets")
        << "<html>\n" + QByteArray(8 * 1024 * 1024, '[') + "\n[1.20][d][Korvalo4][u]\n"
        << "1.20";
    // The 30 bytes in front bring the page to 20971486 bytes, which is 34 short of 20 MiB.
    QTest::newRow("a page just under the size limit")
        << "<html>\n[1.20][d][Korvalo4][u]\n" + QByteArray(20 * 1024 * 1024 - 64, 'x') << "1.20";
    // The lengths 6 and 4 are spelled out because the NUL bytes would otherwise end the strings
    // early.
    QTest::newRow("binary bytes around our line")
        << QByteArray("\0\xff\xfe\x01\r\n", 6) + "[1.20][d][Korvalo4][u]\r\n" +
               QByteArray("\x80\0\0\x81", 4)
        << "1.20";
    QTest::newRow("version is not a number")
        << QByteArray("<html>\n[1.x][d][Korvalo4][u]\n") << "1.x";
}

void TstUpdateFaults::oddPageIsReadToTheEnd()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, wersja);
    // Every page here comes at once: what is tried is its size and content, not
    // the time-out, which 20 MiB through a slow machine's sockets could pass.
    m_settings->set(QStringLiteral("web/update_timeout"), QStringLiteral("60"));
    m_settings->apply();
    TestHttpServer server;
    server.route(sciezka, strona(page));
    TAktualF *w = okno(server.base());
    BoxRecorder boxes;
    w->Button1->click();
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(w->StaticText5->text(), wersja);
    QCOMPARE(pliki(), QStringList{});
}

QTEST_MAIN(TstUpdateFaults)
#include "tst_update.moc"
