/*
 * Drives the program's main window and its comparison window as a user would, against a test
 * catalogue, and checks texts, colours, files and printed output. init() builds a fresh set of
 * windows, settings, picture server and scratch folder before a test, and cleanup() takes them
 * down, so no test relies on what an earlier one left. Tests put a machine on the card with
 * pokaz() or into the comparison with dodajZListy(), then read the comparison table by row title
 * and column number. File and print dialogs are replaced by functions that answer at once, and
 * message boxes are recorded, so nothing waits for a person.
 */
#include <QtTest>

#include "catalogue/nawigacja.h"
#include "catalogue/query.h"
#include "compare/PorownanieU.h"
#include "compare/ramkakolumny.h"
#include "export/dialogi.h"
#include "export/zapis.h"
#include "find/ostatnie.h"
#include "harness/harness.h"
#include "shell/Korvalo4.h"
#include "shell/Unit1.h"
#include "shell/windows.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

namespace
{
// Text of a PDF, read by the external pdftotext program, which must be installed. A missing
// program, a run over 20 seconds or a non-zero exit code gives a fixed failure text instead, so a
// check that looks for content fails and shows why. A check that something is absent needs a
// positive check on the same text beside it.
QString tekstPdf(const QString &plik)
{
    QProcess p;
    // The last argument, a dash, sends the text to standard output, so no second file appears next
    // to the PDF; one test later requires that folder to be empty.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), plik, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Row titles in row order, so a position in this list is also a row number in the model. It holds
// only until rows are hidden, added or removed.
QStringList tytulyWierszy(QAbstractItemModel *m)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->headerData(i, Qt::Vertical).toString();
    return r;
}

// The cell of a row (by title) and a column.
QModelIndex komorka(QAbstractItemModel *m, const QString &tytul, int kolumna)
{
    // A title that is absent gives an invalid index, whose data reads as empty text. An expected
    // empty cell therefore proves a gap only if another check shows that the row exists.
    const int wiersz = tytulyWierszy(m).indexOf(tytul);
    return wiersz < 0 ? QModelIndex() : m->index(wiersz, kolumna);
}
} // namespace

// The private slots run in the order they are declared, with init() before and cleanup() after.
// The helpers below them are not slots, so the test runner doesn't take them for tests.
class TstPorownanie : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuActionsNeedAMachineOnTheCard();
    void tableFromTheCatalogueWithRangesGapsAndNulls();
    void addingFromTheListLeavesTheCardAlone();
    void atMostSixMachinesAndNoneTwice();
    void onlyDifferencesAndMarks();
    void removeAndClear();
    void choosingAColumnKeepsTheMarks();
    void anotherDatabaseEmptiesTheSet();
    void headerDoubleClickShowsTheMachineOnTheCard();
    void cardToPdfThroughTheMenu();
    void printingGoesThroughThePrintDialog();
    void comparisonSavedAsCsvAndPdf();
    void aFailedSaveNamesTheFile();
    void controlsHaveAccessibleNames();
    void eachAdditionIsSaidAndCounted();
    void referenceMachineShowsEachDifference();
    void saveFolderAndWindowSizeOutliveTheProgram();

private:
    // These three ask for the object afresh on each call, because zniszczOkna() and utworzOkna()
    // can replace the windows in the middle of a test, as the last one does. A stored window
    // pointer would then dangle.
    TMainForm *win() { return okna().MainForm; }
    TPorownanieF *okno() { return okna().PorownanieF(); }
    QAbstractItemModel *model() { return okno()->StringGrid1->model(); }
    void pokaz(const QString &grupa, const QString &firma, const QString &maszyna);
    void dodajZListy(const QString &grupa, const QString &firma, const QString &maszyna);
    void kliknijTytul(int kolumna);

    // Made anew in init() and deleted by hand in cleanup(); its parent, the test object, lives on
    // through all the tests and would otherwise collect one server per test.
    TestHttpServer *m_http = nullptr;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_dir;
    // File names, without folders, that the program proposed to the file dialog since init(), in
    // the order of the calls.
    QStringList m_proponowane;
    // The path that the replaced file dialog answers with. Empty means the user cancelled, so a
    // test must set it before it expects a file.
    QString m_wybrany;
};

void TstPorownanie::initTestCase()
{
    wypelnijWersje();
    // The expected texts have a decimal comma, such as "95,5", so the locale is fixed and not
    // taken from the computer the tests run on.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The windows keep the user's state (save folder, window size): in a test folder.
    QStandardPaths::setTestModeEnabled(true);
}

void TstPorownanie::init()
{
    // Without a catalogue server the test is skipped, not failed, and this comes before anything
    // is created.
    if (!TestDb::available())
        QSKIP("no test catalogue server (run through scripts/test)");
    m_http = new TestHttpServer(this);
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg(64, 48);
    // Only this one picture is served. The table test relies on C-80 having a thumbnail and C-60
    // having none.
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("1"));
    // The settings must be in force, and the boxes recorded, before utworzOkna() at the end builds
    // windows that may already use them.
    m_settings->apply();
    m_boxes = std::make_unique<BoxRecorder>();
    // State left behind by an earlier run that broke off would give the windows a remembered
    // folder or size, so it goes before they are built.
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_dir = std::make_unique<QTemporaryDir>();
    m_proponowane.clear();
    m_wybrany.clear();
    // Replaces the file dialog for the whole test: it notes the proposed name and answers with
    // whatever m_wybrany holds at the time of the call, so a test can change the answer between
    // two saves.
    DialogiZapisu::ustawDialogPliku(
        [this](QWidget *, const QString &, const QString &proponowany, const QString &) {
            m_proponowane << QFileInfo(proponowany).fileName();
            return m_wybrany;
        });
    utworzOkna(false);
}

void TstPorownanie::cleanup()
{
    // The replaced dialogs may hold references to local variables of a test that has already
    // returned, so they are withdrawn before anything else is taken down.
    DialogiZapisu::ustawDialogPliku({});
    DialogiZapisu::ustawDialogDruku({});
    // The windows go first, while settings, recorder and server still exist. The state file is
    // removed after them, so whatever was stored up to that point doesn't reach the next test.
    zniszczOkna();
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_boxes.reset();
    m_settings.reset();
    m_dir.reset();
    delete m_http;
    m_http = nullptr;
}

// Puts a machine on the card: group, then firm, then a click on its row in the list. The order
// matters, because each choice narrows what the next one offers. The closing check makes sure the
// card really shows the machine before the test goes on.
void TstPorownanie::pokaz(const QString &grupa, const QString &firma, const QString &maszyna)
{
    if (named<QComboBox>(win(), "DBLookupComboBox1")->currentText() != grupa)
        QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox1"), grupa));
    if (named<QComboBox>(win(), "DBLookupComboBox2")->currentText() != firma)
        QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox2"), firma));
    // findRow() gives a negative row when the list lacks the name; the check after it then prints
    // the name that was looked for.
    const int row = findRow(named<QTableView>(win(), "DBGrid1"), 1, maszyna);
    QVERIFY2(row >= 0, qPrintable(maszyna));
    clickCell(named<QTableView>(win(), "DBGrid1"), row, 1);
    QCOMPARE(named<QLineEdit>(win(), "DBEdit1")->text(), maszyna);
}

// Adds a machine to the comparison through the context menu of its list row, without clicking the
// row. If group and firm are already the current ones, the boxes are left untouched, which matters
// to tests that need the card unchanged: choosing another firm takes the machine off the card.
void TstPorownanie::dodajZListy(const QString &grupa, const QString &firma, const QString &maszyna)
{
    if (named<QComboBox>(win(), "DBLookupComboBox1")->currentText() != grupa)
        QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox1"), grupa));
    if (named<QComboBox>(win(), "DBLookupComboBox2")->currentText() != firma)
        QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox2"), firma));
    const int row = findRow(named<QTableView>(win(), "DBGrid1"), 1, maszyna);
    QVERIFY2(row >= 0, qPrintable(maszyna));
    // The menu is built but not opened, so nothing blocks. The caller owns it, and its action is
    // found inside it, so the action must be triggered before the menu is deleted.
    QMenu *menu = win()->menuWiersza(row);
    QAction *dodaj = menu->findChild<QAction *>(QStringLiteral("DodajWiersz"));
    QVERIFY(dodaj);
    QCOMPARE(dodaj->text(), QStringLiteral("Dodaj do porównania"));
    dodaj->trigger();
    delete menu;
}

void TstPorownanie::menuActionsNeedAMachineOnTheCard()
{
    QList<QAction *> akcje = named<QMenu>(win(), "Maszyny1")->actions();
    QVERIFY(akcje.size() >= 5);
    // Only the last five entries are looked at: with 9 entries, mid(4) keeps numbers 4 to 8.
    // Entries added higher up in the menu don't disturb the test, while one added at the end does.
    akcje = akcje.mid(akcje.size() - 5);
    QVERIFY(akcje[0]->isSeparator());
    // The texts as shown, without their mnemonic markers.
    auto tekst = [](const QAction *a) { return QString(a->text()).remove(u'&'); };
    QCOMPARE(tekst(akcje[1]), QStringLiteral("Dodaj do porównania"));
    QCOMPARE(akcje[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QCOMPARE(tekst(akcje[2]), QStringLiteral("Porównaj maszyny..."));
    QCOMPARE(tekst(akcje[3]), QStringLiteral("Karta maszyny do PDF..."));
    QCOMPARE(tekst(akcje[4]), QStringLiteral("Drukuj kartę..."));
    QCOMPARE(akcje[4]->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    for (QAction *a : {named<QAction>(win(), "DodajDoPorownania1"),
                       named<QAction>(win(), "KartaPdf1"), named<QAction>(win(), "DrukujKarte1")})
        QVERIFY(!a->isEnabled());
    // Opening the comparison needs no machine on the card, unlike the three actions above.
    QVERIFY(named<QAction>(win(), "Porownaj1")->isEnabled());
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    for (QAction *a : {named<QAction>(win(), "DodajDoPorownania1"),
                       named<QAction>(win(), "KartaPdf1"), named<QAction>(win(), "DrukujKarte1")})
        QVERIFY(a->isEnabled());
    // Another firm leaves the card without a machine, so adding must be disabled again and not
    // keep the last one shown.
    QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox2"), QStringLiteral("Agromet")));
    QVERIFY(!named<QAction>(win(), "DodajDoPorownania1")->isEnabled());

    named<QAction>(win(), "Porownaj1")->trigger();
    QVERIFY(okno()->isVisible());
    QCOMPARE(okno()->windowTitle(), QStringLiteral("Porównanie maszyn"));
    QVERIFY(!okno()->isModal());
    // A second call must bring back the same window; a second TPorownanieF under the main window
    // would mean two separate sets.
    named<QAction>(win(), "Porownaj1")->trigger();
    QCOMPARE(win()->findChildren<TPorownanieF *>().size(), 1);
}

void TstPorownanie::tableFromTheCatalogueWithRangesGapsAndNulls()
{
    // The order of adding is the order of columns: C-60 becomes column 0 and C-80 column 1 in the
    // checks below.
    pokaz(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    named<QAction>(win(), "DodajDoPorownania1")->trigger();
    pokaz(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    named<QAction>(win(), "DodajDoPorownania1")->trigger();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));

    QAbstractItemModel *m = model();
    QCOMPARE(m->columnCount(), 2);
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("C-80\n4x2\nPrzykład"));
    const QStringList tytuly = tytulyWierszy(m);
    QCOMPARE(tytuly.mid(0, 3),
             (QStringList{QStringLiteral("Grupa"), QStringLiteral("Cena (tys.zł)"),
                          QStringLiteral("Data ceny")}));
    // "moc" is on both machines and makes one row.
    QCOMPARE(tytuly.count(QStringLiteral("moc [kW]")), 1);
    // Deleted definitions, units and values stay out, as on the card.
    QCOMPARE(tytuly.size(), 3 + 8);
    // Each empty cell checked here is paired with a filled one in the same row. The price is
    // missing for C-60 but 150 for C-80, and "cena [tys.zł]" is 95,5 for C-60 but missing for
    // C-80, so the empty text comes from a gap and not from a missing row.
    QCOMPARE(komorka(m, QStringLiteral("Grupa"), 0).data().toString(), QStringLiteral("Ciągniki"));
    QCOMPARE(komorka(m, QStringLiteral("Cena (tys.zł)"), 0).data().toString(), QString());
    QCOMPARE(komorka(m, QStringLiteral("Cena (tys.zł)"), 1).data().toString(),
             QStringLiteral("150"));
    QCOMPARE(komorka(m, QStringLiteral("Data ceny"), 1).data().toString(),
             QStringLiteral("01.03.2021"));
    QCOMPARE(komorka(m, QStringLiteral("moc [kW]"), 0).data().toString(), QStringLiteral("60"));
    // A parameter with two limits shows as one text joined by an en dash, not a hyphen.
    QCOMPARE(komorka(m, QStringLiteral("moc [kW]"), 1).data().toString(), QStringLiteral("75–85"));
    QCOMPARE(komorka(m, QStringLiteral("cena [tys.zł]"), 0).data().toString(),
             QStringLiteral("95,5"));
    QCOMPARE(komorka(m, QStringLiteral("cena [tys.zł]"), 1).data().toString(), QString());

    // The thumbnail comes as the card's picture does; no picture, no thumbnail.
    QVERIFY(m->headerData(0, Qt::Horizontal, Qt::UserRole + 1).isNull());
    QVERIFY(!m->headerData(1, Qt::Horizontal, Qt::UserRole + 1).value<QPixmap>().isNull());
    // ... and is painted above the title: the two columns' headers differ there.
    okno()->show();
    QHeaderView *h = okno()->StringGrid1->horizontalHeader();
    const QImage naglowek = h->grab().toImage();
    const int y = 30;
    // Both pixels lie in the middle of their own column and at the same height, so C-80's picture
    // is compared with the same spot above C-60's title.
    QVERIFY(naglowek.pixelColor(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, y) !=
            naglowek.pixelColor(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, y));
}

void TstPorownanie::addingFromTheListLeavesTheCardAlone()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // Statements and row count are noted before the addition. If reading PL 400 went through these
    // queries, their text would differ afterwards even if the card still looked the same.
    const QString s4 = named<Zapytanie>(win(), "UniQuery4")->statement();
    const QString s5 = named<Zapytanie>(win(), "UniQuery5")->statement();
    const int parametry = named<QTableView>(win(), "DBGrid2")->model()->rowCount();
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));
    QCOMPARE(named<QLineEdit>(win(), "DBEdit1")->text(), QStringLiteral("PL 300"));
    QCOMPARE(named<Zapytanie>(win(), "UniQuery4")->statement(), s4);
    QCOMPARE(named<Zapytanie>(win(), "UniQuery5")->statement(), s5);
    QCOMPARE(named<QTableView>(win(), "DBGrid2")->model()->rowCount(), parametry);

    // The context menu is for a row: none on empty space.
    QMenu *menu = win()->menuWiersza(0);
    // Two entries are expected, adding and the card's PDF; neither is triggered here.
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Karta maszyny do PDF..."));
    delete menu;
}

// Three, two and one machine from different firms and groups fill the set to its limit of 6, which
// also shows that a comparison may mix groups.
void TstPorownanie::atMostSixMachinesAndNoneTwice()
{
    for (const char *m : {"PL 300", "PL 400", "PL 600"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QString::fromUtf8(m));
    for (const char *m : {"PL 200", "PL 500"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Agromet"), QString::fromUtf8(m));
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    QCOMPARE(okno()->maszyny().size(), 6);
    QVERIFY(m_boxes->boxes.isEmpty());

    // One already there does nothing, even when the set is full.
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    QVERIFY(m_boxes->boxes.isEmpty());
    // C-80 is new, so now the limit applies. Together with the step above this fixes the order of
    // the rules: "already there" is decided before "full", otherwise repeating C-60 would bring up
    // the message too.
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Można porównać najwyżej 6 maszyn")});
    QCOMPARE(okno()->maszyny().size(), 6);
    QCOMPARE(model()->columnCount(), 6);
}

void TstPorownanie::onlyDifferencesAndMarks()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 600"));
    QAbstractItemModel *m = model();
    const int wszystkie = m->rowCount();
    // Row numbers taken while all rows are shown. They serve only until the box is ticked; after
    // that the test looks rows up by title.
    const int grupa = tytulyWierszy(m).indexOf(QStringLiteral("Grupa"));
    const int cena = tytulyWierszy(m).indexOf(QStringLiteral("Cena (tys.zł)"));
    QVERIFY(!m->headerData(grupa, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    // A bold title marks a row whose values differ: the group is the same for all three, the
    // prices are not.
    QVERIFY(m->headerData(cena, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    // 12.5, 14 and 0: PL 600 is lowest, PL 400 highest.
    QVERIFY(m->index(cena, 2).data(Qt::BackgroundRole).isValid());
    QCOMPARE(m->index(cena, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Najniższa wartość"));
    QCOMPARE(m->index(cena, 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Najwyższa wartość"));
    // 12.5 lies between 0 and 14, so it gets no tint. The price 0 counts as a real value here, not
    // as a gap, or PL 300 would be the lowest.
    QVERIFY(!m->index(cena, 0).data(Qt::BackgroundRole).isValid());
    // Numbers on the right, texts on the left.
    QCOMPARE(m->index(cena, 0).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!m->index(grupa, 0).data(Qt::TextAlignmentRole).isValid());

    okno()->CheckBox1->click();
    // Equal rows disappear and differing ones stay; unticking the box must bring back exactly the
    // number counted at the start.
    QVERIFY(m->rowCount() < wszystkie);
    QVERIFY(!tytulyWierszy(m).contains(QStringLiteral("Grupa")));
    QVERIFY(tytulyWierszy(m).contains(QStringLiteral("Cena (tys.zł)")));
    // Only PL 300 has parameters: each of its rows differs from two gaps.
    QVERIFY(tytulyWierszy(m).contains(QStringLiteral("zapotrz.mocy [kW]")));
    okno()->CheckBox1->click();
    QCOMPARE(m->rowCount(), wszystkie);
}

void TstPorownanie::removeAndClear()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // Removing needs a chosen column, so the button stays disabled until a title is clicked.
    QVERIFY(!okno()->Button1->isEnabled());
    kliknijTytul(0);
    QVERIFY(okno()->Button1->isEnabled());
    okno()->Button1->click();
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));
    // isVisibleTo() asks whether the label would show if its window did, so the check works
    // without opening the window.
    QVERIFY(!okno()->Label2->isVisibleTo(okno()));
    okno()->Button2->click();
    QCOMPARE(model()->columnCount(), 0);
    // Empty, the window says how to fill it.
    QVERIFY(okno()->Label2->isVisibleTo(okno()));
    QCOMPARE(okno()->Label2->text(), QStringLiteral("Dodaj maszyny przez Maszyny → Dodaj do "
                                                    "porównania (Ctrl+D) lub z okna Szukaj "
                                                    "maszyny"));
    // With an empty set there is nothing to remove, save or print. Button6 is not in the list,
    // since it closes the window and must keep working.
    for (QPushButton *b :
         {okno()->Button1, okno()->Button2, okno()->Button3, okno()->Button4, okno()->Button5})
        QVERIFY(!b->isEnabled());
    QVERIFY(m_boxes->boxes.isEmpty());
}

// Sends a real mouse click to the middle of a column title, so the choice goes through the view's
// own handling. The position is in viewport coordinates: a section starting at 100 and 80 wide is
// clicked at x 140.
void TstPorownanie::kliknijTytul(int kolumna)
{
    QHeaderView *h = okno()->StringGrid1->horizontalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(kolumna) + h->sectionSize(kolumna) / 2, h->height() / 2));
}

void TstPorownanie::choosingAColumnKeepsTheMarks()
{
    // GIVEN PL 300 (12.5) and PL 400 (14): the price row tinted, "Grupa" equal
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // The test compares painted pixels, so the window has to be on the screen before the first
    // picture is taken.
    okno()->pokaz(win());
    QVERIFY(QTest::qWaitForWindowExposed(okno()));
    QTableView *g = okno()->StringGrid1;
    const QModelIndex cena = komorka(model(), QStringLiteral("Cena (tys.zł)"), 0);
    QVERIFY(cena.isValid());
    const QRect r = g->visualRect(cena);
    // Inside the cell, clear of its text and of a frame along its edges.
    const QPoint tlo(r.left() + RamkaKolumny::grubosc + 2, r.top() + RamkaKolumny::grubosc + 1);
    // Paints the table anew on each call, so the colour is the one shown after the latest click.
    auto piksel = [&](QPoint p) { return g->viewport()->grab().toImage().pixelColor(p); };
    // The row titles as painted before any click. Comparing the whole picture later catches a
    // change of weight or highlight that choosing a cell or column might cause there.
    const QImage tytuly = g->verticalHeader()->grab().toImage();
    QCOMPARE(piksel(tlo), kolorNajnizszej());

    // WHEN a cell is clicked THEN nothing is chosen and nothing changes
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(g->selectionModel()->selectedColumns().isEmpty());
    QVERIFY(!okno()->Button1->isEnabled());
    QCOMPARE(piksel(tlo), kolorNajnizszej());
    QCOMPARE(g->verticalHeader()->grab().toImage(), tytuly);

    // WHEN the title is clicked THEN the column is chosen, framed, marks unchanged
    kliknijTytul(0);
    QCOMPARE(g->selectionModel()->selectedColumns().size(), 1);
    QCOMPARE(g->selectionModel()->selectedColumns().first().column(), 0);
    QVERIFY(okno()->Button1->isEnabled());
    QCOMPARE(piksel(tlo), kolorNajnizszej());
    // The frame is looked for on the cell's left edge at half height, while the tint is checked
    // further in: choosing draws around the column and must not paint over the colour of the
    // lowest price.
    QCOMPARE(piksel(QPoint(r.left(), r.center().y())),
             g->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(g->verticalHeader()->grab().toImage(), tytuly);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::anotherDatabaseEmptiesTheSet()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The same database again keeps the set.
    named<Polaczenie>(win(), "UniConnection1")->close();
    // Reconnecting alone must not empty the set; only a change of database may. The notice in
    // Label1 stays hidden as well.
    win()->polaczIOtworzGrupy();
    QCOMPARE(okno()->maszyny().size(), 1);
    QVERIFY(okno()->Label1->isHidden());

    named<Polaczenie>(win(), "UniConnection1")->close();
    // Database and user are changed only while the connection is closed, and polaczIOtworzGrupy()
    // then opens it with the new values. The account comes from the environment of the test run.
    named<Polaczenie>(win(), "UniConnection1")->setDatabase(QStringLiteral("korvalo3"));
    named<Polaczenie>(win(), "UniConnection1")->setUser(TestDb::env("KORVALO_TEST_STANDARD_USER"));
    named<Polaczenie>(win(), "UniConnection1")
        ->setPassword(TestDb::env("KORVALO_TEST_STANDARD_PASSWORD"));
    win()->polaczIOtworzGrupy();
    // This CheckBox1 belongs to the main window, not to the comparison window, which has one of
    // the same name.
    QVERIFY(named<QCheckBox>(win(), "CheckBox1")->isChecked());
    QVERIFY(okno()->maszyny().isEmpty());
    QCOMPARE(model()->columnCount(), 0);
    QVERIFY(!okno()->Label1->isHidden());
    QCOMPARE(okno()->Label1->text(),
             QStringLiteral("Zmieniono bazę danych — porównanie wyczyszczone"));
}

void TstPorownanie::headerDoubleClickShowsTheMachineOnTheCard()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    // The card is first moved to a third group, so both double clicks must change the group as
    // well and can't pass on what was already shown.
    QVERIFY(chooseEntry(named<QComboBox>(win(), "DBLookupComboBox1"), QStringLiteral("Przyczepy")));
    QSignalSpy pokazana(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    // The signal is emitted directly with the column number; what is tested is the reaction to it.
    // Exactly one maszynaPokazana is expected per double click.
    emit okno()->StringGrid1->horizontalHeader()->sectionDoubleClicked(0);
    QCOMPARE(pokazana.size(), 1);
    QCOMPARE(named<QLineEdit>(win(), "DBEdit1")->text(), QStringLiteral("PL 300"));
    QCOMPARE(named<QLineEdit>(win(), "DBEdit4")->text(), QStringLiteral("Pługi"));
    emit okno()->StringGrid1->horizontalHeader()->sectionDoubleClicked(1);
    QCOMPARE(named<QLineEdit>(win(), "DBEdit1")->text(), QStringLiteral("C-80"));
    QVERIFY(!named<QLabel>(win(), "Image1")->isHidden());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::cardToPdfThroughTheMenu()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    m_wybrany = m_dir->filePath(QStringLiteral("karta.pdf"));
    named<QAction>(win(), "KartaPdf1")->trigger();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    // The proposed name is the machine's name and type with the extension added: "PL 300" and
    // "3-skibowy".
    QCOMPARE(m_proponowane, QStringList{QStringLiteral("PL 300 3-skibowy.pdf")});
    const QString t = tekstPdf(m_wybrany);
    for (const QString &s :
         {QStringLiteral("PL 300 3-skibowy"), QStringLiteral("Przykład"), QStringLiteral("Pługi"),
          QStringLiteral("pług zawieszany"), QStringLiteral("zapotrz.mocy"),
          QStringLiteral("wydajność"), QStringLiteral("Baza danych: korvalo3a"),
          QStringLiteral("Korvalo 1,12"),
          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))})
        QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));

    // Cancelling the dialog writes nothing.
    m_wybrany.clear();
    QFile::remove(m_dir->filePath(QStringLiteral("karta.pdf")));
    // The answer is now empty, which stands for Cancel. The first PDF was deleted beforehand, so a
    // file found in the folder could only come from this second call.
    named<QAction>(win(), "KartaPdf1")->trigger();
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TstPorownanie::printingGoesThroughThePrintDialog()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    const QString plik = m_dir->filePath(QStringLiteral("wydruk.pdf"));
    bool drukowac = false;
    int pytania = 0;
    // Starts as landscape, the opposite of what the card should use, so the portrait check can
    // pass only if the dialog was really given a portrait printer.
    QPageLayout::Orientation orientacja = QPageLayout::Landscape;
    // Sends the printer to a PDF file even when the answer is no. The missing file after the first
    // call then shows that refusing the dialog prints nothing.
    DialogiZapisu::ustawDialogDruku([&](QPrinter &drukarka, QWidget *) {
        ++pytania;
        orientacja = drukarka.pageLayout().orientation();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(plik);
        return drukowac;
    });
    named<QAction>(win(), "DrukujKarte1")->trigger();
    QCOMPARE(pytania, 1);
    QCOMPARE(orientacja, QPageLayout::Portrait);
    QVERIFY(!QFile::exists(plik));

    // The function holds the variable by reference, so the same dialog now answers yes.
    drukowac = true;
    named<QAction>(win(), "DrukujKarte1")->trigger();
    QVERIFY2(tekstPdf(plik).contains(QStringLiteral("PL 300 3-skibowy")),
             qPrintable(tekstPdf(plik)));

    // The comparison prints landscape.
    QFile::remove(plik);
    // Only PL 400 is in the comparison, while the card still shows PL 300. The old file is gone,
    // so finding PL 400 proves that the comparison was printed and not the card. The orientation
    // was left at portrait by the card, so landscape must come from this call.
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    DialogiZapisu::ustawDialogDruku([&](QPrinter &drukarka, QWidget *) {
        orientacja = drukarka.pageLayout().orientation();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(plik);
        return true;
    });
    okno()->Button5->click();
    QCOMPARE(orientacja, QPageLayout::Landscape);
    QVERIFY(tekstPdf(plik).contains(QStringLiteral("PL 400")));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::comparisonSavedAsCsvAndPdf()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // Ticked before saving: both files must hold the rows as shown, without those that are equal.
    okno()->CheckBox1->click();
    m_wybrany = m_dir->filePath(QStringLiteral("p.csv"));
    okno()->Button3->click();
    QCOMPARE(m_proponowane, QStringList{QStringLiteral("Porównanie PL 300, PL 400.csv")});
    QFile csv(m_wybrany);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray dane = csv.readAll();
    // The file starts with the UTF-8 byte order mark, then an empty cell above the row titles.
    // Cells are parted by semicolons because the comma is the decimal sign, as in 12,5, and lines
    // end in CR LF. The bytes C5 82 further down are the letter ł in UTF-8.
    QVERIFY(dane.startsWith("\xEF\xBB\xBF;PL 300 3-skibowy;PL 400 4-skibowy\r\n"));
    QVERIFY(dane.contains("\r\nCena (tys.z\xC5\x82);12,5;14\r\n"));
    QVERIFY(!dane.contains("Grupa;"));

    m_wybrany = m_dir->filePath(QStringLiteral("p.pdf"));
    okno()->Button4->click();
    const QString t = tekstPdf(m_wybrany);
    QVERIFY2(t.contains(QStringLiteral("PL 400")) &&
                 t.contains(QStringLiteral("zapotrz.mocy [kW]")),
             qPrintable(t));
    // The failure text of tekstPdf() lacks this word too, so the check counts only after the one
    // above has found content in the same PDF.
    QVERIFY(!t.contains(QStringLiteral("Grupa")));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::aFailedSaveNamesTheFile()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The folder "brak" was not created, so the file can't be opened for writing. One box must
    // name the full path with the system's own separators, and the set must survive the failure.
    m_wybrany = m_dir->filePath(QStringLiteral("brak/p.csv"));
    okno()->Button3->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QVERIFY2(m_boxes->texts().first().startsWith(QStringLiteral("Nie można zapisać pliku ") +
                                                 QDir::toNativeSeparators(m_wybrany)),
             qPrintable(m_boxes->texts().first()));
    QCOMPARE(okno()->maszyny().size(), 1);
}

void TstPorownanie::controlsHaveAccessibleNames()
{
    named<QAction>(win(), "Porownaj1")->trigger();
    // The window is opened with an empty set, so the names must be there even on buttons that are
    // disabled.
    const QList<QWidget *> kontrolki{okno()->CheckBox1, okno()->StringGrid1, okno()->Button1,
                                     okno()->Button2,   okno()->Button3,     okno()->Button4,
                                     okno()->Button5,   okno()->Button6};
    for (QWidget *w : kontrolki) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    okno()->Button6->click();
    QVERIFY(!okno()->isVisible());
}

void TstPorownanie::eachAdditionIsSaidAndCounted()
{
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny..."));
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    QCOMPARE(win()->DodajDoPorownania1->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    win()->DodajDoPorownania1->trigger();
    QCOMPARE(win()->Komunikat1->text(), QStringLiteral("Dodano do porównania (1 z 6)"));
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny... (1)"));
    // The same machine again: the message differs, but the count stays at 1 of 6.
    win()->DodajDoPorownania1->trigger();
    QCOMPARE(win()->Komunikat1->text(), QStringLiteral("Ta maszyna jest już w porównaniu (1 z 6)"));
    // From the list's context menu too.
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    QCOMPARE(win()->Komunikat1->text(), QStringLiteral("Dodano do porównania (2 z 6)"));
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny... (2)"));
    // The notice passes; the count stays.
    QTimer *zegar = win()->Komunikat1->findChild<QTimer *>();
    QVERIFY(zegar && zegar->isActive());
    // The notice goes away by a timer that belongs to its label. The time is cut to 1 ms so the
    // test needn't wait for the real one, and QTRY_VERIFY lets events run until the text is gone.
    zegar->setInterval(1);
    zegar->start();
    QTRY_VERIFY(win()->Komunikat1->text().isEmpty());
    // Clearing the set takes the number off the menu entry altogether; it doesn't turn into a
    // zero.
    okno()->Button2->click();
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny..."));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::referenceMachineShowsEachDifference()
{
    for (const char *m : {"PL 300", "PL 400", "PL 600"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QString::fromUtf8(m));
    QAbstractItemModel *m = model();
    const QString cena = QStringLiteral("Cena (tys.zł)");
    // Without a reference a cell shows the value alone; the checks further down compare with this.
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("14"));
    QVERIFY(okno()->Legenda->isVisible() || !okno()->isVisible());
    QVERIFY(okno()->Legenda->text().contains(QStringLiteral("najniższa wartość")));

    // The context menu of PL 300's title: the others show their difference to it.
    QMenu *menu = okno()->menuNaglowka(0);
    QAction *a = menu->findChild<QAction *>(QStringLiteral("Odniesienie"));
    QVERIFY(a);
    QCOMPARE(a->text(), QStringLiteral("Porównuj względem tej maszyny"));
    QVERIFY(!a->isChecked());
    // Narrowed by hand first: the columns fit again to what they show now.
    for (int c = 0; c < m->columnCount(); ++c)
        okno()->StringGrid1->setColumnWidth(c, 20);
    a->trigger();
    // The action belongs to the menu and goes with it, so it is looked up again in each new menu.
    delete menu;
    QCOMPARE(okno()->odniesienie(), 0);
    // The columns widen to show the differences whole.
    const QFontMetrics fm(okno()->StringGrid1->font());
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->index(r, c).data().toString();
            // The text must be narrower than its column, strictly, so it is not cut off. With the
            // 20 pixels set above, a long one such as the price with its difference would not fit.
            QVERIFY2(fm.horizontalAdvance(t) < okno()->StringGrid1->columnWidth(c), qPrintable(t));
        }
    }
    // 12.5, 14 and 0.
    QCOMPARE(komorka(m, cena, 0).data().toString(), QStringLiteral("12,5"));
    // 14 − 12.5 is +1.5, and 1.5 / 12.5 is 12 %. For PL 600, 0 − 12.5 gives −12.5, which is −100
    // %. The reference's own cell shows no difference, and the minus is the typographic sign, not
    // a hyphen.
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("14   +1,5 (+12 %)"));
    QCOMPARE(komorka(m, cena, 2).data().toString(), QStringLiteral("0   −12,5 (−100 %)"));
    // Text rows have no difference to show and stay as they are.
    QCOMPARE(komorka(m, QStringLiteral("Grupa"), 1).data().toString(), QStringLiteral("Pługi"));
    QVERIFY(m->headerData(0, Qt::Horizontal).toString().endsWith(QStringLiteral("(odniesienie)")));
    QVERIFY(okno()->Legenda->text().contains(QStringLiteral("różnice względem: <b>PL 300")));
    // The tints are the row's lowest and highest still.
    QCOMPARE(komorka(m, cena, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Najniższa wartość"));
    // The export keeps the values alone.
    m_wybrany = m_dir->filePath(QStringLiteral("p.csv"));
    okno()->Button3->click();
    QFile f(m_wybrany);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("+1,5"));

    // The reference follows its machine when a column before it goes ...
    menu = okno()->menuNaglowka(1);
    menu->findChild<QAction *>(QStringLiteral("Odniesienie"))->trigger();
    delete menu;
    // PL 400, the reference in column 1, moves to column 0 when PL 300 goes, and the reference
    // number must move with it. PL 600 is now column 1, and its price reads 0 − 14 = −14, again
    // −100 %.
    okno()->usun(0);
    QCOMPARE(okno()->odniesienie(), 0);
    QCOMPARE(okno()->maszyny()[0].nazwa, QStringLiteral("PL 400"));
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("0   −14 (−100 %)"));
    // ... the same entry on the reference turns it off ...
    menu = okno()->menuNaglowka(0);
    a = menu->findChild<QAction *>(QStringLiteral("Odniesienie"));
    QVERIFY(a->isChecked());
    a->trigger();
    delete menu;
    // -1 means no reference; the cells go back to plain values.
    QCOMPARE(okno()->odniesienie(), -1);
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("0"));
    QVERIFY(!okno()->Legenda->text().contains(QStringLiteral("względem")));
    // ... and it goes with its machine.
    okno()->ustawOdniesienie(1);
    // Removing the reference itself must end the comparison to it, not hand the role to a
    // neighbour.
    okno()->usun(1);
    QCOMPARE(okno()->odniesienie(), -1);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::saveFolderAndWindowSizeOutliveTheProgram()
{
    QStringList foldery;
    // Replaces the dialog set in init(), because this test needs the proposed folder and not the
    // file name. Each call adds one entry to the list, so entry 0 is the first save, 1 the second
    // and 2 the third.
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &proponowany, const QString &) {
            foldery << QFileInfo(proponowany).absolutePath();
            return m_wybrany;
        });
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    okno()->pokaz(win());
    okno()->resize(910, 610);
    // The first save starts in the documents folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("wybrany")));
    m_wybrany = m_dir->filePath(QStringLiteral("wybrany/p.csv"));
    okno()->Button3->click();
    // init() removed the stored state, so no folder is remembered yet. value() gives an empty text
    // if the dialog was never asked, and the comparison then fails in the normal way.
    QCOMPARE(foldery.value(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    okno()->close();

    // The next run starts in the folder last used, the window at its last size.
    zniszczOkna();
    // The new windows share nothing in memory with the old ones, so size and folder can only come
    // from what was stored.
    utworzOkna(false);
    // The set of machines does not return with the new windows, and saving is disabled while it is
    // empty, so one is added again.
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    okno()->pokaz(win());
    QCOMPARE(okno()->size(), QSize(910, 610));
    // From here on the dialogs are cancelled: the program still proposes a folder, which is all
    // the test needs, and no file is written.
    m_wybrany.clear();
    okno()->Button3->click();
    QCOMPARE(foldery.value(1), m_dir->filePath(QStringLiteral("wybrany")));

    // A folder since removed: the documents folder again.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("wybrany"))).removeRecursively());
    // The remembered folder no longer exists, so it must not be proposed, and no message may
    // appear about it.
    okno()->Button3->click();
    QCOMPARE(foldery.value(2), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(m_boxes->boxes.isEmpty());
}

// Supplies main() with a full widget application. The .moc file has to be included because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstPorownanie)
#include "tst_porownanie.moc"
