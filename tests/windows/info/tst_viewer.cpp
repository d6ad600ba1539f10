/*
 * Tests how documents are found, decoded and shown, and then the documents built with the program.
 * init() makes a fresh temporary directory current and cleanup() restores the old one, so a bare
 * file name written with zapisz() is found there. A test sets NazwaPliku and then calls show(),
 * which is when the text is loaded; showing again after hide() loads anew. The later tests read
 * from the build directory by absolute path, and the two on the guide run the external tools
 * pdftotext and pdfimages and check what they print.
 */
#include <QtTest>

#include <QProcess>

#include "base/platform/codepage.h"
#include "harness/harness.h"
#include "harness/modal.h"
#include "logic/info/dokumentyprogramu.h"
#include "testconfig.h"
#include "windows/info/zmianyU.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

// The text viewer: what it shows for each kind of document, the missing-file
// message, the OK button on resizing, and where documents are looked up.
class TstViewer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsDocument_data();
    void showsDocument();
    void richTextKeepsItsFormatting();
    void missingFileKeepsThePreviousText();
    void okButtonStaysAtTheRight();
    void escapeDoesNotClose();
    void lookupOrder();
    void shippedDocumentsAreBesideTheProgram();
    void guideDescribesTheFindComparisonAndExportWindows();
    void guideReadsWellOnPaper();

private:
    // Kept out of the private slots section, because QtTest would run a slot without arguments
    // there as a test and this is a helper.
    void zapisz(const QString &nazwa, const QByteArray &dane);
    std::unique_ptr<QTemporaryDir> m_cwd;
    QString m_poprzedni;
};

void TstViewer::init()
{
    m_poprzedni = QDir::currentPath();
    m_cwd = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_cwd->path()));
}

void TstViewer::cleanup()
{
    // The old directory is made current again before the temporary one is removed, since Windows
    // refuses to delete a process's current directory.
    QDir::setCurrent(m_poprzedni);
    m_cwd.reset();
}

void TstViewer::zapisz(const QString &nazwa, const QByteArray &dane)
{
    QFile f(QDir(m_cwd->path()).filePath(nazwa));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

void TstViewer::showsDocument_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    // Lines are parted by a single newline here, as toPlainText() returns them, even for the row
    // whose file has CR LF.
    const QString pl = QStringLiteral("Wersja 1.12\nPoprawiono błąd żółć");
    QTest::newRow("plain text in the 8-bit code page")
        << Platform::toAnsi(QStringLiteral("Wersja 1.12\r\nPoprawiono błąd żółć")) << pl;
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + pl.toUtf8() << pl;
    // FF FE is the byte order mark of little-endian UTF-16; each character's two bytes are then
    // appended in host order.
    QByteArray utf16("\xFF\xFE");
    for (QChar c : pl)
        utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2); // little-endian host
    QTest::newRow("UTF-16 with a mark") << utf16 << pl;
    QTest::newRow("rich text")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 Wersja 1.12\\par "
                      "Poprawiono b\\'b3\\'b9d \\u380?\\'f3\\'b3\\'e6}")
        << pl;
    // The leading space means the content does not start with the rich-text signature, so the
    // markup has to appear as typed.
    QTest::newRow("rich-text markup in a plain file stays text")
        << QByteArray(" {\\rtf1 x}") << QStringLiteral(" {\\rtf1 x}");
}

void TstViewer::showsDocument()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    zapisz(QStringLiteral("dokument.txt"), content);
    TZmianyF viewer;
    // The default name is checked before the test replaces it.
    QCOMPARE(viewer.NazwaPliku, QStringLiteral("zmiany.txt"));
    viewer.NazwaPliku = QStringLiteral("dokument.txt");
    // Created before show(), so that a message raised while loading lands in the recorder.
    BoxRecorder boxes;
    viewer.show();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(viewer.RichEdit1->toPlainText(), shown);
}

void TstViewer::richTextKeepsItsFormatting()
{
    zapisz(QStringLiteral("r.rtf"), "{\\rtf1 zwykly {\\b gruby}}");
    // Starts with a brace but not with {\rtf, so it counts as plain text, backslash and all.
    zapisz(QStringLiteral("p.txt"), "{\\b nie}");
    TZmianyF viewer;
    viewer.NazwaPliku = QStringLiteral("r.rtf");
    viewer.show();
    // find() returns a cursor with the word selected, and charFormat() gives the format of the
    // character just before its end, the last letter of "gruby".
    QTextCursor c = viewer.RichEdit1->document()->find(QStringLiteral("gruby"));
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    // A plain document shown next carries none of it.
    viewer.hide();
    viewer.NazwaPliku = QStringLiteral("p.txt");
    viewer.show();
    QCOMPARE(viewer.RichEdit1->toPlainText(), QStringLiteral("{\\b nie}"));
    c = viewer.RichEdit1->document()->find(QStringLiteral("nie"));
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
}

void TstViewer::missingFileKeepsThePreviousText()
{
    zapisz(QStringLiteral("a.txt"), "pierwszy");
    TZmianyF viewer;
    BoxRecorder boxes;
    // A readable file goes first, so there is an earlier text that the failed load could wrongly
    // clear.
    viewer.NazwaPliku = QStringLiteral("a.txt");
    viewer.show();
    viewer.hide();
    viewer.NazwaPliku = QStringLiteral("brak.txt");
    viewer.show();
    // The recorder covers both showings, so exactly one box means the readable file raised none.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Brak pliku brak.txt"));
    QCOMPARE(viewer.RichEdit1->toPlainText(), QStringLiteral("pierwszy"));
    QVERIFY(viewer.isVisible());
}

void TstViewer::okButtonStaysAtTheRight()
{
    TZmianyF viewer;
    // No document is written in this test; the recorder takes whatever message showing the viewer
    // raises.
    BoxRecorder boxes;
    viewer.show();
    QCOMPARE(viewer.BitBtn1->size(), QSize(65, 25));
    for (int w : {478, 300, 700}) {
        viewer.resize(w, 250);
        // Retried, because the panel may follow the window's new size only after events are
        // processed.
        QTRY_COMPARE(viewer.Panel1->width(), w);
        // QRect::right() is the last pixel inside, hence the +1. At width 478 the button ends at
        // 473 and, being 65 wide, starts at 408.
        QCOMPARE(viewer.BitBtn1->geometry().right() + 1, w - 5);
        QCOMPARE(viewer.BitBtn1->y(), 1);
    }
    QCOMPARE(viewer.Panel1->height(), 25);
    // The panel sits on the bottom edge: for a height of 250 it starts at 225.
    QCOMPARE(viewer.Panel1->y() + 25, viewer.height());
}

void TstViewer::escapeDoesNotClose()
{
    zapisz(QStringLiteral("a.txt"), "tekst");
    TZmianyF viewer;
    BoxRecorder boxes;
    viewer.NazwaPliku = QStringLiteral("a.txt");
    bool otwarte = false;
    // Has to be arranged before exec(), which does not return until the callback clicks the
    // button.
    gdyModalne(this, &viewer, [&] {
        QTest::keyClick(viewer.RichEdit1, Qt::Key_Escape); // from the text box, as typed
        QTest::keyClick(&viewer, Qt::Key_Escape);
        // Only noted here and checked after exec(), so that the click that closes the viewer is
        // always reached.
        otwarte = viewer.isVisible();
        viewer.BitBtn1->click();
    });
    QCOMPARE(viewer.exec(), int(QDialog::Accepted));
    QVERIFY(otwarte);
}

void TstViewer::lookupOrder()
{
    QTemporaryDir a, b;
    auto put = [](const QTemporaryDir &d, const QString &name) {
        QFile f(d.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    // The same name lies in both directories, so the first one listed has to win.
    put(a, QStringLiteral("tylko-a.txt"));
    put(b, QStringLiteral("tylko-a.txt"));
    put(b, QStringLiteral("tylko-b.txt"));
    // A directory bearing the wanted name is no match; the search has to go on to the file in b.
    QVERIFY(QDir(m_cwd->path()).mkdir(QStringLiteral("folder.txt")));
    put(b, QStringLiteral("folder.txt"));
    // Present in the current directory and in a. The current directory wins, and the name comes
    // back as given, not as a full path.
    zapisz(QStringLiteral("tutaj.txt"), "x");
    put(a, QStringLiteral("tutaj.txt"));
    const QStringList dirs{a.path(), b.path()};

    QCOMPARE(znajdzDokument(QStringLiteral("tutaj.txt"), dirs), QStringLiteral("tutaj.txt"));
    QCOMPARE(znajdzDokument(QStringLiteral("tylko-a.txt"), dirs), a.filePath("tylko-a.txt"));
    QCOMPARE(znajdzDokument(QStringLiteral("tylko-b.txt"), dirs), b.filePath("tylko-b.txt"));
    QCOMPARE(znajdzDokument(QStringLiteral("folder.txt"), dirs), b.filePath("folder.txt"));
    // A name found nowhere and an empty name both give an empty string, so callers can test the
    // result with isEmpty().
    QCOMPARE(znajdzDokument(QStringLiteral("nigdzie.txt"), dirs), QString());
    QCOMPARE(znajdzDokument(QString(), dirs), QString());
}

void TstViewer::shippedDocumentsAreBesideTheProgram()
{
    // The current directory is the empty temporary one, so a hit can come from the build directory
    // alone.
    const QStringList besideProgram{QStringLiteral(KORVALO_BINARY_DIR)};
    for (const char *name : {"korvalo4_help.pdf", "korvalo4_ver.txt", "korvalo4_licencja.txt"}) {
        const QString path = znajdzDokument(QString::fromLatin1(name), besideProgram);
        QVERIFY2(!path.isEmpty(), name);
        QVERIFY2(QFileInfo(path).size() > 200, name);
    }
    QFile pdf(QDir(KORVALO_BINARY_DIR).filePath(QStringLiteral("korvalo4_help.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // The change log reads as Polish text in the viewer.
    TZmianyF viewer;
    BoxRecorder boxes;
    viewer.NazwaPliku = QDir(KORVALO_BINARY_DIR).filePath(QStringLiteral("korvalo4_ver.txt"));
    viewer.show();
    QVERIFY(boxes.boxes.isEmpty());
    const QString text = viewer.RichEdit1->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Wersja " KORVALO_PROJECT_VERSION)),
             qPrintable(text.left(200)));
    QVERIFY2(text.contains(QStringLiteral("ó")), qPrintable(text.left(200)));
    // The replacement character appears when bytes are decoded with the wrong encoding, so its
    // absence backs up the check for "ó".
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

// Reads the built guide with pdftotext, a Linux tool (blacklisted under Wine).
void TstViewer::guideDescribesTheFindComparisonAndExportWindows()
{
    const QString pdf = QDir(KORVALO_BINARY_DIR).filePath(QStringLiteral("korvalo4_help.pdf"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Also fails when the tool could not be started at all, since waitForFinished() then returns
    // false.
    QVERIFY(pdftotext.waitForFinished(20000));
    // As read, whatever the lines break at.
    const QString guide = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const char *chapter : {"6. Szukanie maszyny", "7. Porównanie maszyn",
                                "8. Zapis do PDF i CSV, wydruk", "Porównuj względem tej maszyny"})
        QVERIFY2(guide.contains(QString::fromUtf8(chapter)), chapter);
}

namespace
{
// Runs a tool and returns its standard output. If it does not start, takes over 20 seconds or
// exits with an error, the result is a text such as "(pdftotext failed)", which the callers'
// checks do not match and can print.
QString uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// The guide as printed: contents, no chapter title alone at the foot of a
// page, every screenshot inside the page, every keyboard step.
void TstViewer::guideReadsWellOnPaper()
{
    const QString pdf = QDir(KORVALO_BINARY_DIR).filePath(QStringLiteral("korvalo4_help.pdf"));
    const QString calosc =
        uruchom(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY2(calosc.contains(QStringLiteral("Spis treści")), qPrintable(calosc.left(300)));
    for (const char *krok : {"Enter", "Ctrl+D", "Ctrl+F", "F1", "Esc", "Delete"})
        QVERIFY2(calosc.contains(QString::fromUtf8(krok)), krok);

    // Matches a line that begins like a numbered title, such as "6. Szukanie maszyny".
    const QRegularExpression rozdzial(QStringLiteral("^\\d+\\. \\S"));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    const int stron = calosc.count(u'\f');
    QVERIFY(stron > 3);
    // Pages are numbered from 1, and passing the same number to -f and -l extracts that one page.
    for (int s = 1; s <= stron; ++s) {
        QStringList linie = uruchom(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                     QStringLiteral("-f"), QString::number(s), QStringLiteral("-l"),
                                     QString::number(s), pdf, QStringLiteral("-")})
                                .split(u'\n', Qt::SkipEmptyParts);
        // The page number stands last.
        while (!linie.isEmpty() &&
               (linie.last().trimmed().isEmpty() || linie.last().contains(QStringLiteral(" / "))))
            linie.removeLast();
        QVERIFY(!linie.isEmpty());
        // The last line left must not look like a title, which would mean its chapter starts on
        // the next page. Page 1 is exempt.
        QVERIFY2(!rozdzial.match(linie.last()).hasMatch() || s == 1,
                 qPrintable(QStringLiteral("page %1 ends with %2").arg(s).arg(linie.last())));
    }

    // pdfimages: width and height in pixels and their pixels per inch, per picture.
    const QStringList obrazy = uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2);
    // mid(2) has dropped the two heading lines of the listing, so only pictures are counted.
    QVERIFY(obrazy.size() >= 3);
    // A4 less 20 mm at each side and 18 mm at top and bottom, in points.
    const double szerokosc = (210.0 - 40.0) / 25.4 * 72.0, wysokosc = (297.0 - 36.0) / 25.4 * 72.0;
    // The limits come to about 481.9 by 739.8 points.
    for (const QString &linia : obrazy) {
        // Columns are padded with runs of spaces; simplified() makes them single, so the split
        // gives one entry per column. Entries 3 and 4 are the pixel size, 12 and 13 the
        // resolution.
        const QStringList p = linia.simplified().split(u' ');
        QVERIFY2(p.size() > 13, qPrintable(linia));
        // Pixels divided by pixels per inch give inches, and 72 points make an inch: 800 pixels at
        // 150 per inch are 384 points, which fits.
        const double w = p[3].toDouble() / p[12].toDouble() * 72.0;
        const double h = p[4].toDouble() / p[13].toDouble() * 72.0;
        // Half a point is allowed because the listing gives the resolution rounded.
        QVERIFY2(w <= szerokosc + 0.5 && h <= wysokosc + 0.5, qPrintable(linia));
    }
}

QTEST_MAIN(TstViewer)
#include "tst_viewer.moc"
