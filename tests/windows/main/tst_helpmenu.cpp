/*
 * Triggers the Help menu's actions and checks their effects: addresses passed to the desktop,
 * messages, and the text and position of the windows they open. URL handlers installed once for
 * the whole run collect addresses in adresy, and a recorder made for each test collects messages.
 * init() builds the windows afresh without a server, in an empty current directory, then clears
 * both records so that a test sees only its own effects. Where a command opens a window and waits,
 * a timer queued beforehand inspects the window and closes it.
 */
#include <QtTest>

#include "app/windows.h"
#include "base/xq2014.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "logic/info/dokumentyprogramu.h"
#include "windows/common/placement.h"
#include "windows/info/zmianyU.h"
#include "windows/platform/shellopen.h"
#include "windows/update/AktualU.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

// The Help menu commands: the help document, the online page, the viewer for
// the change log and the licence, and opening the update check.
class TstHelpMenu : public QObject
{
    Q_OBJECT
public slots:
    // Called by name through Qt's meta-object system, so it has to remain a slot taking one QUrl,
    // and its name must match the strings in initTestCase().
    void otwarto(const QUrl &url) { adresy << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void helpDocumentMissingIsReported();
    void helpDocumentInTheCurrentDirectoryIsOpened();
    void onlineHelpOpensTheProductPage();
    void pagesNothingCanOpenAreSaid();
    void changeLogThenMissingLicence();
    void updateCheckOpensCentredWithTheVersionRecord();

private:
    // The leading :: is essential: without it the method would call itself without end.
    Glowne *glowne() { return ::glowne(); }
    void zapisz(const QString &nazwa, const QByteArray &dane);
    // Nothing of that name may lie in the program's data folders for the test to mean anything.
    void wymagajBrakuWFolderachDanych(const QString &nazwa);

    QList<QUrl> adresy;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_cwd;
    QString m_poprzedni;
};

void TstHelpMenu::initTestCase()
{
    // From here on, http and file addresses opened through QDesktopServices land in adresy instead
    // of starting a browser or a document reader. The registration is global to the process.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "otwarto");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "otwarto");
}

void TstHelpMenu::cleanupTestCase()
{
    // The handlers refer to this object, so they are removed before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TstHelpMenu::init()
{
    m_settings = std::make_unique<TestSettings>();
    // This base address is the prefix of the page addresses the tests expect.
    m_settings->set(QStringLiteral("web/makers"), QStringLiteral("http://127.0.0.1:9"));
    FixtureSnapshot::withoutServer(*m_settings);
    m_boxes = std::make_unique<BoxRecorder>();
    // Taken before the directory changes, so that cleanup() can go back to it.
    m_poprzedni = QDir::currentPath();
    m_cwd = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_cwd->path()));
    WersjaBiezaca =
        Mwersja{QStringLiteral("Korvalo4"), 1.12, QDateTime(QDate(2021, 10, 5), QTime(0, 0))};
    utworzOkna(false);
    // A fixed position and size give the centring checks a known rectangle to work from.
    glowne()->okno->setGeometry(101, 80, 801, 601);
    // No server answers: the start-up connection's one message, set aside.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    // Without this the start-up message would be counted in each test, for example where exactly
    // one box is expected.
    m_boxes->clear();
    adresy.clear();
}

void TstHelpMenu::cleanup()
{
    zniszczOkna();
    // The directory is left before it is deleted, since Windows will not remove a process's
    // current directory.
    QDir::setCurrent(m_poprzedni);
    m_cwd.reset();
    m_boxes.reset();
    m_settings.reset();
}

void TstHelpMenu::zapisz(const QString &nazwa, const QByteArray &dane)
{
    // Opened without text mode, so the bytes are written unchanged, line endings included. The
    // file is closed when f goes out of scope, before the command under test reads it.
    QFile f(QDir(m_cwd->path()).filePath(nazwa));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

void TstHelpMenu::wymagajBrakuWFolderachDanych(const QString &nazwa)
{
    if (!znajdzDokument(nazwa).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is installed on this system").arg(nazwa)));
}

void TstHelpMenu::helpDocumentMissingIsReported()
{
    wymagajBrakuWFolderachDanych(QStringLiteral("korvalo4_help.pdf"));
    glowne()->Jakuywa1->trigger();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Warning);
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Brak pliku pomocy \"korvalo4_help.pdf\""));
    QVERIFY(adresy.isEmpty());

    // F1 in the main window does what "Jak używać" does.
    m_boxes->clear();
    // A key press reaches a shortcut only in an active window, so the main window is shown and
    // waited for here; triggering the action directly needs neither.
    glowne()->show();
    glowne()->okno->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(glowne()->okno));
    QTest::keyClick(glowne()->okno, Qt::Key_F1);
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Brak pliku pomocy \"korvalo4_help.pdf\"")});
}

void TstHelpMenu::helpDocumentInTheCurrentDirectoryIsOpened()
{
    zapisz(QStringLiteral("korvalo4_help.pdf"), "%PDF-1.4\n");
    glowne()->Jakuywa1->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{});
    // Comparing the whole list also proves that the document was opened just once, by its absolute
    // path. Its contents play no part in the check.
    QCOMPARE(adresy,
             QList<QUrl>{QUrl::fromLocalFile(
                 QDir(m_cwd->path()).absoluteFilePath(QStringLiteral("korvalo4_help.pdf")))});
}

void TstHelpMenu::onlineHelpOpensTheProductPage()
{
    glowne()->Pomoconline1->trigger();
    QCOMPARE(adresy, QList<QUrl>{QUrl(
                         QStringLiteral("http://127.0.0.1:9/index.php?id=Programy&id1=Korvalo"))});
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstHelpMenu::pagesNothingCanOpenAreSaid()
{
    Platform::setOpenUrlHook([](const QUrl &) { return false; });
    // The hook outlives the test unless removed, and a failing QCOMPARE returns early; the guard
    // clears it on every way out.
    const auto bezHaka = qScopeGuard([] { Platform::setOpenUrlHook({}); });
    const QStringList powiedziane{QStringLiteral("Nie można otworzyć przeglądarki internetowej")};
    glowne()->Pomoconline1->trigger();
    QCOMPARE(m_boxes->texts(), powiedziane);
    // The update window's download page too.
    m_boxes->clear();
    // The address is set by hand because no update check has run here, and the handler is called
    // without showing the window.
    okna().AktualF()->AdresURLftp = QStringLiteral("http://127.0.0.1:9/?id=Programy");
    okna().AktualF()->Button2Click();
    QCOMPARE(m_boxes->texts(), powiedziane);
    // The help document keeps its own texts.
    m_boxes->clear();
    // The file has to exist: without it the command would report a missing document and never get
    // as far as failing to open one.
    zapisz(QStringLiteral("korvalo4_help.pdf"), "%PDF-1.4\n");
    glowne()->Jakuywa1->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Proszę zainstalowac Acrobat Reader")});
}

void TstHelpMenu::changeLogThenMissingLicence()
{
    wymagajBrakuWFolderachDanych(QStringLiteral("korvalo4_licencja.txt"));
    zapisz(QStringLiteral("korvalo4_ver.txt"), "Wersja 1.12\r\n- poprawki");
    TZmianyF *viewer = okna().ZmianyF();
    QString tytul, tekst;
    QPoint pozycja, oczekiwana;
    auto podejrzyjIZamknij = [&] {
        // Centred by the window's size as known when the command runs.
        oczekiwana = wysrodkowanie(glowne()->frameGeometry(), viewer->frameGeometry().size());
        // The timer fires once an event loop runs, which happens inside trigger() while the viewer
        // is open. The click then closes the viewer and lets trigger() return. Title, text and
        // position are copied out because the comparisons come after closing. The lambda holds
        // references to the test's locals, so it must run before the test ends.
        QTimer::singleShot(0, viewer, [&] {
            tytul = viewer->windowTitle();
            tekst = viewer->RichEdit1->toPlainText();
            pozycja = viewer->pos();
            viewer->BitBtn1->click();
        });
    };

    // Has to come before each trigger(), as one call serves a single opening of the viewer.
    podejrzyjIZamknij();
    glowne()->Zmiany1->trigger();
    QCOMPARE(tytul, QStringLiteral("Zmiany w programie"));
    // The file holds "\r\n", but the text widget returns its paragraphs joined by a plain "\n".
    QCOMPARE(tekst, QStringLiteral("Wersja 1.12\n- poprawki"));
    QCOMPARE(pozycja, oczekiwana);
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(!viewer->isVisible());

    podejrzyjIZamknij();
    glowne()->Licencja1->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Brak pliku korvalo4_licencja.txt")});
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(tytul, QStringLiteral("Licencja"));
    // With the licence missing, the viewer still opens under the new title and file name but keeps
    // the change log's text from the first command. The two steps therefore depend on their order
    // and on sharing one viewer.
    QCOMPARE(tekst, QStringLiteral("Wersja 1.12\n- poprawki"));
    QCOMPARE(viewer->NazwaPliku, QStringLiteral("korvalo4_licencja.txt"));
}

void TstHelpMenu::updateCheckOpensCentredWithTheVersionRecord()
{
    TAktualF *okno = okna().AktualF();
    const QPoint oczekiwana =
        wysrodkowanie(glowne()->frameGeometry(), okno->frameGeometry().size());
    QPoint pozycja;
    // Queued before the command for the same reason as in the viewer test: reject() ends the wait
    // inside trigger().
    QTimer::singleShot(0, okno, [&] {
        pozycja = okno->pos();
        okno->reject();
    });
    glowne()->Sprawdwersj1->trigger();
    QCOMPARE(pozycja, oczekiwana);
    QCOMPARE(okno->AdresURL,
             QStringLiteral("http://127.0.0.1:9/index.php?id=Programy&id1=Korvalo"));
    QCOMPARE(okno->NazwaProgramu, QStringLiteral("Korvalo4"));
    // The expected version and date are formatted with the local settings, so the comparison holds
    // whatever decimal separator or date order the system uses.
    QCOMPARE(okno->WersjaProgramu, LiczbaNaTekstLokalnie(1.12));
    QCOMPARE(okno->DataProgramu,
             QLocale::system().toString(QDate(2021, 10, 5), QLocale::ShortFormat));
    // Opening never checks by itself.
    QCOMPARE(okno->StaticText2->text(), QStringLiteral("Aktualizacje"));
    QCOMPARE(okno->StaticText13->text(), QString());
    QVERIFY(m_boxes->boxes.isEmpty());
    // Opening the window must not send the user to a page either.
    QVERIFY(adresy.isEmpty());
}

QTEST_MAIN(TstHelpMenu)
#include "tst_helpmenu.moc"
