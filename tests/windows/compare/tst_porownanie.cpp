/*
 * Drives the main window and the machine comparison window together, from choosing machines to the
 * table, its marks, saved sets, CSV, PDF and print. init() sets up a local picture server,
 * settings, a recorder for message boxes and a replacement for the file dialog, then creates the
 * windows on either the test database or the fixture on disk. Cases reach a machine through pokaz
 * (onto the card) or dodajZListy (from the list's menu) and then read the table model, the
 * recorded boxes or the written files. cleanup() takes everything down again, windows first.
 */
#include <QStyleFactory>
#include <QtTest>

#include "app/Korvalo4.h"
#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "logic/compare/modelporownania.h"
#include "logic/export/zapis.h"
#include "logic/find/ostatnie.h"
#include "testconfig.h"
#include "windows/common/nawigacja.h"
#include "windows/compare/PorownanieU.h"
#include "windows/compare/ramkakolumny.h"
#include "windows/export/dialogi.h"
#include "windows/find/SzukajU.h"
#include "windows/platform/shellopen.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QUrl>

namespace
{
// Lets pdftotext write to standard output ("-") and returns the text. When the tool does not
// start, runs over 20 seconds or fails, a marker text comes back, so a failing comparison prints
// the cause and not an empty string.
QString tekstPdf(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), plik, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Cases find rows by title and not by number, because the rows depend on the machines in the set
// and on whether equal rows are hidden.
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
    // A title that is not in the table gives an invalid index, and data() on that is an empty
    // QVariant. Cases that depend on the row being there check the index or the titles themselves.
    const int wiersz = tytulyWierszy(m).indexOf(tytul);
    return wiersz < 0 ? QModelIndex() : m->index(wiersz, kolumna);
}
} // namespace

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
    void ctrlDInTheRowMenuAddsThatRow();
    void atMostSixMachinesAndNoneTwice();
    void onlyDifferencesAndMarks();
    void boldTitlesWhereValuesDiffer_data();
    void boldTitlesWhereValuesDiffer();
    void removeAndClear();
    void choosingAColumnKeepsTheMarks_data();
    void choosingAColumnKeepsTheMarks();
    void anotherDatabaseEmptiesTheSet();
    void headerDoubleClickShowsTheMachineOnTheCard();
    void cardToPdfThroughTheMenu();
    void printingGoesThroughThePrintDialog();
    void comparisonSavedAsCsvAndPdf();
    void aFailedSaveNamesTheFile();
    void keysCloseRemoveAndFind();
    void setsSavedAndOpenedAsFarAsTheyCan_data();
    void setsSavedAndOpenedAsFarAsTheyCan();
    void controlsHaveAccessibleNames();
    void eachAdditionIsSaidAndCounted();
    void referenceMachineShowsEachDifference();
    void saveFolderAndWindowSizeOutliveTheProgram();
    void picturesAreKeptAtTheSizeTheyAreShown_data();
    void picturesAreKeptAtTheSizeTheyAreShown();

private:
    // These three ask for the windows afresh at each use. saveFolderAndWindowSizeOutliveTheProgram
    // destroys and recreates the windows in mid-case, so a pointer kept from before would dangle.
    Glowne *win() { return glowne(); }
    TPorownanieF *okno() { return okna().PorownanieF(); }
    QAbstractItemModel *model() { return okno()->StringGrid1->model(); }
    void pokaz(const QString &grupa, const QString &firma, const QString &maszyna);
    void dodajZListy(const QString &grupa, const QString &firma, const QString &maszyna);
    void kliknijTytul(int kolumna);
    // The program's windows, on the source this case reads.
    void utworz();

    TestHttpServer *m_http = nullptr;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The file names offered to the replaced file dialog, in order of the calls.
    QStringList m_proponowane;
    // The path the replaced file dialog returns. Set it before pressing a save or open button;
    // empty means the user cancelled.
    QString m_wybrany;
    bool m_naSerwerze = false;
};

void TstPorownanie::initTestCase()
{
    wypelnijWersje();
    // Expected texts use the Polish decimal comma, as in "12,5", so they must not depend on the
    // locale of the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The windows keep the user's state (save folder, window size): in a test folder.
    QStandardPaths::setTestModeEnabled(true);
}

void TstPorownanie::init()
{
    // Another database is the server's to give, and a column's title and the
    // printed card name the catalogue on disk where it answers: those cases
    // run on the server; every other reads the fixture on disk, no server answering.
    static const QByteArrayList naSerwerze{"removeAndClear", "anotherDatabaseEmptiesTheSet",
                                           "tableFromTheCatalogueWithRangesGapsAndNulls",
                                           "cardToPdfThroughTheMenu"};
    // The choice goes by the function's name as text. When a case in the list is renamed, the list
    // has to follow, or the case silently moves to the fixture on disk.
    m_naSerwerze = naSerwerze.contains(QByteArray(QTest::currentTestFunction()));
    if (m_naSerwerze)
        REQUIRE_TEST_DB();
    else
        REQUIRE_FIXTURE_SNAPSHOT();
    m_http = new TestHttpServer(this);
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg(64, 48);
    // The one picture address served by default, that of C-80. It lets a case tell a machine with
    // a picture from one without.
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("1"));
    // The settings have to be complete and applied before the windows are created further down,
    // and the server must exist before its address can be written into them.
    m_settings->apply();
    if (!m_naSerwerze)
        QVERIFY(FixtureSnapshot::use(*m_settings));
    m_boxes = std::make_unique<BoxRecorder>();
    // The file of recent entries is removed both here and in cleanup(), so neither an earlier run
    // that broke off nor this case leaves entries for the next one.
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_dir = std::make_unique<QTemporaryDir>();
    m_proponowane.clear();
    m_wybrany.clear();
    // Takes the place of the system's file dialog, which would block the test. It reads m_wybrany
    // when it is called and not now, so a case can change the answer between two saves.
    DialogiZapisu::ustawDialogPliku(
        [this](QWidget *, const QString &, const QString &proponowany, const QString &) {
            m_proponowane << QFileInfo(proponowany).fileName();
            return m_wybrany;
        });
    utworz();
}

void TstPorownanie::utworz()
{
    // On the server the windows are created directly; on the fixture makeWindows reports a problem
    // as text, and an empty text means it worked. saveFolderAndWindowSizeOutliveTheProgram calls
    // this a second time to stand for the next run of the program.
    if (m_naSerwerze) {
        utworzOkna(false);
        return;
    }
    const QString blad = FixtureSnapshot::makeWindows(false, *m_boxes);
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
}

void TstPorownanie::cleanup()
{
    // The replaced dialogs are taken out first, as they hold references to this object or to a
    // finished case's locals. The windows go before the recorder, the settings and the picture
    // server they were created with.
    DialogiZapisu::ustawDialogPliku({});
    DialogiZapisu::ustawDialogDruku({});
    zniszczOkna();
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_boxes.reset();
    m_settings.reset();
    m_dir.reset();
    delete m_http;
    m_http = nullptr;
}

void TstPorownanie::pokaz(const QString &grupa, const QString &firma, const QString &maszyna)
{
    // Group, then manufacturer, then the row in the list, as a user narrows it down. A choice that
    // is already made is left alone, so the list is not loaded again for nothing. A check that
    // fails in here returns from this helper and not from the case that called it.
    if (named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText() != grupa)
        QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), grupa));
    if (named<QComboBox>(win()->okno, "DBLookupComboBox2")->currentText() != firma)
        QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"), firma));
    const int row = findRow(named<QTableView>(win()->okno, "DBGrid1"), 1, maszyna);
    QVERIFY2(row >= 0, qPrintable(maszyna));
    clickCell(named<QTableView>(win()->okno, "DBGrid1"), row, 1);
    // Confirms that the click reached the card, since the callers go on to use "the machine on the
    // card".
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), maszyna);
}

void TstPorownanie::dodajZListy(const QString &grupa, const QString &firma, const QString &maszyna)
{
    if (named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText() != grupa)
        QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), grupa));
    if (named<QComboBox>(win()->okno, "DBLookupComboBox2")->currentText() != firma)
        QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"), firma));
    const int row = findRow(named<QTableView>(win()->okno, "DBGrid1"), 1, maszyna);
    QVERIFY2(row >= 0, qPrintable(maszyna));
    // The same way to the row as in pokaz, but the row is not clicked: its context menu is built
    // directly, so the card keeps the machine it had.
    QMenu *menu = win()->menuWiersza(row);
    QAction *dodaj = menu->findChild<QAction *>(QStringLiteral("DodajWiersz"));
    QVERIFY(dodaj);
    QCOMPARE(dodaj->text(), QStringLiteral("Dodaj do porównania"));
    dodaj->trigger();
    // The menu was not popped up, so no closing gets rid of it; the test deletes it.
    delete menu;
}

void TstPorownanie::menuActionsNeedAMachineOnTheCard()
{
    QList<QAction *> akcje = named<QMenu>(win()->okno, "Maszyny1")->actions();
    QVERIFY(akcje.size() >= 5);
    // The menu's last five entries are the separator and the four commands added after it, so
    // entries placed above them do not disturb the check.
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

    for (QAction *a :
         {named<QAction>(win()->okno, "DodajDoPorownania1"),
          named<QAction>(win()->okno, "KartaPdf1"), named<QAction>(win()->okno, "DrukujKarte1")})
        QVERIFY(!a->isEnabled());
    // Opening the comparison needs no machine on the card; the other three commands work on that
    // machine and stay disabled without one.
    QVERIFY(named<QAction>(win()->okno, "Porownaj1")->isEnabled());
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    for (QAction *a :
         {named<QAction>(win()->okno, "DodajDoPorownania1"),
          named<QAction>(win()->okno, "KartaPdf1"), named<QAction>(win()->okno, "DrukujKarte1")})
        QVERIFY(a->isEnabled());
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"), QStringLiteral("Agromet")));
    // Choosing another manufacturer empties the card, so the commands have to go back to disabled
    // and not just be enabled once.
    QVERIFY(!named<QAction>(win()->okno, "DodajDoPorownania1")->isEnabled());

    named<QAction>(win()->okno, "Porownaj1")->trigger();
    QVERIFY(okno()->isVisible());
    QCOMPARE(okno()->windowTitle(), QStringLiteral("Porównanie maszyn"));
    QVERIFY(!okno()->isModal());
    named<QAction>(win()->okno, "Porownaj1")->trigger();
    // A second call brings up the window that exists and does not create another.
    QCOMPARE(win()->findChildren<TPorownanieF *>().size(), 1);
}

void TstPorownanie::tableFromTheCatalogueWithRangesGapsAndNulls()
{
    pokaz(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    named<QAction>(win()->okno, "DodajDoPorownania1")->trigger();
    pokaz(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    named<QAction>(win()->okno, "DodajDoPorownania1")->trigger();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));

    QAbstractItemModel *m = model();
    QCOMPARE(m->columnCount(), 2);
    // A column title has three lines: the name, the type and the manufacturer.
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("C-80\n4x2\nPrzykład"));
    const QStringList tytuly = tytulyWierszy(m);
    QCOMPARE(tytuly.mid(0, 3),
             (QStringList{QStringLiteral("Grupa"), QStringLiteral("Cena (tys.zł)"),
                          QStringLiteral("Data ceny")}));
    // "moc" is on both machines and makes one row.
    QCOMPARE(tytuly.count(QStringLiteral("moc [kW]")), 1);
    // Deleted definitions, units and values stay out, as on the card.
    // and the price per kW, worked out where the price is known.
    QCOMPARE(tytuly.size(), 3 + 8 + 1);
    QCOMPARE(tytuly.last(), QStringLiteral("cena za kW [zł/kW] (obliczona)"));
    QCOMPARE(komorka(m, tytuly.last(), 0).data().toString(), QString());
    // The price of 150 thousand zł over the range 75 to 85 kW: 150000 / 85 = 1765 rounded and
    // 150000 / 75 = 2000. The greater power gives the lower figure, so the ends of the range
    // change places.
    QCOMPARE(komorka(m, tytuly.last(), 1).data().toString(), QStringLiteral("1765–2000"));
    QCOMPARE(komorka(m, QStringLiteral("Grupa"), 0).data().toString(), QStringLiteral("Ciągniki"));
    QCOMPARE(komorka(m, QStringLiteral("Cena (tys.zł)"), 0).data().toString(), QString());
    QCOMPARE(komorka(m, QStringLiteral("Cena (tys.zł)"), 1).data().toString(),
             QStringLiteral("150"));
    QCOMPARE(komorka(m, QStringLiteral("Data ceny"), 1).data().toString(),
             QStringLiteral("01.03.2021"));
    QCOMPARE(komorka(m, QStringLiteral("moc [kW]"), 0).data().toString(), QStringLiteral("60"));
    // A parameter with a lower and an upper value is shown as one range, joined by an en dash.
    QCOMPARE(komorka(m, QStringLiteral("moc [kW]"), 1).data().toString(), QStringLiteral("75–85"));
    QCOMPARE(komorka(m, QStringLiteral("cena [tys.zł]"), 0).data().toString(),
             QStringLiteral("95,5"));
    // C-80 has no such parameter. The row exists because of C-60, and the cell stays an empty gap.
    QCOMPARE(komorka(m, QStringLiteral("cena [tys.zł]"), 1).data().toString(), QString());

    // The thumbnail comes as the card's picture does; no picture, no thumbnail.
    QVERIFY(m->headerData(0, Qt::Horizontal, Qt::UserRole + 1).isNull());
    QVERIFY(!m->headerData(1, Qt::Horizontal, Qt::UserRole + 1).value<QPixmap>().isNull());
    // ... and is painted above the title: the two columns' headers differ there.
    okno()->show();
    QHeaderView *h = okno()->StringGrid1->horizontalHeader();
    const QImage naglowek = h->grab().toImage();
    // A height inside the thumbnail area, sampled in the middle of both titles. C-60 has no
    // picture, so its header shows plain background there.
    const int y = 30;
    QVERIFY(naglowek.pixelColor(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, y) !=
            naglowek.pixelColor(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, y));
}

void TstPorownanie::addingFromTheListLeavesTheCardAlone()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The statements of the two queries and the number of parameter rows are noted before the
    // addition and compared after it. Reading the machine for the comparison must not go through
    // the card's own queries.
    const QString s4 = named<Zapytanie>(win()->okno, "UniQuery4")->statement();
    const QString s5 = named<Zapytanie>(win()->okno, "UniQuery5")->statement();
    const int parametry = named<QTableView>(win()->okno, "DBGrid2")->model()->rowCount();
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("PL 300"));
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery4")->statement(), s4);
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery5")->statement(), s5);
    QCOMPARE(named<QTableView>(win()->okno, "DBGrid2")->model()->rowCount(), parametry);

    // The context menu is for a row: none on empty space.
    QMenu *menu = win()->menuWiersza(0);
    QStringList teksty;
    for (QAction *a : menu->actions())
        teksty << a->text() + (a->shortcut().isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (") + a->shortcut().toString() + u')');
    // The shortcut is part of what the menu shows, so it is joined to the text: an entry without
    // one appears bare.
    QCOMPARE(teksty, (QStringList{QStringLiteral("Pokaż kartę"),
                                  QStringLiteral("Dodaj do porównania (Ctrl+D)"),
                                  QStringLiteral("Zapisz kartę jako PDF..."),
                                  QStringLiteral("Drukuj kartę...")}));
    QCOMPARE(menu->defaultAction()->text(), QStringLiteral("Pokaż kartę"));
    // "Pokaż kartę" is the click on that row: its machine on the card.
    const QString pierwsza =
        named<QTableView>(win()->okno, "DBGrid1")->model()->index(0, 1).data().toString();
    // Triggering the entry by position works because the text list compared above has fixed the
    // order.
    menu->actions()[0]->trigger();
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), pierwsza);
    QCOMPARE(named<QTableView>(win()->okno, "DBGrid1")->currentIndex().row(), 0);
    delete menu;
}

void TstPorownanie::ctrlDInTheRowMenuAddsThatRow()
{
    // The card shows PL 300; the menu is opened on PL 400, which shows Ctrl+D.
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    win()->okno->show();
    // Shortcuts are delivered to the active window, so the case has to wait until it really is
    // active before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(win()->okno));
    auto *lista = named<QTableView>(win()->okno, "DBGrid1");
    const int row = findRow(lista, 1, QStringLiteral("PL 400"));
    QPointer<QMenu> menu = win()->menuWiersza(row);
    menu->popup(
        lista->viewport()->mapToGlobal(lista->visualRect(lista->model()->index(row, 1)).center()));
    // While a popup is open it receives the keyboard. Ctrl+D sent before that would go to the main
    // window and add the card's PL 300, not the row's PL 400.
    QTRY_COMPARE(QApplication::activePopupWidget(), menu.data());
    QTest::keyClick(menu, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Dodano do porównania: PL 400 4-skibowy (1 z 6)"));
    // The menu deletes itself after closing, a little later, through the event loop. The QPointer
    // becomes null at that moment, so no delete is needed here.
    QTRY_VERIFY(!menu);
    // The card still shows PL 300, which is also the machine the next Ctrl+D must add.
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("PL 300"));

    // With the menu gone, Ctrl+D is the card's machine, and says which.
    // Offscreen, no window takes the focus back from a closed popup by itself.
    win()->okno->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(win()->okno));
    QTest::keyClick(win()->okno, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(okno()->maszyny().size(), 2);
    QCOMPARE(okno()->maszyny().last().nazwa, QStringLiteral("PL 300"));
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Dodano do porównania: PL 300 3-skibowy (2 z 6)"));
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
}

void TstPorownanie::atMostSixMachinesAndNoneTwice()
{
    // Three machines from one manufacturer, two from another and one from a second group make
    // exactly six, the greatest number allowed.
    for (const char *m : {"PL 300", "PL 400", "PL 600"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QString::fromUtf8(m));
    for (const char *m : {"PL 200", "PL 500"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Agromet"), QString::fromUtf8(m));
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    QCOMPARE(okno()->maszyny().size(), 6);
    QVERIFY(m_boxes->boxes.isEmpty());

    // One already there does nothing, even when the set is full.
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    // No message: whether the machine is already there is settled before the limit is looked at. A
    // seventh, different machine is what brings the message below.
    QVERIFY(m_boxes->boxes.isEmpty());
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
    // The full number of rows, compared again at the end to show that hiding the equal rows loses
    // nothing.
    const int wszystkie = m->rowCount();
    const int grupa = tytulyWierszy(m).indexOf(QStringLiteral("Grupa"));
    const int cena = tytulyWierszy(m).indexOf(QStringLiteral("Cena (tys.zł)"));
    // Three ploughs share the group, so its title is plain; their prices differ, so that title is
    // bold.
    QVERIFY(!m->headerData(grupa, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    QVERIFY(m->headerData(cena, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    // 12.5, 14 and 0: PL 600 is lowest, PL 400 highest.
    QVERIFY(m->index(cena, 2).data(Qt::BackgroundRole).isValid());
    QCOMPARE(m->index(cena, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Najniższa wartość"));
    QCOMPARE(m->index(cena, 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Najwyższa wartość"));
    // 12.5 lies between 0 and 14 and gets no mark. The price of 0 counts as a value and takes the
    // lowest mark; it is not treated as a gap.
    QVERIFY(!m->index(cena, 0).data(Qt::BackgroundRole).isValid());
    // Numbers on the right, texts on the left.
    QCOMPARE(m->index(cena, 0).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!m->index(grupa, 0).data(Qt::TextAlignmentRole).isValid());

    // "Grupa" is equal in the three columns and disappears; the price row differs and stays. A
    // second click brings the hidden rows back.
    okno()->CheckBox1->click();
    QVERIFY(m->rowCount() < wszystkie);
    QVERIFY(!tytulyWierszy(m).contains(QStringLiteral("Grupa")));
    QVERIFY(tytulyWierszy(m).contains(QStringLiteral("Cena (tys.zł)")));
    // Only PL 300 has parameters: each of its rows differs from two gaps.
    QVERIFY(tytulyWierszy(m).contains(QStringLiteral("zapotrz.mocy [kW]")));
    okno()->CheckBox1->click();
    QCOMPARE(m->rowCount(), wszystkie);
}

void TstPorownanie::boldTitlesWhereValuesDiffer_data()
{
    QTest::addColumn<QStringList>("maszyny"); // group|firm|machine
    QTest::addColumn<QStringList>("pogrubione");
    QTest::newRow("one machine: nothing to differ")
        << QStringList{"Pługi|Przykład|PL 300"} << QStringList{};
    QTest::newRow("two groups, two price dates")
        << QStringList{"Pługi|Przykład|PL 300", "Ciągniki|Przykład|C-80"}
        << QStringList{"Grupa", "Cena (tys.zł)", "Data ceny"};
}

void TstPorownanie::boldTitlesWhereValuesDiffer()
{
    QFETCH(QStringList, maszyny);
    QFETCH(QStringList, pogrubione);
    for (const QString &m : std::as_const(maszyny)) {
        // Each entry is group|manufacturer|machine, in the order pokaz takes them. The machines
        // are added through the main menu's command, one after the other from the card.
        const QStringList c = m.split(u'|');
        pokaz(c[0], c[1], c[2]);
        win()->DodajDoPorownania1->trigger();
    }
    QCOMPARE(okno()->maszyny().size(), maszyny.size());
    QAbstractItemModel *m = model();
    // Collects the bold titles of the whole table. Parameter titles carry their unit in square
    // brackets, as in "moc [kW]", while "Cena (tys.zł)" uses round ones, so dropping titles with
    // "[" leaves the fixed rows.
    QStringList grube;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Each title says its weight, so no style's own header font decides it.
        const QVariant f = m->headerData(r, Qt::Vertical, Qt::FontRole);
        QVERIFY2(f.canConvert<QFont>(), qPrintable(m->headerData(r, Qt::Vertical).toString()));
        if (f.value<QFont>().bold())
            grube << m->headerData(r, Qt::Vertical).toString();
    }
    // The fixed rows; the parameters follow them.
    grube.removeIf([](const QString &t) { return t.contains(u'['); });
    QCOMPARE(grube, pogrubione);
}

void TstPorownanie::removeAndClear()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // Removing works on the chosen column, so without a choice the button is disabled. Choosing is
    // done by clicking a column's title.
    QVERIFY(!okno()->Button1->isEnabled());
    kliknijTytul(0);
    QVERIFY(okno()->Button1->isEnabled());
    okno()->Button1->click();
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));
    // The hint on how to fill the window belongs to the empty set alone. isVisibleTo is used
    // because the window itself need not be shown in this case.
    QVERIFY(!okno()->Label2->isVisibleTo(okno()));
    // "Wyczyść" asks first: "Nie" keeps the set.
    MessageBoxes::setAnswer(false);
    okno()->Button2->click();
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Usunąć wszystkie maszyny z porównania?")});
    QCOMPARE(m_boxes->boxes.first().kind, MessageBoxes::Kind::Question);
    // A refused question leaves the set as it was. The recorder is emptied before the second try,
    // so the count of one afterwards belongs to that question.
    QCOMPARE(okno()->maszyny().size(), 1);
    MessageBoxes::setAnswer(true);
    m_boxes->clear();
    okno()->Button2->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    m_boxes->clear();
    QCOMPARE(model()->columnCount(), 0);
    // Empty, the window says how to fill it.
    QVERIFY(okno()->Label2->isVisibleTo(okno()));
    QCOMPARE(okno()->Label2->text(), QStringLiteral("Dodaj maszyny przez Maszyny → Dodaj do "
                                                    "porównania (Ctrl+D) lub z okna Szukaj "
                                                    "maszyny"));
    for (QPushButton *b :
         {okno()->Button1, okno()->Button2, okno()->Button3, okno()->Button4, okno()->Button5})
        QVERIFY(!b->isEnabled());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::kliknijTytul(int kolumna)
{
    // A header is a scroll area and takes its mouse events on the viewport.
    // sectionViewportPosition already allows for scrolling, so the click lands in the middle of
    // the wanted section; the column must be within the visible part.
    QHeaderView *h = okno()->StringGrid1->horizontalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(kolumna) + h->sectionSize(kolumna) / 2, h->height() / 2));
}

void TstPorownanie::choosingAColumnKeepsTheMarks_data()
{
    QTest::addColumn<QString>("styl");
    // An empty name leaves the widget's style alone. The other row names a style that
    // QStyleFactory can create where that plugin is present; the case checks that it got one.
    QTest::newRow("the application's style") << "";
    // A style that fills a chosen row's panel before the cell is drawn.
    QTest::newRow("Windows") << "Windows";
}

void TstPorownanie::choosingAColumnKeepsTheMarks()
{
    QFETCH(QString, styl);
    // GIVEN PL 300 (12.5) and PL 400 (14): the price row tinted, "Grupa" equal
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    okno()->pokaz(win()->okno);
    QVERIFY(QTest::qWaitForWindowExposed(okno()));
    QTableView *g = okno()->StringGrid1;
    // setStyle does not take ownership, so the case owns the style and has to keep it until the
    // table has let go of it.
    std::unique_ptr<QStyle> inny(styl.isEmpty() ? nullptr : QStyleFactory::create(styl));
    if (!styl.isEmpty()) {
        QVERIFY(inny);
        g->setStyle(inny.get());
    }
    const QModelIndex cena = komorka(model(), QStringLiteral("Cena (tys.zł)"), 0);
    const QModelIndex grupa = komorka(model(), QStringLiteral("Grupa"), 0);
    QVERIFY(cena.isValid() && grupa.isValid());
    const QRect r = g->visualRect(cena);
    // Inside a cell, clear of its text (a number on the right, a text on the
    // left) and of a frame along its edges.
    const auto wnetrze = [&](const QModelIndex &i) {
        const QRect k = g->visualRect(i);
        // The point has to hit bare background: at the left for the price, whose digits stand on
        // the right, and at the right for the group, whose text stands on the left. The thickness
        // of the frame is added so that the frame is not sampled by mistake.
        const int x = i == cena ? k.left() + RamkaKolumny::grubosc + 2
                                : k.right() - RamkaKolumny::grubosc - 2;
        return QPoint(x, k.top() + RamkaKolumny::grubosc + 1);
    };
    const QPoint tlo = wnetrze(cena);
    // Draws the table anew at each call, so the colour is the one after the last click and not one
    // from a stored picture.
    auto piksel = [&](QPoint p) { return g->viewport()->grab().toImage().pixelColor(p); };
    // The row titles are kept as a picture to compare with later: choosing a cell or a column must
    // not change them, for instance by making a title bold or highlighted.
    const QImage tytuly = g->verticalHeader()->grab().toImage();
    // 12.5 is the lower of the two prices, so this cell carries the tint for the lowest value.
    QCOMPARE(piksel(tlo), kolorNajnizszej());
    const QColor bezTla = piksel(wnetrze(grupa));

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
    // The tint must survive the choice. A highlight painted over the cell would hide which value
    // is lowest, so the choice is shown by a frame around the column.
    QCOMPARE(piksel(tlo), kolorNajnizszej());
    // Tinted or not, each cell of the column shows the choice alike: the frame.
    QCOMPARE(piksel(wnetrze(grupa)), bezTla);
    for (const QModelIndex &i : {cena, grupa}) {
        const QRect k = g->visualRect(i);
        // The left edge at half height is part of the frame, which is painted in the palette's
        // highlight colour on tinted and plain cells alike.
        QCOMPARE(piksel(QPoint(k.left(), k.center().y())),
                 g->palette().color(QPalette::Active, QPalette::Highlight));
    }
    QCOMPARE(g->verticalHeader()->grab().toImage(), tytuly);
    QVERIFY(m_boxes->boxes.isEmpty());
    // Puts the table back on the application's style before the borrowed one is destroyed at the
    // end of the function.
    g->setStyle(nullptr);
}

void TstPorownanie::anotherDatabaseEmptiesTheSet()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The same database again keeps the set.
    named<Polaczenie>(win()->okno, "UniConnection1")->close();
    win()->polaczIOtworzGrupy();
    QCOMPARE(okno()->maszyny().size(), 1);
    // No notice for a reconnection to the same database; the set is still valid there.
    QVERIFY(okno()->Label1->isHidden());

    // The connection is closed before its database, user and password change, and the new values
    // count from the next polaczIOtworzGrupy().
    named<Polaczenie>(win()->okno, "UniConnection1")->close();
    named<Polaczenie>(win()->okno, "UniConnection1")->setDatabase(QStringLiteral("korvalo3"));
    named<Polaczenie>(win()->okno, "UniConnection1")
        ->setUser(TestDb::env("KORVALO_TEST_STANDARD_USER"));
    named<Polaczenie>(win()->okno, "UniConnection1")
        ->setPassword(TestDb::env("KORVALO_TEST_STANDARD_PASSWORD"));
    win()->polaczIOtworzGrupy();
    QVERIFY(named<QCheckBox>(win()->okno, "CheckBox1")->isChecked());
    // Machine ids mean something within one database only, so the set cannot be carried over. The
    // label says why it is gone.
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
    // Moves the lists to a third group first, so that showing the machine has to change the group
    // as well and cannot succeed by standing there already.
    QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"),
                        QStringLiteral("Przyczepy")));
    QSignalSpy pokazana(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    emit okno()->StringGrid1->horizontalHeader()->sectionDoubleClicked(0);
    // Exactly one announcement for one double click, even though the group, the manufacturer and
    // the row change on the way.
    QCOMPARE(pokazana.size(), 1);
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("PL 300"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit4")->text(), QStringLiteral("Pługi"));
    emit okno()->StringGrid1->horizontalHeader()->sectionDoubleClicked(1);
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("C-80"));
    // C-80 is the machine whose picture the test server has, so the card must show its picture
    // too.
    QVERIFY(!named<QLabel>(win()->okno, "Image1")->isHidden());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::cardToPdfThroughTheMenu()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    m_wybrany = m_dir->filePath(QStringLiteral("karta.pdf"));
    named<QAction>(win()->okno, "KartaPdf1")->trigger();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    // The offered file name is the machine's name and type with the ending added.
    QCOMPARE(m_proponowane, QStringList{QStringLiteral("PL 300 3-skibowy.pdf")});
    // The list below covers the heading, the parameters and the footer: the database's name, the
    // program's version with a comma in place of the dot, and today's date.
    const QString t = tekstPdf(m_wybrany);
    for (const QString &s :
         {QStringLiteral("PL 300 3-skibowy"), QStringLiteral("Przykład"), QStringLiteral("Pługi"),
          QStringLiteral("pług zawieszany"), QStringLiteral("zapotrz.mocy"),
          QStringLiteral("wydajność"), QStringLiteral("Baza danych: Baza dydaktyczna (korvalo3a)"),
          QStringLiteral("Korvalo ") + QStringLiteral(KORVALO_PROJECT_VERSION).replace(u'.', u','),
          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))})
        QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));
    // The status bar says where it went and opens it from there.
    QLabel *said = win()->Komunikat1;
    QVERIFY(said);
    QVERIFY2(said->text().contains(QDir::toNativeSeparators(m_wybrany).toHtmlEscaped()),
             qPrintable(said->text()));
    QList<QUrl> opened;
    // Catches the request to open the file, so no viewer starts; returning true reports it as
    // opened.
    Platform::setOpenUrlHook([&](const QUrl &u) {
        opened << u;
        return true;
    });
    // The address stands in the label's HTML in escaped form. It is cut out and unescaped before
    // the signal is sent, because a real click on the link would deliver it unescaped.
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(said->text());
    QVERIFY2(link.hasMatch(), qPrintable(said->text()));
    emit said->linkActivated(QTextDocumentFragment::fromHtml(link.captured(1)).toPlainText());
    // The hook holds a reference to the local list, so it must go before the case ends.
    Platform::setOpenUrlHook({});
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(m_wybrany)});

    // Cancelling the dialog writes nothing.
    m_wybrany.clear();
    QFile::remove(m_dir->filePath(QStringLiteral("karta.pdf")));
    named<QAction>(win()->okno, "KartaPdf1")->trigger();
    // The first PDF has been removed, so an empty folder proves that cancelling created no file,
    // not even an empty one.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TstPorownanie::printingGoesThroughThePrintDialog()
{
    pokaz(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    const QString plik = m_dir->filePath(QStringLiteral("wydruk.pdf"));
    bool drukowac = false;
    int pytania = 0;
    // Starts with the opposite of the expected value, so the check cannot pass unless the dialog
    // was really reached with the printer set to portrait.
    QPageLayout::Orientation orientacja = QPageLayout::Landscape;
    DialogiZapisu::ustawDialogDruku([&](QPrinter &drukarka, QWidget *) {
        ++pytania;
        orientacja = drukarka.pageLayout().orientation();
        // Turns the print into a PDF file that can be read back. This happens even when the dialog
        // is answered with "no", so a missing file means the printing was not started.
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(plik);
        return drukowac;
    });
    named<QAction>(win()->okno, "DrukujKarte1")->trigger();
    QCOMPARE(pytania, 1);
    QCOMPARE(orientacja, QPageLayout::Portrait);
    QVERIFY(!QFile::exists(plik));

    drukowac = true;
    named<QAction>(win()->okno, "DrukujKarte1")->trigger();
    QVERIFY2(tekstPdf(plik).contains(QStringLiteral("PL 300 3-skibowy")),
             qPrintable(tekstPdf(plik)));

    // The comparison prints landscape.
    QFile::remove(plik);
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // Replaces the first hook. After the card's print the variable holds Portrait, so Landscape
    // below can come from this print alone.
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
    okno()->CheckBox1->click();
    m_wybrany = m_dir->filePath(QStringLiteral("p.csv"));
    okno()->Button3->click();
    QCOMPARE(m_proponowane, QStringList{QStringLiteral("Porównanie PL 300, PL 400.csv")});
    QFile csv(m_wybrany);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray dane = csv.readAll();
    // The file starts with the UTF-8 byte order mark, then an empty cell above the row titles.
    // Cells are divided by semicolons, since the comma is the decimal sign, and lines end in CR
    // LF.
    QVERIFY(dane.startsWith("\xEF\xBB\xBF;PL 300 3-skibowy;PL 400 4-skibowy\r\n"));
    QVERIFY(dane.contains("\r\nCena (tys.z\xC5\x82);12,5;14\r\n"));
    // The manufacturer has its own row here, and it stays although both values are equal and only
    // differences are shown. "Grupa", equal as well, is left out.
    QVERIFY(dane.contains(QStringLiteral("\r\nProducent;Przykład;Przykład\r\n").toUtf8()));
    QVERIFY(!dane.contains("Grupa;"));

    m_wybrany = m_dir->filePath(QStringLiteral("p.pdf"));
    okno()->Button4->click();
    const QString t = tekstPdf(m_wybrany);
    QVERIFY2(t.contains(QStringLiteral("PL 400")) &&
                 t.contains(QStringLiteral("zapotrz.mocy [kW]")),
             qPrintable(t));
    QVERIFY(!t.contains(QStringLiteral("Grupa")));
    // Each machine's manufacturer, and the legend of the tints under the table.
    QVERIFY2(t.contains(QStringLiteral("Przykład")) &&
                 t.contains(QStringLiteral("najniższa wartość")) &&
                 t.contains(QStringLiteral("najwyższa wartość")) &&
                 t.contains(QStringLiteral("pogrubiony tytuł")),
             qPrintable(t));
    // The legend speaks of differences "względem" a machine only when a reference is set, which
    // has not happened yet.
    QVERIFY(!t.contains(QStringLiteral("względem")));

    // With a reference machine: which one it is, and the differences to it.
    okno()->ustawOdniesienie(0);
    // Overwrites the same file, so the text read next comes from this second save. The difference
    // is 14 - 12.5 = 1.5, and 1.5 / 12.5 is 12 %.
    okno()->Button4->click();
    const QString zOdniesieniem = tekstPdf(m_wybrany);
    QVERIFY2(zOdniesieniem.contains(QStringLiteral("Różnice względem: PL 300 3-skibowy")) &&
                 zOdniesieniem.contains(QStringLiteral("(odniesienie)")) &&
                 zOdniesieniem.contains(QStringLiteral("+1,5 (+12 %)")),
             qPrintable(zOdniesieniem));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::keysCloseRemoveAndFind()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    okno()->pokaz(win()->okno);
    QVERIFY(QTest::qWaitForWindowActive(okno()));
    // Delete with no column chosen removes nothing; with one, that one.
    QTest::keyClick(okno()->StringGrid1, Qt::Key_Delete);
    // The window was opened with no column chosen, so Delete has nothing to work on and must not
    // fall back on the first column.
    QCOMPARE(okno()->maszyny().size(), 2);
    kliknijTytul(0);
    QTest::keyClick(okno()->StringGrid1, Qt::Key_Delete);
    QCOMPARE(okno()->maszyny().size(), 1);
    QCOMPARE(okno()->maszyny().first().nazwa, QStringLiteral("PL 400"));

    // Ctrl+F: the find window, from the comparison.
    QTest::keyClick(okno()->StringGrid1, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(okna().SzukajF()->isVisible());
    // The find window is closed and the comparison shown again, so that Esc goes to the
    // comparison.
    okna().SzukajF()->close();

    // Esc closes the comparison, which keeps its set.
    okno()->pokaz(win()->okno);
    QVERIFY(QTest::qWaitForWindowActive(okno()));
    QTest::keyClick(okno()->StringGrid1, Qt::Key_Escape);
    QVERIFY(!okno()->isVisible());
    // Closing hides the window; the machines stay in the set and are there when it is opened
    // again.
    QCOMPARE(okno()->maszyny().size(), 1);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::setsSavedAndOpenedAsFarAsTheyCan_data()
{
    QTest::addColumn<QString>("zmiana");
    QTest::addColumn<QStringList>("otwarte");
    // The start of the one message box, empty for none.
    QTest::addColumn<QString>("komunikat");
    // The set as it is saved, in column order. The other list is what is left in the window before
    // opening, and what must remain when the file cannot be used.
    const QStringList wszystkie{"PL 300", "PL 400", "C-80"};
    const QStringList przed{"C-80"};
    QTest::newRow("as saved") << "" << wszystkie << "";
    QTest::newRow("a machine gone since")
        << "gone" << QStringList{"PL 300", "C-80"}
        << "Tych maszyn nie ma w katalogu:\n- PL 400 4-skibowy (Przykład)";
    QTest::newRow("from another database, one machine under another name there")
        << "other database" << QStringList{"PL 400", "C-80"}
        << "Zestaw zapisano w innej bazie danych (inny:3306/korvalo3)";
    QTest::newRow("a damaged line")
        << "damaged line" << QStringList{"PL 300", "C-80"} << "Część pliku jest uszkodzona";
    QTest::newRow("not a set: the set before stays") << "not a set" << przed << "Plik ";
    QTest::newRow("no such file: the set before stays")
        << "missing" << przed << "Nie można odczytać pliku ";
}

void TstPorownanie::setsSavedAndOpenedAsFarAsTheyCan()
{
    QFETCH(QString, zmiana);
    QFETCH(QStringList, otwarte);
    QFETCH(QString, komunikat);
    // GIVEN a set of three saved under a name without its ending
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    dodajZListy(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    m_wybrany = m_dir->filePath(QStringLiteral("klasa"));
    okno()->Button8->click();
    QVERIFY(m_proponowane.last().endsWith(QStringLiteral(".korvalo-porownanie")));
    // The chosen name has no ending, and the program adds its own. A file under the bare name
    // would make the open() below fail.
    const QString plik = m_wybrany + QStringLiteral(".korvalo-porownanie");
    QFile f(plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString tekst = QString::fromUtf8(f.readAll());
    f.close();
    // A machine is one line with tabs between its fields, the name and the type at the end. The
    // changes made below rely on this form.
    QVERIFY2(tekst.contains(QStringLiteral("\tPL 400\t4-skibowy\n")), qPrintable(tekst));
    // The key of the database is written into the file. On opening, it decides whether the saved
    // ids can be taken as they are.
    const QString baza = win()->UniConnection1->databaseKey();
    QVERIFY(tekst.contains(QStringLiteral("baza\t") + baza + u'\n'));

    // WHEN the file is changed as the row says and opened over a set of one
    const QString id400 = okno()->maszyny()[1].klucz.maszynaId;
    // "gone" swaps the id of PL 400 for one the catalogue does not have. "other database" changes
    // the database key and the name of PL 300: its id is still right, but the name is not found,
    // so it is dropped while the other two are found. "damaged line" cuts the name and type off
    // the line of PL 400.
    if (zmiana == QLatin1String("gone"))
        tekst.replace(QStringLiteral("maszyna\t") + id400 + u'\t',
                      QStringLiteral("maszyna\t99999\t"));
    else if (zmiana == QLatin1String("other database"))
        tekst.replace(baza, QStringLiteral("inny:3306/korvalo3"))
            .replace(QStringLiteral("\tPL 300\t"), QStringLiteral("\tPL 300 S\t"));
    else if (zmiana == QLatin1String("damaged line"))
        tekst.replace(QStringLiteral("\tPL 400\t4-skibowy"), QString());
    else if (zmiana == QLatin1String("not a set"))
        tekst = QStringLiteral("<html>kopia z przeglądarki</html>\n");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tekst.toUtf8());
    f.close();
    if (zmiana == QLatin1String("missing"))
        QVERIFY(f.remove());
    // Removing the first column twice leaves C-80, the set of one over which the file is opened.
    okno()->usun(0);
    okno()->usun(0);
    m_wybrany = plik;
    okno()->Button7->click();

    // THEN what could be opened is, and what could not is said once
    QStringList nazwy;
    for (const DaneMaszyny &d : okno()->maszyny())
        nazwy << d.nazwa;
    // A set that opens replaces the one before it: the unchanged file gives three machines and not
    // four. A file that gives nothing usable leaves C-80 in place.
    QCOMPARE(nazwy, otwarte);
    QCOMPARE(model()->columnCount(), int(otwarte.size()));
    if (komunikat.isEmpty()) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    } else {
        // One box for the whole file, however many machines were left out, so the user is not
        // stopped once per machine.
        QCOMPARE(m_boxes->boxes.size(), 1);
        QVERIFY2(m_boxes->texts().first().startsWith(komunikat),
                 qPrintable(m_boxes->texts().first()));
    }
}

void TstPorownanie::aFailedSaveNamesTheFile()
{
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The folder "brak" is not created, so the file cannot be opened for writing.
    m_wybrany = m_dir->filePath(QStringLiteral("brak/p.csv"));
    okno()->Button3->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QVERIFY2(m_boxes->texts().first().startsWith(QStringLiteral("Nie można zapisać pliku ") +
                                                 QDir::toNativeSeparators(m_wybrany)),
             qPrintable(m_boxes->texts().first()));
    // A failed save costs nothing: the set is still there and can be saved elsewhere.
    QCOMPARE(okno()->maszyny().size(), 1);
}

void TstPorownanie::controlsHaveAccessibleNames()
{
    named<QAction>(win()->okno, "Porownaj1")->trigger();
    const QList<QWidget *> kontrolki{okno()->CheckBox1, okno()->StringGrid1, okno()->Button1,
                                     okno()->Button2,   okno()->Button3,     okno()->Button4,
                                     okno()->Button5,   okno()->Button6};
    // Screen readers announce this name. The table and the buttons have no label of their own that
    // would supply one, so the object name is printed to show which control lacks it.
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
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Dodano do porównania: PL 300 3-skibowy (1 z 6)"));
    // The count is part of the menu text and disappears again when the set is empty, as checked at
    // the end of the case.
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny... (1)"));
    win()->DodajDoPorownania1->trigger();
    // The refused addition is reported as well, with the count unchanged at 1.
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Ta maszyna jest już w porównaniu: PL 300 3-skibowy (1 z 6)"));
    // From the list's context menu too.
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Dodano do porównania: PL 400 4-skibowy (2 z 6)"));
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny... (2)"));
    // The notice passes; the count stays.
    QTimer *zegar = win()->Komunikat1->findChild<QTimer *>();
    // The notice is taken away by a timer that is a child of the label. Its interval is cut to 1
    // ms, so the test need not wait for the real one.
    QVERIFY(zegar && zegar->isActive());
    zegar->setInterval(1);
    zegar->start();
    QTRY_VERIFY(win()->Komunikat1->text().isEmpty());
    okno()->Button2->click();
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny..."));
    // Only the question of "Wyczyść".
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Usunąć wszystkie maszyny z porównania?")});
}

void TstPorownanie::referenceMachineShowsEachDifference()
{
    for (const char *m : {"PL 300", "PL 400", "PL 600"})
        dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QString::fromUtf8(m));
    QAbstractItemModel *m = model();
    const QString cena = QStringLiteral("Cena (tys.zł)");
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("14"));
    // A child of a hidden window is not visible either, so the legend's own state can be told only
    // while the window is shown.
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
    // Switching the reference on lengthens the cell texts and must refit the columns, including
    // those a user had made 20 pixels wide.
    a->trigger();
    delete menu;
    QCOMPARE(okno()->odniesienie(), 0);
    // The columns widen to show the differences whole.
    const QFontMetrics fm(okno()->StringGrid1->font());
    // Measured in the table's own font, cell by cell: the column has to be wider than the longest
    // text, differences included.
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->index(r, c).data().toString();
            QVERIFY2(fm.horizontalAdvance(t) < okno()->StringGrid1->columnWidth(c), qPrintable(t));
        }
    }
    // 12.5, 14 and 0.
    QCOMPARE(komorka(m, cena, 0).data().toString(), QStringLiteral("12,5"));
    // 14 - 12.5 = 1.5, which is 12 % of 12.5. The next cell is 0 - 12.5, a fall of 100 %. The
    // minus is the typographic sign and not a hyphen, which matters when these strings are edited.
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("14   +1,5 (+12 %)"));
    QCOMPARE(komorka(m, cena, 2).data().toString(), QStringLiteral("0   −12,5 (−100 %)"));
    // Texts have no difference, so the cell keeps its plain value.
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
    // A difference in the same cell as the value would stop a spreadsheet from reading it as a
    // number.
    QVERIFY(!f.readAll().contains("+1,5"));

    // The reference follows its machine when a column before it goes ...
    menu = okno()->menuNaglowka(1);
    menu->findChild<QAction *>(QStringLiteral("Odniesienie"))->trigger();
    delete menu;
    // Column 0 goes and the reference moves from 1 to 0 with its machine PL 400. An index left at
    // 1 would now point at PL 600. The new difference is 0 - 14 = -14, again a fall of 100 %.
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
    // -1 stands for no reference; the cells are back to the bare values.
    QCOMPARE(okno()->odniesienie(), -1);
    QCOMPARE(komorka(m, cena, 1).data().toString(), QStringLiteral("0"));
    QVERIFY(!okno()->Legenda->text().contains(QStringLiteral("względem")));
    // ... and it goes with its machine.
    okno()->ustawOdniesienie(1);
    // Here the reference machine itself is removed. The choice must not pass to a neighbour that
    // takes over its position.
    okno()->usun(1);
    QCOMPARE(okno()->odniesienie(), -1);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstPorownanie::saveFolderAndWindowSizeOutliveTheProgram()
{
    QStringList foldery;
    // Replaces the dialog set in init() to record the folder offered and not the file name. The
    // answer still comes from m_wybrany.
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &proponowany, const QString &) {
            foldery << QFileInfo(proponowany).absolutePath();
            return m_wybrany;
        });
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    okno()->pokaz(win()->okno);
    okno()->resize(910, 610);
    // The first save starts in the documents folder (the test's home has none of its own).
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Remembers whether the documents folder was there, so the end of the case removes it only if
    // the case created it.
    const bool byly = QFileInfo(dokumenty).isDir();
    QVERIFY(QDir().mkpath(dokumenty));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("wybrany")));
    m_wybrany = m_dir->filePath(QStringLiteral("wybrany/p.csv"));
    okno()->Button3->click();
    QCOMPARE(foldery.value(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    okno()->close();

    // The next run starts in the folder last used, the window at its last size.
    zniszczOkna();
    // Destroying and recreating the windows stands for leaving and restarting the program: what
    // they know afterwards can only come from stored settings.
    utworz();
    dodajZListy(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    okno()->pokaz(win()->okno);
    QCOMPARE(okno()->size(), QSize(910, 610));
    // The next two saves are cancelled. They serve to read the offered folder and leave the
    // remembered one as it is.
    m_wybrany.clear();
    okno()->Button3->click();
    // value() gives an empty string when the dialog was not reached, so that shows as a failed
    // comparison and not as an index out of range.
    QCOMPARE(foldery.value(1), m_dir->filePath(QStringLiteral("wybrany")));

    // A folder since removed: the documents folder again.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("wybrany"))).removeRecursively());
    okno()->Button3->click();
    QCOMPARE(foldery.value(2), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(m_boxes->boxes.isEmpty());
    if (!byly)
        QDir(dokumenty).removeRecursively();
}

void TstPorownanie::picturesAreKeptAtTheSizeTheyAreShown_data()
{
    QTest::addColumn<int>("szerokosc");
    QTest::addColumn<int>("wysokosc");
    // 6000 x 4000 pixels at 4 bytes are 96 million bytes a picture, so six kept at full size would
    // take 576 million.
    QTest::newRow("six 6000 × 4000 photos") << 6000 << 4000;
    // 144 MB at its own size: beyond Qt's decoding limit of 128 MB.
    QTest::newRow("six photos beyond the decoder's limit") << 6000 << 6000;
}

void TstPorownanie::picturesAreKeptAtTheSizeTheyAreShown()
{
    QFETCH(int, szerokosc);
    QFETCH(int, wysokosc);
    // A small file whose frame header gives the size: decoded, the rest is grey.
    QByteArray duze = testJpeg(64, 48);
    // Finds the baseline frame header of the JPEG. After the two marker bytes come two for the
    // length and one for the precision, so the height starts at offset 5 and the width at 7, both
    // with the high byte first. 6000 is written as 17 70 in hex.
    const qsizetype sof = duze.indexOf("\xff\xc0");
    QVERIFY(sof > 0);
    duze[sof + 5] = char(wysokosc >> 8);
    duze[sof + 6] = char(wysokosc & 0xff);
    duze[sof + 7] = char(szerokosc >> 8);
    duze[sof + 8] = char(szerokosc & 0xff);
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = duze;
    // Answers for the addresses without a route of their own. The address of C-80 got the small
    // picture in init() and has to be given the large one by itself.
    m_http->route("*", jpeg);
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);

    // What the card shows, the comparison and the printed card show too.
    pokaz(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    QVERIFY(!win()->adresObrazka().isEmpty());

    // Six machines that have a picture (every address gives the large one).
    const QList<KluczMaszyny> szesc{
        {"11", "1", "1", "Ciągniki", "Przykład", "C-80", "4x2"},
        {"21", "2", "1", "Pługi", "Przykład", "PL 400", "4-skibowy"},
        {"24", "2", "2", "Pługi", "Agromet", "PL 200", "2-skibowy"},
        {"25", "2", "1", "Pługi", "Przykład", "PL 600", "6-skibowy"},
        {"26", "6", "1", "Agregaty", "Przykład", "Agregat zakresy", "AZ"},
        {"80", "8", "1", "Ładowacze", "Przykład", "Ładowacz Ł-1", "Ł|@-/#"}};
    // Adds by key, without going through the lists, so the six machines need not be looked up in
    // the window first.
    for (const KluczMaszyny &k : szesc)
        QVERIFY(okno()->dodaj(k) == OpisyPorownania::Dodanie::Dodano);
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
    // Adds up the bytes of the kept pictures. The limit of 100 MB lies far under the 576 million
    // of six full-size pictures, so it holds only if they are scaled down when taken in.
    qint64 bajty = 0;
    for (const DaneMaszyny &m : okno()->maszyny()) {
        QVERIFY2(!m.obrazek.isNull(), qPrintable(m.nazwa));
        // At its own aspect ratio.
        QVERIFY2(
            qAbs(double(m.obrazek.width()) / m.obrazek.height() - double(szerokosc) / wysokosc) <
                0.02,
            qPrintable(QStringLiteral("%1 × %2").arg(m.obrazek.width()).arg(m.obrazek.height())));
        bajty += m.obrazek.sizeInBytes();
    }
    QVERIFY2(bajty < 100 * 1024 * 1024, qPrintable(QString::number(bajty)));
    for (int c = 0; c < 6; ++c)
        QVERIFY(!model()
                     ->headerData(c, Qt::Horizontal, ModelPorownania::RolaMiniatury)
                     .value<QPixmap>()
                     .isNull());

    // Both prints carry the pictures.
    const auto obrazkiPdf = [](const QString &plik) {
        // pdfimages -list prints a table with one line an image. Counting line ends and taking off
        // the heading gives the number of images in the PDF.
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), plik});
        p.waitForFinished(60000);
        // Two lines of heading, then one an image.
        return p.readAllStandardOutput().count('\n') - 2;
    };
    m_wybrany = m_dir->filePath(QStringLiteral("p.pdf"));
    okno()->Button4->click();
    QCOMPARE(obrazkiPdf(m_wybrany), 6);
    m_wybrany = m_dir->filePath(QStringLiteral("karta.pdf"));
    named<QAction>(win()->okno, "KartaPdf1")->trigger();
    // The card still shows C-80, since adding by key leaves it alone, so the printed card has that
    // one picture.
    QCOMPARE(obrazkiPdf(m_wybrany), 1);
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'\n')));
}

QTEST_MAIN(TstPorownanie)
#include "tst_porownanie.moc"
