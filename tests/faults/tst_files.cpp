/*
 * Feeds damaged or unreadable files to the translation lookup and to the document viewer, and
 * checks both the result and the message boxes raised. Each test, and each data row, runs in a
 * fresh temporary directory that is also the current one, so the viewer can be given bare file
 * names. The lookup takes its file and encoding from the globals PlikJezyka and Kodowanie, which
 * the cleanup resets along with the directory.
 */
#include <QtTest>

#include "base/report.h"
#include "base/xq_lang.h"
#include "harness/harness.h"
#include "windows/info/zmianyU.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <memory>

// Files written elsewhere: a language file and viewer documents that are
// binary, unreadable or malformed. Each is either shown as well as it can be
// or reported once; the window stays open and keeps what it showed.
class TstFileFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void binaryLanguageFileIsSearchedWithoutFailing_data();
    void binaryLanguageFileIsSearchedWithoutFailing();
    void unreadableDocumentKeepsThePreviousText_data();
    void unreadableDocumentKeepsThePreviousText();
    void oddDocumentIsShownWithoutFailing_data();
    void oddDocumentIsShownWithoutFailing();

private:
    // Writes a file into the test's directory, replacing one of the same name, and returns its
    // full path.
    QString zapisz(const QString &nazwa, const QByteArray &dane);
    std::unique_ptr<QTemporaryDir> m_dir;
    // The current directory from before the test, to be restored by cleanup().
    QString m_poprzedni;
};

namespace
{
// Reproducible noise without the two characters that make a language line.
QByteArray szum(int n)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator g(20261220);
    QByteArray b(n, '\0');
    for (char &c : b) {
        c = char(g.bounded(256));
        // Offending bytes become NUL instead of being dropped, which keeps the length at n.
        // Without '=' or a line break the noise cannot contain an entry by chance.
        if (c == '=' || c == '\n')
            c = '\0';
    }
    return b;
}
} // namespace

void TstFileFaults::init()
{
    // Sends reported errors to the message boxes, where each test's BoxRecorder sees them.
    Report::setErrorReporter(&MessageBoxes::showReported);
    m_poprzedni = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TstFileFaults::cleanup()
{
    // These are globals: left alone, they would lead a later lookup to a file that is deleted
    // below.
    PlikJezyka.clear();
    Kodowanie = QStringLiteral("win");
    // Leave the directory before it is deleted; some systems refuse to remove the current one.
    QDir::setCurrent(m_poprzedni);
    m_dir.reset();
}

QString TstFileFaults::zapisz(const QString &nazwa, const QByteArray &dane)
{
    const QString sciezka = m_dir->filePath(nazwa);
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qWarning() << "cannot write" << sciezka;
    f.write(dane);
    return sciezka;
}

void TstFileFaults::binaryLanguageFileIsSearchedWithoutFailing_data()
{
    QTest::addColumn<QByteArray>("plik");
    QTest::addColumn<QString>("kodowanie");
    QTest::addColumn<QString>("wynik");
    // Without a matching line the lookup returns the key itself, so "tak" is the expected answer.
    QTest::newRow("noise: the key comes back") << szum(256 * 1024) << "win"
                                               << "tak";
    QTest::newRow("noise read as UTF-8") << szum(256 * 1024) << "utf-8"
                                         << "tak";
    // The explicit lengths matter: built from the bare literal, the array would end at the first
    // NUL.
    QTest::newRow("a good line between NULs")
        << QByteArray("\0\0\x01\n", 4) + "tak=yes\n" + QByteArray("\0\xff", 2) << "win"
        << "yes";
    // The broken sequences end with their own line break, and the good line must survive them. It
    // has no line break after it, so the end of the file must end the value too.
    QTest::newRow("broken UTF-8 before a good line")
        << QByteArray("\xff\xfe\xc3\x28\xe2\x82\n") + "tak=yes"
        << "utf-8"
        << "yes";
    // The length 9 counts the NUL and the line break; the value must come back whole, "y", NUL,
    // "es", not cut to "y".
    QTest::newRow("a NUL inside the value")
        << QByteArray("tak=y\0es\n", 9) << "win" << QStringLiteral("y") + QChar(0) + "es";
}

void TstFileFaults::binaryLanguageFileIsSearchedWithoutFailing()
{
    QFETCH(QByteArray, plik);
    QFETCH(QString, kodowanie);
    QFETCH(QString, wynik);
    BoxRecorder boxes;
    PlikJezyka = zapisz(QStringLiteral("jezyk.txt"), plik);
    Kodowanie = kodowanie;
    QCOMPARE(Tlumacz(QStringLiteral("tak")), wynik);
    QVERIFY(boxes.boxes.isEmpty());
}

void TstFileFaults::unreadableDocumentKeepsThePreviousText_data()
{
    QTest::addColumn<QString>("cel"); // what the document's name leads to
    QTest::addColumn<int>("rodzaj");
    // A folder is no document: the viewer's own "missing" message.
    QTest::newRow("a folder of that name") << QString() << int(MessageBoxes::Kind::Plain);
    // Write-only for everyone, root included.
    QTest::newRow("no right to read")
        << "/proc/sys/vm/drop_caches" << int(MessageBoxes::Kind::Failure);
    // Opens, but reading its first page fails.
    QTest::newRow("read fails") << "/proc/self/mem" << int(MessageBoxes::Kind::Failure);
}

void TstFileFaults::unreadableDocumentKeepsThePreviousText()
{
    QFETCH(QString, cel);
    QFETCH(int, rodzaj);
    // The /proc entries exist only on Linux; elsewhere these rows are skipped.
    if (!cel.isEmpty() && !QFileInfo::exists(cel))
        QSKIP("this system has no such file");
    // A good document is shown first, so that there is a text to keep.
    zapisz(QStringLiteral("a.txt"), "pierwszy");
    const QString nazwa = QStringLiteral("korvalo4_ver.txt");
    // An empty cel stands for the folder case; otherwise a link in the test's directory leads to
    // the system file, so the viewer still gets a plain name.
    if (cel.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkdir(nazwa));
    else
        QVERIFY(QFile::link(cel, m_dir->filePath(nazwa)));

    TZmianyF viewer;
    BoxRecorder boxes;
    viewer.NazwaPliku = QStringLiteral("a.txt");
    viewer.show();
    viewer.hide();
    // The name changes while the window is hidden, and the next show must try the new file, with
    // exactly one message.
    viewer.NazwaPliku = nazwa;
    viewer.show();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(int(boxes.boxes[0].kind), rodzaj);
    QVERIFY2(boxes.boxes[0].text.contains(nazwa), qPrintable(boxes.boxes[0].text));
    QCOMPARE(viewer.RichEdit1->toPlainText(), QStringLiteral("pierwszy"));
    QVERIFY(viewer.isVisible());
}

void TstFileFaults::oddDocumentIsShownWithoutFailing_data()
{
    QTest::addColumn<QByteArray>("dane");
    QTest::addColumn<QString>("zawiera"); // a piece of text that must show
    // The word at the very end shows that the text was not cut at a NUL or other odd byte on the
    // way.
    QTest::newRow("noise") << szum(512 * 1024) + "koniec"
                           << "koniec";
    QTest::newRow("only NUL bytes") << QByteArray(4096, '\0') << "";
    // Seven bytes: the mark, "a" and "b" in two bytes each, and half of a "c". The literal is
    // split because "\xfea" would be read as one longer hex number.
    QTest::newRow("UTF-16 mark, odd length") << QByteArray("\xff\xfe"
                                                           "a\0b\0c",
                                                           7)
                                             << "ab";
    // A reader that called itself for each bracket could run out of stack here; the "y" behind all
    // of them must still be shown.
    QTest::newRow("rich text nested 300 000 deep, never closed")
        << "{\\rtf1 x" + QByteArray(300000, '{') + "y"
        << "xy";
    // The file ends inside a control word, and the text before it must remain.
    QTest::newRow("rich text cut in a control word") << QByteArray("{\\rtf1 tekst\\pa") << "tekst";
    // The closing brackets come first, so there are far more of them than open groups.
    QTest::newRow("rich text, nothing but brackets")
        << "{\\rtf1 " + QByteArray(100000, '}') + QByteArray(100000, '{') << "";
}

void TstFileFaults::oddDocumentIsShownWithoutFailing()
{
    QFETCH(QByteArray, dane);
    QFETCH(QString, zawiera);
    zapisz(QStringLiteral("korvalo4_ver.txt"), dane);
    TZmianyF viewer;
    BoxRecorder boxes;
    viewer.NazwaPliku = QStringLiteral("korvalo4_ver.txt");
    viewer.show();
    // Odd content is not an error: the viewer must show what it can without any message.
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QVERIFY(viewer.isVisible());
    QVERIFY(viewer.RichEdit1->toPlainText().contains(zawiera));
}

QTEST_MAIN(TstFileFaults)
#include "tst_files.moc"
