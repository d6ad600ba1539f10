/*
 * Checks what leaves the program as files: proposed names, saves that replace a file whole or
 * leave it alone, and the PDFs of a machine card and of a comparison. The PDFs are built from the
 * sample machine of plug and read back through the external tools pdftotext, pdfinfo and
 * pdfimages, so the checks see what a reader of the file would. Saves go through zapiszAtomowo
 * into temporary folders, and the folder is listed afterwards to catch leftovers. MalyDysk and one
 * of the tests change process-wide state, a mount or a file size limit, which has to be undone
 * before later tests write.
 */
#include <QtTest>

#include "base/errors.h"
#include "logic/compare/drukporownania.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"

#include <QProcess>
#include <QTemporaryDir>

#include "base/platform/files.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
// Text of a PDF as a viewer's search finds it; one page, or all with 0.
QString tekstPdf(const QByteArray &pdf, int strona = 0)
{
    // The folder and the PDF in it are removed on return, after pdftotext has finished with them.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.pdf")));
    // A failure comes back as text in brackets and not as an empty string, so the message of the
    // failing check shows the cause.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return QStringLiteral("(cannot write)");
    f.close();
    QStringList args;
    // The first and last page are the same number: page 3 becomes "-f 3 -l 3".
    if (strona > 0)
        args << QStringLiteral("-f") << QString::number(strona) << QStringLiteral("-l")
             << QString::number(strona);
    // The output encoding is named so that Polish letters do not depend on the environment; the
    // final "-" sends the text to standard output instead of a file.
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << f.fileName()
         << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // waitForFinished is also false when the program could not be started, so a missing pdftotext
    // ends here too.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)")
            .arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Finds the line of pdfinfo that starts with the field and a colon, and returns the rest trimmed:
// "Pages:   1" gives "1". A missing field or a failed run gives an empty string, which the
// callers' comparisons then reject.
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
        if (l.startsWith(pole + u':'))
            return l.mid(pole.size() + 1).trimmed();
    }
    return {};
}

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
    // One parameter of each kind the printing must tell apart: a plain value, a 0 that stands
    // beside a range with a remark, and a null of type double.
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
    // Beyond three, the same parameters come round again under numbered names. plug(120) therefore
    // ends at "parametr nr 119", and each added row can be searched for by itself.
    for (int i = 0; i < parametrow; ++i) {
        ParametrMaszyny x = p[i % 3];
        if (i >= 3)
            x.nazwa = QStringLiteral("parametr nr %1").arg(i);
        m.parametry << x;
    }
    m.obrazek = QImage(640, 480, QImage::Format_RGB32);
    m.obrazek.fill(QColor(90, 140, 60));
    return m;
}

// A small file system of the test's own holding an old file, with `wolne` bytes
// left free: a 256 KiB tmpfs (root), or, where mounting is not allowed, a file
// size limit of `wolne` bytes standing in for it.
class MalyDysk
{
public:
    MalyDysk() = default;
    // The destructor undoes a mount and a process-wide limit, so two objects must never share one
    // of them.
    MalyDysk(const MalyDysk &) = delete;
    MalyDysk &operator=(const MalyDysk &) = delete;
    // Undoes only what przygotuj achieved. This body runs before m_dir is destroyed, so the folder
    // is no longer a mount point when the temporary directory removes it; MNT_DETACH lets the
    // unmount succeed even if a file in it is still open.
    ~MalyDysk()
    {
        if (m_limit)
            setrlimit(RLIMIT_FSIZE, &m_dawnyLimit);
        if (m_tmpfs)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    // Empty when ready, else why not.
    QString przygotuj(const QByteArray &stary, qint64 wolne)
    {
        const QByteArray d = QFile::encodeName(m_dir.path());
        m_tmpfs = ::mount("korvalo-test", d.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                          "size=256k,mode=0700") == 0;
        // Read at once, because the file calls below may overwrite errno before the message uses
        // it.
        const int mountError = errno;
        QFile f(sciezka());
        // The old file goes in before the space is taken away. The flush brings a failed write to
        // light here, not at close.
        if (!f.open(QIODevice::WriteOnly) || f.write(stary) != stary.size() || !f.flush())
            return QStringLiteral("cannot write the old file");
        f.close();
        if (!m_tmpfs) {
            qInfo("no tmpfs (%s): a file size limit stands in for the small disk",
                  std::strerror(mountError));
            // A write past the limit raises SIGXFSZ, which by default ends the process; only with
            // the signal ignored does the write return EFBIG.
            Platform::ignoreFileSizeSignal();
            getrlimit(RLIMIT_FSIZE, &m_dawnyLimit);
            // Only the soft limit is lowered. The hard one stays, so the destructor may raise the
            // soft limit again without special rights.
            rlimit maly = m_dawnyLimit;
            // This limit applies to the size of each file, not to the space in total: with 8192 a
            // new file may reach 8 KiB, and with 0 not one byte can be written.
            maly.rlim_cur = rlim_t(wolne);
            m_limit = setrlimit(RLIMIT_FSIZE, &maly) == 0;
            m_powod = EFBIG;
            return m_limit ? QString() : QStringLiteral("neither a tmpfs nor a file size limit");
        }
        // Fill the disk page by page, then give back what is to stay free.
        m_powod = ENOSPC;
        // The filler lies in the same folder as the saved file, so tests that list the folder must
        // expect it when tmpfs() is true.
        const QByteArray wypelniacz = QFile::encodeName(m_dir.filePath(QStringLiteral("zajete")));
        const int fd = ::open(wypelniacz.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return QStringLiteral("cannot fill the disk");
        const QByteArray strona(4096, 'z');
        qint64 rozmiar = 0;
        // Stops at the first write that is short or fails, so rozmiar counts full pages only.
        while (::write(fd, strona.constData(), strona.size()) == strona.size())
            rozmiar += strona.size();
        // Shortening the filler frees whole pages at its end: for wolne = 8192 two pages of 4096
        // bytes come back, for 0 none.
        const bool ok = ::ftruncate(fd, rozmiar - wolne) == 0 && ::fsync(fd) == 0;
        ::close(fd);
        // The keyword struct is needed, as the function statvfs hides the type of the same name.
        struct statvfs v {
        };
        if (!ok || ::statvfs(d.constData(), &v) != 0)
            return QStringLiteral("cannot fill the disk");
        // The free space is measured and not assumed, since the expected outcome of each row rests
        // on it. A difference is returned as a reason, and the test is skipped.
        if (qint64(v.f_bavail) * qint64(v.f_frsize) != wolne)
            return QStringLiteral("the disk has %1 bytes free, not %2")
                .arg(qint64(v.f_bavail) * qint64(v.f_frsize))
                .arg(wolne);
        return {};
    }

    QString sciezka() const { return m_dir.filePath(QStringLiteral("porównanie.csv")); }
    QString folder() const { return m_dir.path(); }
    bool tmpfs() const { return m_tmpfs; }
    // The system's reason a save that does not fit fails for.
    int powod() const { return m_powod; }

private:
    QTemporaryDir m_dir;
    bool m_tmpfs = false;
    bool m_limit = false;
    // Filled only when the size limit stands in for the tmpfs; the destructor reads it only if
    // m_limit is set.
    rlimit m_dawnyLimit{};
    int m_powod = 0;
};

// A fixed version and date, so that the checks on the printed pages do not depend on the day or on
// the program's own version.
const QString stopka = QStringLiteral("Baza danych: korvalo3a — Korvalo 1,12 — 21.12.2026");
} // namespace

class TstExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void footerNamesDatabaseVersionAndDate();
    void footerNeverRunsIntoThePageNumber_data();
    void footerNeverRunsIntoThePageNumber();
    void safeFileNames_data();
    void safeFileNames();
    void proposedNameFitsIn255Bytes_data();
    void proposedNameFitsIn255Bytes();
    void saveReplacesTheFileWhole();
    void readOnlyTargetIsRefused_data();
    void readOnlyTargetIsRefused();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void saveOnAFullDiskIsWholeOrNothing_data();
    void saveOnAFullDiskIsWholeOrNothing();
    void cardPdfHoldsItsTextAsText();
    void longCardRunsOntoPagesWithTheHeaderRepeated();
    void comparisonPdfIsLandscapeAndRespectsOnlyDifferences();
    void comparisonPdfTitlesBreakAtBlanksOnly();
};

void TstExport::initTestCase()
{
    // Qt Test runs this before the other tests. A QLocale() made later, as in the footer test,
    // then formats the Polish way on a machine set to another language.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

void TstExport::footerNamesDatabaseVersionAndDate()
{
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    // The catalogue as the user knows it, then its database.
    QCOMPARE(tekstStopki(QStringLiteral("Baza dydaktyczna"), QStringLiteral("korvalo3a"), 1.12,
                         QDate(2026, 12, 21), pl),
             QStringLiteral("Baza danych: Baza dydaktyczna (korvalo3a)   —   Korvalo 1,12   —   "
                            "21.12.2026"));
    // Without a catalogue name the database stands alone, with no brackets.
    QCOMPARE(tekstStopki(QString(), QStringLiteral("moja"), 1.12, QDate(2026, 12, 21), pl),
             QStringLiteral("Baza danych: moja   —   Korvalo 1,12   —   21.12.2026"));
    // Data from the catalogue on disk: its day right after the database.
    QCOMPARE(tekstStopki(QString(), QStringLiteral("moja"), 1.12, QDate(2026, 12, 21), pl,
                         QDateTime(QDate(2026, 3, 2), QTime(10, 0))),
             QStringLiteral("Baza danych: moja   —   katalog z dysku, stan z 02.03.2026   —   "
                            "Korvalo 1,12   —   21.12.2026"));
    // stopkaTeraz is given no version or date, so only the beginning is compared. The first
    // database has a catalogue name to show; the second has none.
    QVERIFY(stopkaTeraz(QStringLiteral("korvalo3a"))
                .startsWith(QStringLiteral("Baza danych: Baza dydaktyczna (korvalo3a)   —")));
    QVERIFY(
        stopkaTeraz(QStringLiteral("inna")).startsWith(QStringLiteral("Baza danych: inna   —")));
}

void TstExport::footerNeverRunsIntoThePageNumber_data()
{
    QTest::addColumn<QString>("lewa");
    QTest::addColumn<QString>("tytul");
    QTest::addColumn<bool>("tytulCaly");
    QTest::addColumn<bool>("lewaCala");
    // The phrase has 24 characters; nine of them make 216, cut to exactly 200.
    const QString dlugi = QStringLiteral("Agregat uprawowo-siewny ").repeated(9).left(200);
    QTest::newRow("short: both whole") << stopka << "PL 300 3-skibowy" << true << true;
    QTest::newRow("a 200-character name shortens first") << stopka << dlugi << false << true;
    QTest::newRow("a long left text and a long name share the line")
        << stopka.repeated(4) << dlugi << false << false;
    // tytulCaly is true here because each string contains the empty one.
    QTest::newRow("no title: the left text alone shortens")
        << stopka.repeated(8) << "" << true << false;
    // Built by tekstStopki so that the long part stands in front and the version and date at the
    // end, where shortening must not reach them.
    QTest::newRow("a long database name shortens, never the date")
        << tekstStopki(QStringLiteral("Katalog maszyn rolniczych ośrodka doradztwa ").repeated(4),
                       QStringLiteral("korvalo3a"), 1.12, QDate(2026, 12, 21),
                       QLocale(QLocale::Polish, QLocale::Poland))
        << "PL 300 3-skibowy" << true << false;
}

void TstExport::footerNeverRunsIntoThePageNumber()
{
    QFETCH(QString, lewa);
    QFETCH(QString, tytul);
    QFETCH(bool, tytulCaly);
    QFETCH(bool, lewaCala);
    // Font, size and line width are fixed, so which text has to shorten does not depend on a
    // printer or a page.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    const QFontMetricsF fm(f);
    const double szerokosc = 1000;
    const QString strona = QStringLiteral("Strona 12 z 12");
    const TekstyStopki t = ulozStopke(lewa, tytul, strona, fm, szerokosc);
    QVERIFY2(t.prawa.endsWith(strona), qPrintable(t.prawa));
    // Strictly less: the two texts must leave some room between them.
    QVERIFY2(fm.horizontalAdvance(t.lewa) + fm.horizontalAdvance(t.prawa) < szerokosc,
             qPrintable(t.lewa + u'|' + t.prawa));
    QCOMPARE(t.lewa == lewa, lewaCala);
    // The version and the date of printing stay whole: the database part shortens.
    QVERIFY2(t.lewa.endsWith(lewa.mid(lewa.lastIndexOf(QStringLiteral("Korvalo 1,12")))),
             qPrintable(t.lewa));
    // A shortened text has to show that it is shortened.
    if (!lewaCala)
        QVERIFY2(t.lewa.contains(QChar(0x2026)), qPrintable(t.lewa));
    QCOMPARE(t.prawa.contains(tytul), tytulCaly);
    // The ellipsis stands right before the dash and the page number, so the title loses its end
    // and the page number nothing.
    if (!tytulCaly)
        QVERIFY2(t.prawa.contains(QStringLiteral("\u2026   \u2014   ") + strona),
                 qPrintable(t.prawa));

    // On paper: a card of that name still shows where the reader is.
    DaneMaszyny m = plug();
    m.nazwa = tytul;
    // With the type cleared, the card's title is the tested name alone.
    m.typ.clear();
    const QString papier = tekstPdf(pdfKarty(m, lewa, QLocale()));
    QVERIFY2(papier.contains(QStringLiteral("Strona 1 z 1")), qPrintable(papier));
    QVERIFY2(papier.contains(QStringLiteral("21.12.2026")), qPrintable(papier));
}

void TstExport::safeFileNames_data()
{
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("plik");
    QTest::newRow("plain, Polish letters kept") << "Pług PL 300"
                                                << "Pług PL 300";
    // Nine characters become nine underscores: each is replaced by itself, and the length stays
    // the same.
    QTest::newRow("characters a file system refuses") << "A/B\\C:D*E?F\"G<H>I|J"
                                                      << "A_B_C_D_E_F_G_H_I_J";
    QTest::newRow("control characters") << "a\tb\nc"
                                        << "a_b_c";
    // Dots and blanks go as one mixed run, not just the last character.
    QTest::newRow("trailing dots and blanks") << "PL 300. . "
                                              << "PL 300";
    // The match ignores case. The next row shows that the whole name must match: "LPT1 x" is left
    // as it is.
    QTest::newRow("device name") << "con"
                                 << "_con";
    QTest::newRow("device name with a type") << "LPT1 x"
                                             << "LPT1 x";
    // A name that loses everything still gives a usable file name, never an empty one.
    QTest::newRow("nothing left") << " ... "
                                  << "_";
}

void TstExport::safeFileNames()
{
    QFETCH(QString, nazwa);
    QFETCH(QString, plik);
    QCOMPARE(bezpiecznaNazwaPliku(nazwa), plik);
}

void TstExport::proposedNameFitsIn255Bytes_data()
{
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("plik");
    // ".pdf" takes 4 of the 255 bytes, which leaves 251 for the name. At 2 bytes a letter that is
    // 125 letters and one byte unused.
    const QString l = QStringLiteral("ł");
    const QString u = QStringLiteral("😀");
    QTest::newRow("short") << "PL 300"
                           << "PL 300.pdf";
    QTest::newRow("200 Polish letters: 125 of their 2 bytes")
        << l.repeated(200) << l.repeated(125) + QStringLiteral(".pdf");
    // 1 + 62 * 4 = 249 bytes; a 63rd character would need 253, over the 251, so it goes whole. The
    // single letter in front keeps the limit from falling between two characters.
    QTest::newRow("four-byte characters are not split")
        << QStringLiteral("a") + u.repeated(100)
        << QStringLiteral("a") + u.repeated(62) + QStringLiteral(".pdf");
    QTest::newRow("exactly 255 bytes") << QString(251, u'a') << QString(251, u'a') + ".pdf";
    // The cut at 251 bytes falls right after the blank, which is then trimmed, so 250 letters
    // remain.
    QTest::newRow("a blank left at the cut goes")
        << QString(250, u'a') + QStringLiteral(" b") << QString(250, u'a') + ".pdf";
    // The replacing comes before the cut, and the cut counts the underscores.
    QTest::newRow("characters a file system refuses, then cut")
        << QStringLiteral("/").repeated(300) << QString(251, u'_') + ".pdf";
}

void TstExport::proposedNameFitsIn255Bytes()
{
    QFETCH(QString, nazwa);
    QFETCH(QString, plik);
    const QString wynik = proponowanaNazwaPliku(nazwa, QStringLiteral("pdf"));
    QCOMPARE(wynik, plik);
    QVERIFY(wynik.toUtf8().size() <= 255);
    // The name as proposed can be saved.
    QTemporaryDir dir;
    zapiszAtomowo(dir.filePath(wynik), "pdf");
    // Hidden files are listed as well, so a temporary file left behind would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{wynik});
}

void TstExport::saveReplacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("karta.csv"));
    zapiszAtomowo(sciezka, "stary");
    // The new content is shorter on purpose: writing over the old bytes without cutting the file
    // would leave "nowyy".
    zapiszAtomowo(sciezka, "nowy");
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("nowy"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("karta.csv")});
}

void TstExport::readOnlyTargetIsRefused_data()
{
    QTest::addColumn<bool>("przezLink");
    QTest::newRow("one's own file made read-only") << false;
    QTest::newRow("a link to it, as a save dialog may give") << true;
}

void TstExport::readOnlyTargetIsRefused()
{
    QFETCH(bool, przezLink);
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("porównanie.pdf"));
    {
        QFile f(plik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("poprzedni plik");
    }
    // Replacing a file by renaming another over it needs write permission on the folder only, so
    // the file's own read-only mark has to be checked by the save itself.
    QVERIFY(QFile::setPermissions(plik, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString sciezka = przezLink ? dir.filePath(QStringLiteral("link.pdf")) : plik;
    if (przezLink)
        QVERIFY(QFile::link(plik, sciezka));
    QString blad;
    // If nothing is thrown, blad stays empty and the comparison of the message below fails.
    try {
        zapiszAtomowo(sciezka, "nowy");
    } catch (const KorvaloError &e) {
        QCOMPARE(e.kind(), KorvaloError::Kind::Io);
        blad = e.text();
    }
    // The message names the path as it was given, here the link and not the file it points to.
    QCOMPARE(blad, QStringLiteral("Plik jest tylko do odczytu: ") + sciezka);
    QFile f(plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("poprzedni plik"));
    // The refused save must not have made the file writable either.
    QCOMPARE(QFileInfo(plik).permissions() &
                 (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The listing is sorted by name, so the link comes first. That it is still there shows that
    // the save did not remove it.
    QStringList zostaly{QStringLiteral("porównanie.pdf")};
    if (przezLink)
        zostaly.prepend(QStringLiteral("link.pdf"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), zostaly);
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
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("poprzedni plik");
    }
    // The path changes only after the old file is written, so the save aims at a folder that does
    // not exist while the old file stays beside it.
    if (przypadek == QLatin1String("folder"))
        sciezka = dir.filePath(QStringLiteral("brak/porównanie.pdf"));

    // A write beyond the limit fails as on a full disk (EFBIG instead of ENOSPC).
    rlimit dawny{};
    const bool limit = przypadek == QLatin1String("full");
    if (limit) {
        // Without this, the write past the limit would end the test program instead of failing
        // with an error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &dawny);
        rlimit maly = dawny;
        maly.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &maly), 0);
    }
    QString blad;
    try {
        // 1 MiB is far beyond the limit of 4096 bytes, so the save cannot succeed in part and pass
        // unnoticed.
        zapiszAtomowo(sciezka, QByteArray(1 << 20, 'x'));
    } catch (const KorvaloError &e) {
        QCOMPARE(e.kind(), KorvaloError::Kind::Io);
        blad = e.text();
    }
    // The limit holds for the whole process. It is lifted before the checks below, since a failed
    // check returns from the function at once.
    if (limit)
        setrlimit(RLIMIT_FSIZE, &dawny);

    // Only the beginning is compared, as the reason that follows differs between the two rows.
    QVERIFY2(blad.startsWith(QStringLiteral("Nie można zapisać pliku ") + sciezka),
             qPrintable(blad));
    QFile f(dir.filePath(QStringLiteral("porównanie.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("poprzedni plik"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("porównanie.pdf")});
}

void TstExport::saveOnAFullDiskIsWholeOrNothing_data()
{
    QTest::addColumn<qint64>("rozmiar");
    QTest::addColumn<qint64>("wolne");
    // The sizes step across 16 KiB one byte at a time, besides one far below and one far above the
    // free space.
    const QList<QPair<const char *, qint64>> rozmiary{
        {"100 B", 100},        {"8 KiB", 8192},  {"16 KiB - 1", 16383}, {"16 KiB", 16384},
        {"16 KiB + 1", 16385}, {"20 KB", 20000}, {"1 MiB", 1024 * 1024}};
    for (const auto &[dysk, wolne] :
         {QPair<const char *, qint64>{"full disk", 0}, {"8 KiB free", 8192}}) {
        // Seven sizes on two disks give 14 rows. With nothing free no size fits; with 8 KiB free
        // only "100 B" and "8 KiB" do.
        for (const auto &[nazwa, rozmiar] : rozmiary)
            QTest::addRow("%s, %s", nazwa, dysk) << rozmiar << wolne;
    }
}

// The complete new file, or the old one untouched and the reason said; never a
// file cut short, never a temporary file left.
void TstExport::saveOnAFullDiskIsWholeOrNothing()
{
    QFETCH(qint64, rozmiar);
    QFETCH(qint64, wolne);
    const QByteArray stary("poprzednia zawartość\r\n");
    QByteArray nowy(rozmiar, 'n');
    // The first and last bytes differ from the rest, so a copy that lost its beginning or end
    // cannot pass for the whole. The smallest size is 100, so both bytes exist.
    nowy.front() = 'N';
    nowy.back() = 'K';
    MalyDysk dysk;
    const QString nieGotowy = dysk.przygotuj(stary, wolne);
    // A machine that allows neither kind of small disk skips the row; that says nothing about the
    // save.
    if (!nieGotowy.isEmpty())
        QSKIP(qPrintable(nieGotowy));

    QString blad;
    try {
        zapiszAtomowo(dysk.sciezka(), nowy);
    } catch (const KorvaloError &e) {
        QCOMPARE(e.kind(), KorvaloError::Kind::Io);
        blad = e.text();
    }
    QFile f(dysk.sciezka());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray jest = f.readAll();
    // Equal sizes count as fitting: 8192 bytes into 8192 free must succeed, even though the old
    // file still takes up its own space.
    if (rozmiar <= wolne) {
        QCOMPARE(blad, QString());
        QVERIFY(jest == nowy);
    } else {
        // The text must end with the system's own reason: ENOSPC on the tmpfs, EFBIG under the
        // size limit.
        QCOMPARE(blad, QStringLiteral("Nie można zapisać pliku %1\n%2")
                           .arg(dysk.sciezka(), qt_error_string(dysk.powod())));
        QCOMPARE(jest, stary);
    }
    QStringList pliki{QStringLiteral("porównanie.csv")};
    if (dysk.tmpfs())
        pliki << QStringLiteral("zajete");
    // The filler sorts after the saved file, in the order in which the list was built.
    QCOMPARE(QDir(dysk.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), pliki);
}

void TstExport::cardPdfHoldsItsTextAsText()
{
    const QByteArray p = pdfKarty(plug(), stopka, QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(infoPdf(p, QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(infoPdf(p, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    // A4 upright is 210 mm wide, which is 595 points; the comparison below begins with 842, the
    // long side.
    QVERIFY(infoPdf(p, QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    const QString t = tekstPdf(p);
    // Values are looked for as printed in Polish: 12.5 as "12,5", the date as day, month and year,
    // and the range with an en dash.
    for (const QString &s :
         {QStringLiteral("PL 300 3-skibowy"), QStringLiteral("Przykład Łódź"),
          QStringLiteral("Pługi"), QStringLiteral("12,5"), QStringLiteral("12.05.2020"),
          QStringLiteral("pług zawieszany, zgodny z żółtą normą"), QStringLiteral("wartość"),
          QStringLiteral("jednostka"), QStringLiteral("zapotrz.mocy"), QStringLiteral("szerokość"),
          QStringLiteral("zakres"), QStringLiteral("1,1–1,4"), QStringLiteral("regulowana"),
          QStringLiteral("Baza danych: korvalo3a"), QStringLiteral("Korvalo 1,12"),
          QStringLiteral("21.12.2026")})
        QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));
    // The width's value 0 stands for its range and is not printed beside it.
    QVERIFY2(!t.split(u'\n').contains(QStringLiteral("0")), qPrintable(t));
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
        // Empty lines are dropped so that the count below is of header and image lines only.
        const QStringList linie =
            QString::fromUtf8(obrazy.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linie.size(), 3); // two header lines, one image
        // simplified() turns the column padding into single blanks, so the type, width and height
        // can be matched as one piece.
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
    const int strony = infoPdf(p, QStringLiteral("Pages")).toInt();
    // Three pages at least, so that there is a middle page besides the first and last. A failed
    // pdfinfo gives 0 and stops here.
    QVERIFY(strony >= 3);
    for (int s = 1; s <= strony; ++s) {
        const QString t = tekstPdf(p, s);
        // Every page says whose card it is and where in it the reader is.
        QVERIFY2(t.contains(m.nazwa + QStringLiteral(" ") + m.typ + QStringLiteral(" — Strona ") +
                            QString::number(s) + QStringLiteral(" z ") + QString::number(strony)),
                 qPrintable(t));
        // The rest concerns the repeated parts: the table heading and the footer on the pages
        // after the first.
        if (s == 1)
            continue;
        QVERIFY2(t.contains(QStringLiteral("jednostka")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Korvalo 1,12")));
    }
    // Every row made it, once.
    const QString t = tekstPdf(p);
    // Starts at 3 because the first three rows keep their own names. The line end in the pattern
    // keeps "parametr nr 11" from matching "parametr nr 110" as well.
    for (int i = 3; i < 120; ++i)
        QCOMPARE(t.count(QStringLiteral("parametr nr %1\n").arg(i)), 1);
}

void TstExport::comparisonPdfTitlesBreakAtBlanksOnly()
{
    // Six narrow columns; a name wider than its column at the usual size.
    QList<DaneMaszyny> szesc;
    for (int i = 0; i < 6; ++i) {
        DaneMaszyny m = plug();
        m.klucz.maszynaId = QString::number(30 + i);
        m.obrazek = QImage();
        // The first name has no blank at all, so it can only shrink or be broken at its hyphen;
        // the others have blanks to break at.
        m.nazwa = i == 0 ? QStringLiteral("Bronowo-Kultywator")
                         : QStringLiteral("Skibomet Orka O-%1").arg(i);
        m.typ = QStringLiteral("DT-60");
        szesc << m;
    }
    // false asks for the full table, not only the rows that differ.
    const QString s = tekstPdf(pdfPorownania(zbudujTabele(szesc), false, stopka,
                                             QLocale(QLocale::Polish, QLocale::Poland)));
    // pdftotext gives each line of a title as a line of its own.
    const QStringList linie = s.split(u'\n');
    QVERIFY2(linie.contains(QStringLiteral("Bronowo-Kultywator")), qPrintable(s));
    // The type stands on a line of its own in each of the six columns.
    QCOMPARE(linie.count(QStringLiteral("DT-60")), 6);
    for (int i = 1; i < 6; ++i)
        QVERIFY2(s.contains(QStringLiteral("O-%1").arg(i)), qPrintable(s));
    // The two halves that a break at the hyphen would leave.
    QVERIFY2(!linie.contains(QStringLiteral("-60")) && !linie.contains(QStringLiteral("DT-")),
             qPrintable(s));
}

void TstExport::comparisonPdfIsLandscapeAndRespectsOnlyDifferences()
{
    // Both start equal, so the rows that differ are known: what is changed below, and nothing
    // else. Price is changed; group and width stay the same.
    DaneMaszyny a = plug(), b = plug();
    b.klucz.maszynaId = QStringLiteral("21");
    b.nazwa = QStringLiteral("PL 400");
    b.typ = QStringLiteral("4-skibowy");
    b.cena = 14.0;
    b.obrazek = QImage();
    // One table serves both PDFs; the choice of rows is made at printing by the second argument.
    const TabelaPorownania t = zbudujTabele({a, b});
    const QLocale pl(QLocale::Polish, QLocale::Poland);

    const QByteArray wszystko = pdfPorownania(t, false, stopka, pl);
    QVERIFY2(infoPdf(wszystko, QStringLiteral("Page size")).startsWith(QStringLiteral("842")),
             qPrintable(infoPdf(wszystko, QStringLiteral("Page size"))));
    QString s = tekstPdf(wszystko);
    for (const QString &x :
         {QStringLiteral("Porównanie maszyn"), QStringLiteral("PL 300"), QStringLiteral("PL 400"),
          QStringLiteral("4-skibowy"), QStringLiteral("Przykład Łódź"),
          QStringLiteral("Cena (tys.zł)"), QStringLiteral("Grupa"), QStringLiteral("szerokość [m]"),
          QStringLiteral("1,1–1,4"), QStringLiteral("14"), QStringLiteral("Korvalo 1,12"),
          QStringLiteral("Porównanie maszyn — Strona 1 z 1")})
        QVERIFY2(s.contains(x), qPrintable(x + QStringLiteral(" missing in:\n") + s));

    // Price stays, as 12.5 and 14 differ. Group and width are equal in both machines and must
    // disappear, though the full PDF above has them.
    s = tekstPdf(pdfPorownania(t, true, stopka, pl));
    QVERIFY(s.contains(QStringLiteral("Cena (tys.zł)")));
    QVERIFY2(!s.contains(QStringLiteral("szerokość")), qPrintable(s));
    QVERIFY(!s.contains(QStringLiteral("Grupa")));
}

// Measuring text and drawing pages need Qt's fonts, so this test starts a GUI application and not
// just the core one.
QTEST_MAIN(TstExport)
#include "tst_export.moc"
