/*
 * Checks the export code by its results: the footer text, cleaned file names, saving over an
 * existing file, and the PDFs of a machine card and of a comparison. The PDFs are judged from
 * outside: their bytes go to a temporary file, and pdftotext, pdfinfo and pdfimages say what is in
 * it, so the tests need these programs on the PATH. The PDF tests build their machines with one
 * helper and print one shared footer. Expected numbers and dates are in Polish notation, and the
 * locale is passed to each call that formats them.
 */
#include <QtTest>

#include "common/errors.h"
#include "compare/drukporownania.h"
#include "export/strona.h"
#include "export/zapis.h"

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace
{
// Text of a PDF as a viewer's search finds it; one page, or all with 0.
QString tekstPdf(const QByteArray &pdf, int strona = 0)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.pdf")));
    // Failures come back as a text in brackets instead of an empty string, so the tests that print
    // the searched text also show why nothing was found.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return QStringLiteral("(cannot write)");
    // Closing flushes the buffer; pdftotext is another process and would otherwise read an
    // incomplete file.
    f.close();
    QStringList args;
    // First and last page are the same number, which limits the output to that page.
    if (strona > 0)
        args << QStringLiteral("-f") << QString::number(strona) << QStringLiteral("-l")
             << QString::number(strona);
    // The final "-" sends the text to standard output, and UTF-8 is requested because the searches
    // contain Polish letters.
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << f.fileName()
         << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // The wait also returns false when the program could not be started, so a missing tool ends
    // here too.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)")
            .arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the value of one pdfinfo line: for "Pages" the line "Pages:   3" gives "3". If the tool
// fails or the field is absent the result is empty, which no caller accepts as a value.
QString infoPdf(const QByteArray &pdf, const QString &pole)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.pdf")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {f.fileName()});
    p.waitForFinished(20000);
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        // The colon belongs to the match, so a longer field name that merely begins with pole is
        // passed over. Skipping size + 1 characters drops the name and the colon.
        if (l.startsWith(pole + u':'))
            return l.mid(pole.size() + 1).trimmed();
    }
    return {};
}

// Builds the sample machine. The count sets only the number of parameters; the rest is the same on
// each call, so two results differ just where a test changes them.
DaneMaszyny plug(int parametrow = 3)
{
    DaneMaszyny m;
    m.klucz = {QStringLiteral("20"),
               QStringLiteral("2"),
               QStringLiteral("1"),
               QStringLiteral("Pługi"),
               QStringLiteral("Przykład Łódź"),
               QStringLiteral("PL 300"),
               QStringLiteral("3-skibowy")};
    m.nazwa = QStringLiteral("PL 300");
    m.typ = QStringLiteral("3-skibowy");
    m.cena = 12.5;
    m.cenaData = QDate(2020, 5, 12);
    m.uwagi = QStringLiteral("pług zawieszany, zgodny z żółtą normą");
    const QList<ParametrMaszyny> p{
        {QStringLiteral("zapotrz.mocy"), QStringLiteral("kW"), 45.0, {}, {}, QString()},
        {QStringLiteral("szerokość"), QStringLiteral("m"), 0.0, 1.1, 1.4,
         QStringLiteral("regulowana")},
        {QStringLiteral("masa"),
         QStringLiteral("kg"),
         QVariant(QMetaType(QMetaType::Double)),
         {},
         {},
         QString()}};
    for (int i = 0; i < parametrow; ++i) {
        // The three patterns repeat, but from the fourth on each gets its own name: plug(120) ends
        // with "parametr nr 3" to "parametr nr 119", so each row can be counted.
        ParametrMaszyny x = p[i % 3];
        if (i >= 3)
            x.nazwa = QStringLiteral("parametr nr %1").arg(i);
        m.parametry << x;
    }
    // The card test looks for exactly this size in the image list of the PDF.
    m.obrazek = QImage(640, 480, QImage::Format_RGB32);
    m.obrazek.fill(QColor(90, 140, 60));
    return m;
}

// Written by hand, so the PDF tests do not depend on tekstStopki(); they search for its parts, not
// for the whole line.
const QString stopka = QStringLiteral("Baza danych: korvalo3a — Korvalo 1,12 — 21.12.2026");
} // namespace

class TstExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void footerNamesDatabaseVersionAndDate();
    void safeFileNames_data();
    void safeFileNames();
    void saveReplacesTheFileWhole();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void cardPdfHoldsItsTextAsText();
    void longCardRunsOntoPagesWithTheHeaderRepeated();
    void comparisonPdfIsLandscapeAndRespectsOnlyDifferences();
};

void TstExport::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

void TstExport::footerNamesDatabaseVersionAndDate()
{
    // The version goes in as the number 1.12 and must come out with the decimal comma of the given
    // locale.
    QCOMPARE(tekstStopki(QStringLiteral("korvalo3a"), 1.12, QDate(2026, 12, 21),
                         QLocale(QLocale::Polish, QLocale::Poland)),
             QStringLiteral("Baza danych: korvalo3a   —   Korvalo 1,12   —   21.12.2026"));
}

void TstExport::safeFileNames_data()
{
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("plik");
    QTest::newRow("plain, Polish letters kept") << "Pług PL 300"
                                                << "Pług PL 300";
    QTest::newRow("characters a file system refuses") << "A/B\\C:D*E?F\"G<H>I|J"
                                                      << "A_B_C_D_E_F_G_H_I_J";
    QTest::newRow("control characters") << "a\tb\nc"
                                        << "a_b_c";
    // Dots and blanks are stripped as a mixed run, not one kind after the other: ". . " goes
    // entirely.
    QTest::newRow("trailing dots and blanks") << "PL 300. . "
                                              << "PL 300";
    // Windows reserves this name for a device in any letter case, hence the lower-case sample.
    QTest::newRow("device name") << "con"
                                 << "_con";
    // Here more text follows the device name after a blank, and the name must stay as it is.
    QTest::newRow("device name with a type") << "LPT1 x"
                                             << "LPT1 x";
    // Stripping leaves an empty name, which could not be saved, so one underscore stands in for
    // it.
    QTest::newRow("nothing left") << " ... "
                                  << "_";
}

void TstExport::safeFileNames()
{
    QFETCH(QString, nazwa);
    QFETCH(QString, plik);
    QCOMPARE(bezpiecznaNazwaPliku(nazwa), plik);
}

void TstExport::saveReplacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("karta.csv"));
    zapiszAtomowo(sciezka, "stary");
    zapiszAtomowo(sciezka, "nowy");
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("nowy"));
    // A second visible file in the folder, such as a leftover temporary one, would fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("karta.csv")});
}

void TstExport::failedSaveLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("przypadek");
    QTest::newRow("the disk is full (file size limit)") << "full";
    QTest::newRow("the folder does not exist") << "folder";
}

void TstExport::failedSaveLeavesTheOldFile()
{
    QFETCH(QString, przypadek);
    QTemporaryDir dir;
    QString sciezka = dir.filePath(QStringLiteral("porównanie.pdf"));
    {
        // The block closes the old file, and so writes it out, before the save under test begins.
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("poprzedni plik");
    }
    if (przypadek == QLatin1String("folder"))
        sciezka = dir.filePath(QStringLiteral("brak/porównanie.pdf"));

    // A write beyond the limit fails as on a full disk (EFBIG instead of ENOSPC).
    rlimit dawny{};
    const bool limit = przypadek == QLatin1String("full");
    if (limit) {
        // By default SIGXFSZ ends the process; once it is ignored, the write fails with an error
        // code instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &dawny);
        rlimit maly = dawny;
        // Only the soft limit drops. The hard one keeps its value, so the process may raise the
        // soft limit again afterwards without special rights.
        maly.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &maly), 0);
    }
    QString blad;
    try {
        // 1 << 20 is 1,048,576 bytes, far above the 4096 allowed, so the "full" case must fail
        // during writing.
        zapiszAtomowo(sciezka, QByteArray(1 << 20, 'x'));
    } catch (const KorvaloError &e) {
        QCOMPARE(e.kind(), KorvaloError::Kind::Io);
        blad = e.text();
    }
    // The limit holds for the whole process, so it is lifted before the checks and before later
    // tests write their PDFs.
    if (limit)
        setrlimit(RLIMIT_FSIZE, &dawny);

    // If nothing was thrown, blad is still empty and this check fails, so a save that wrongly
    // succeeds is noticed.
    QVERIFY2(blad.startsWith(QStringLiteral("Nie można zapisać pliku ") + sciezka),
             qPrintable(blad));
    // Opened by its first name, because in the "folder" case sciezka now points into a folder that
    // does not exist.
    QFile f(dir.filePath(QStringLiteral("porównanie.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("poprzedni plik"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("porównanie.pdf")});
}

void TstExport::cardPdfHoldsItsTextAsText()
{
    const QByteArray p = pdfKarty(plug(), stopka, QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(infoPdf(p, QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(infoPdf(p, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    // A4 is about 595 by 842 points; the width comes first, so 595 means portrait.
    QVERIFY(infoPdf(p, QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    const QString t = tekstPdf(p);
    for (const QString &s :
         {QStringLiteral("PL 300 3-skibowy"), QStringLiteral("Przykład Łódź"),
          QStringLiteral("Pługi"), QStringLiteral("12,5"), QStringLiteral("12.05.2020"),
          QStringLiteral("pług zawieszany, zgodny z żółtą normą"), QStringLiteral("wartość"),
          QStringLiteral("jednostka"), QStringLiteral("zapotrz.mocy"), QStringLiteral("szerokość"),
          QStringLiteral("1,1"), QStringLiteral("1,4"), QStringLiteral("regulowana"),
          QStringLiteral("Baza danych: korvalo3a"), QStringLiteral("Korvalo 1,12"),
          QStringLiteral("21.12.2026")})
        QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));
    // The picture goes in once, whole, at its own 640x480.
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(p);
        f.close();
        QProcess obrazy;
        obrazy.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
        QVERIFY(obrazy.waitForFinished(20000));
        const QStringList linie =
            QString::fromUtf8(obrazy.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linie.size(), 3); // two header lines, one image
        // simplified() reduces the column padding to single blanks, so type, width and height can
        // be matched as one piece.
        QVERIFY2(linie[2].simplified().contains(QStringLiteral(" image 640 480 ")),
                 qPrintable(linie[2]));
    }
    // A NULL value prints as nothing, never "0".
    QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("\\bmasa\\s+0\\b"))), qPrintable(t));
}

void TstExport::longCardRunsOntoPagesWithTheHeaderRepeated()
{
    DaneMaszyny m = plug(120);
    m.uwagi = QStringLiteral("Długa uwaga. ").repeated(40);
    const QByteArray p = pdfKarty(m, stopka, QLocale(QLocale::Polish, QLocale::Poland));
    // An unreadable page count becomes 0 here and fails the next check, so the loop cannot pass by
    // running zero times.
    const int strony = infoPdf(p, QStringLiteral("Pages")).toInt();
    QVERIFY(strony >= 3);
    // Starts at 2, since only the following pages can show that the table header and footer are
    // repeated.
    for (int s = 2; s <= strony; ++s) {
        const QString t = tekstPdf(p, s);
        QVERIFY2(t.contains(QStringLiteral("jednostka")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Korvalo 1,12")));
    }
    // Every row made it, once.
    const QString t = tekstPdf(p);
    // The line break ends the number: without it "parametr nr 3" would also be counted in
    // "parametr nr 30". A count of 1 rules out rows lost or doubled at a page break.
    for (int i = 3; i < 120; ++i)
        QCOMPARE(t.count(QStringLiteral("parametr nr %1\n").arg(i)), 1);
}

void TstExport::comparisonPdfIsLandscapeAndRespectsOnlyDifferences()
{
    // The machines differ in key, name, type, price and picture, while group and parameters stay
    // equal, which gives the differences-only PDF something to leave out.
    DaneMaszyny a = plug(), b = plug();
    b.klucz.maszynaId = QStringLiteral("21");
    b.nazwa = QStringLiteral("PL 400");
    b.typ = QStringLiteral("4-skibowy");
    b.cena = 14.0;
    b.obrazek = QImage();
    const TabelaPorownania t = zbudujTabele({a, b});
    const QLocale pl(QLocale::Polish, QLocale::Poland);

    const QByteArray wszystko = pdfPorownania(t, false, stopka, pl);
    // Width first again: 842 points is the long side of A4, so the page is landscape.
    QVERIFY2(infoPdf(wszystko, QStringLiteral("Page size")).startsWith(QStringLiteral("842")),
             qPrintable(infoPdf(wszystko, QStringLiteral("Page size"))));
    QString s = tekstPdf(wszystko);
    for (const QString &x :
         {QStringLiteral("Porównanie maszyn"), QStringLiteral("PL 300"), QStringLiteral("PL 400"),
          QStringLiteral("4-skibowy"), QStringLiteral("Przykład Łódź"),
          QStringLiteral("Cena (tys.zł)"), QStringLiteral("Grupa"), QStringLiteral("szerokość [m]"),
          QStringLiteral("1,1–1,4"), QStringLiteral("14"), QStringLiteral("Korvalo 1,12")})
        QVERIFY2(s.contains(x), qPrintable(x + QStringLiteral(" missing in:\n") + s));

    // Prices 12.5 and 14 differ and stay; the equal width range and group must disappear.
    s = tekstPdf(pdfPorownania(t, true, stopka, pl));
    QVERIFY(s.contains(QStringLiteral("Cena (tys.zł)")));
    QVERIFY2(!s.contains(QStringLiteral("szerokość")), qPrintable(s));
    QVERIFY(!s.contains(QStringLiteral("Grupa")));
}

QTEST_MAIN(TstExport)
#include "tst_export.moc"
