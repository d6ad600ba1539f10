#include <QtTest>

#include "base/lang_szukaj.h"
#include "base/report.h"
#include "base/xq_lang.h"
#include "harness/harness.h"

class TstXqLang : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void szukajTlumaczenia_data();
    void szukajTlumaczenia();
    void plikJezyka_data();
    void plikJezyka();
    void noFileGivesTheKeySilently_data();
    void noFileGivesTheKeySilently();
    void everyCallReadsTheFile();
    void unreadableFileReportsOnce_data();
    void unreadableFileReportsOnce();

private:
    QString zapisz(const QByteArray &bajty);
    QTemporaryDir m_dir;
};

void TstXqLang::initTestCase()
{
    // File errors are reported as the program shows them.
    Report::setErrorReporter(&MessageBoxes::showReported);
    // The program never sets the file: every text must come back as written.
    QVERIFY(PlikJezyka.isEmpty());
    QCOMPARE(Kodowanie, QStringLiteral("win"));
    BoxRecorder boxes;
    for (const char *k : {"TAK", "NIE", "Anuluj", "Zrozumiałem"})
        QCOMPARE(Tlumacz(QString::fromUtf8(k)), QString::fromUtf8(k));
    QVERIFY(boxes.boxes.isEmpty());
}

void TstXqLang::cleanup()
{
    PlikJezyka.clear();
    Kodowanie = QStringLiteral("win");
}

QString TstXqLang::zapisz(const QByteArray &bajty)
{
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("jezyk%1.txt").arg(++n));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TstXqLang::szukajTlumaczenia_data()
{
    QTest::addColumn<QString>("tresc");
    QTest::addColumn<QString>("klucz");
    QTest::addColumn<QString>("wynik");
    const QString longValue(200000, u'v');

    QTest::newRow("case folds, capital key capitalises") << "informacja=information"
                                                         << "Informacja"
                                                         << "Information";
    QTest::newRow("only the first letter is raised") << "tak=yes"
                                                     << "TAK"
                                                     << "Yes";
    QTest::newRow("file key in capitals") << "TAK=yes"
                                          << "tak"
                                          << "yes";
    QTest::newRow("small key keeps the value") << "Anuluj=cancel"
                                               << "anuluj"
                                               << "cancel";
    QTest::newRow("value already capital") << "informacja=Info"
                                           << "informacja"
                                           << "Info";
    QTest::newRow("Polish small letter is not raised") << "informacja=ściana"
                                                       << "Informacja"
                                                       << "ściana";
    QTest::newRow("Polish capital does not fold") << "ZROZUMIAŁEM=understood"
                                                  << "Zrozumiałem"
                                                  << "Zrozumiałem";
    QTest::newRow("Polish capital key does not capitalise") << "Łącz=connect"
                                                            << "Łącz"
                                                            << "connect";
    QTest::newRow("value ends at the second equals") << "klucz=a=b"
                                                     << "klucz"
                                                     << "a";
    QTest::newRow("last match wins") << "informacja=x\ntak=yes\ninformacja=y\n"
                                     << "informacja"
                                     << "y";
    QTest::newRow("comment skipped") << "#informacja=x"
                                     << "informacja"
                                     << "informacja";
    QTest::newRow("blank before hash is a key") << " #informacja=x"
                                                << " #informacja"
                                                << "x";
    QTest::newRow("blank before hash matches no plain key") << " #informacja=x"
                                                            << "informacja"
                                                            << "informacja";
    QTest::newRow("blank after key is part of it") << "informacja = x"
                                                   << "informacja"
                                                   << "informacja";
    QTest::newRow("untrimmed key and value") << "informacja = x"
                                             << "informacja "
                                             << " x";
    QTest::newRow("no equals gives an empty value") << "informacja"
                                                    << "informacja"
                                                    << "";
    QTest::newRow("empty value with capital key") << "informacja="
                                                  << "Informacja"
                                                  << "";
    QTest::newRow("leading equals never matches") << "=informacja"
                                                  << "informacja"
                                                  << "informacja";
    QTest::newRow("empty key is returned") << "=x"
                                           << ""
                                           << "";
    QTest::newRow("CR LF line ends") << "tak=yes\r\nnie=no\r\n"
                                     << "nie"
                                     << "no";
    QTest::newRow("empty lines skipped") << "\n\r\n\ntak=yes\n\n"
                                         << "tak"
                                         << "yes";
    QTest::newRow("no final line break") << "nie=no\ntak=yes"
                                         << "tak"
                                         << "yes";
    QTest::newRow("empty text") << ""
                                << "tak"
                                << "tak";
    QTest::newRow("no match") << "tak=yes\nnie=no"
                              << "Pytanie"
                              << "Pytanie";
    QTest::newRow("very long line") << "a=b\nklucz=" + longValue + "\nc=d"
                                    << "klucz" << longValue;
}

void TstXqLang::szukajTlumaczenia()
{
    QFETCH(QString, tresc);
    QFETCH(QString, klucz);
    QFETCH(QString, wynik);
    QCOMPARE(SzukajTlumaczenia(tresc, klucz), wynik);
}

void TstXqLang::plikJezyka_data()
{
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QString>("kodowanie");
    QTest::addColumn<QString>("klucz");
    QTest::addColumn<QString>("wynik");
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray utf8Polish = QStringLiteral("zrozumiałem=understood\r\n").toUtf8();
    const QByteArray longValue(300000, 'v');

    QTest::newRow("code page Polish letters") << QByteArray("zrozumia\xb3"
                                                            "em=understood\r\n")
                                              << "win"
                                              << "Zrozumiałem"
                                              << "Understood";
    QTest::newRow("UTF-8 letters in the code page do not match") << utf8Polish << "win"
                                                                 << "Zrozumiałem"
                                                                 << "Zrozumiałem";
    QTest::newRow("UTF-8 letters with utf-8") << utf8Polish << "utf-8"
                                              << "Zrozumiałem"
                                              << "Understood";
    QTest::newRow("mark stays in the first line") << bom + "tak=yes\nnie=no\n"
                                                  << "win"
                                                  << "TAK"
                                                  << "TAK";
    QTest::newRow("mark leaves later lines alone") << bom + "tak=yes\nnie=no\n"
                                                   << "win"
                                                   << "NIE"
                                                   << "No";
    QTest::newRow("mark dropped with utf-8") << bom + "tak=yes\n"
                                             << "UTF-8"
                                             << "TAK"
                                             << "Yes";
    QTest::newRow("empty file") << QByteArray() << "win"
                                << "TAK"
                                << "TAK";
    QTest::newRow("line longer than a read, no final break")
        << "a=b\r\nklucz=" + longValue << "win"
        << "klucz" << QString::fromLatin1(longValue);
}

void TstXqLang::plikJezyka()
{
    QFETCH(QByteArray, bajty);
    QFETCH(QString, kodowanie);
    QFETCH(QString, klucz);
    QFETCH(QString, wynik);
    BoxRecorder boxes;
    PlikJezyka = zapisz(bajty);
    Kodowanie = kodowanie;
    QCOMPARE(Tlumacz(klucz), wynik);
    QVERIFY(boxes.boxes.isEmpty());
}

void TstXqLang::noFileGivesTheKeySilently_data()
{
    QTest::addColumn<QString>("plik");
    QTest::addColumn<QString>("klucz");
    QTest::newRow("empty path") << ""
                                << "TAK";
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("brak.txt")) << "TAK";
    QTest::newRow("a folder is no file") << m_dir.path() << "TAK";
    QTest::newRow("empty key") << zapisz("=x\n") << "";
}

void TstXqLang::noFileGivesTheKeySilently()
{
    QFETCH(QString, plik);
    QFETCH(QString, klucz);
    BoxRecorder boxes;
    PlikJezyka = plik;
    QCOMPARE(Tlumacz(klucz), klucz);
    QVERIFY(boxes.boxes.isEmpty());
}

void TstXqLang::everyCallReadsTheFile()
{
    PlikJezyka = zapisz("tak=yes\n");
    QCOMPARE(Tlumacz(QStringLiteral("TAK")), QStringLiteral("Yes"));
    QFile f(PlikJezyka);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("tak=ok\n");
    f.close();
    QCOMPARE(Tlumacz(QStringLiteral("TAK")), QStringLiteral("Ok"));
}

void TstXqLang::unreadableFileReportsOnce_data()
{
    QTest::addColumn<QString>("plik");
    QTest::addColumn<QString>("komunikat");
    // Write-only for everyone, root included.
    QTest::newRow("no right to read") << "/proc/sys/vm/drop_caches"
                                      << "Błąd I/O nr. 13 Brak otwarcia pliku "
                                         "/proc/sys/vm/drop_caches";
    // Opens, but reading its first page fails.
    QTest::newRow("read fails") << "/proc/self/mem"
                                << "Błąd I/O nr. 5 błąd odczytu";
}

void TstXqLang::unreadableFileReportsOnce()
{
    QFETCH(QString, plik);
    QFETCH(QString, komunikat);
    if (!QFileInfo::exists(plik))
        QSKIP("this system has no such file");
    BoxRecorder boxes;
    PlikJezyka = plik;
    QCOMPARE(Tlumacz(QStringLiteral("TAK")), QStringLiteral("TAK"));
    QCOMPARE(boxes.texts(), QStringList{komunikat});
    QCOMPARE(boxes.boxes.first().kind, MessageBoxes::Kind::Error);

    // The failure leaves nothing pending for the next lookup.
    boxes.clear();
    PlikJezyka = zapisz("tak=yes\n");
    QCOMPARE(Tlumacz(QStringLiteral("TAK")), QStringLiteral("Yes"));
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(TstXqLang)
#include "tst_xq_lang.moc"
