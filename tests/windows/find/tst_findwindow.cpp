/*
 * Runs the find window together with the main window, the recently viewed list and the comparison,
 * against a real catalogue created once for the whole class. Before each test init() removes the
 * saved list, then builds and connects fresh windows; cleanup() destroys them first and the
 * helpers they use after. A typical test types a text, waits for the count line, acts on a result
 * and then reads the main window's fields and queries. The catalogue is shared, so tests that
 * change its rows or tables change them back.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "harness/findcatalogue.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "logic/export/zapis.h"
#include "logic/find/ostatnie.h"
#include "logic/transfer/transferrecord.h"
#include "windows/common/nawigacja.h"
#include "windows/compare/PorownanieU.h"
#include "windows/export/dialogi.h"
#include "windows/find/SzukajU.h"
#include "windows/main/karta.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

namespace
{
// The transfer record's values through the main window's own lookups.
class Lookups : public ZrodloRekordu
{
public:
    // Keeps a plain pointer and owns nothing; recordOf() makes one for the length of a single
    // call.
    explicit Lookups(Glowne *w) : m_w(w) {}
    double parametr(const QString &n) override { return m_w->WybierzParametr(n); }
    bool silnik() override { return m_w->CzySilnik(); }
    qint32 kodGrupy() override
    {
        return qint32(m_w->UniQuery1->asInteger(QStringLiteral("typ_tarnix7")));
    }

private:
    Glowne *m_w;
};

// Builds the transfer record from what the card shows at this moment, through the same lookups as
// the main window. Tests compare two such strings to prove that nothing on the card, its price,
// its picture address or the looked-up parameters has changed.
QString recordOf(Glowne *w)
{
    KartaMaszyny k{w->DBEdit4->text(),
                   w->DBEdit3->text(),
                   w->DBEdit1->text(),
                   w->DBEdit2->text(),
                   w->karta->dane().cenaLiczba(),
                   w->adresObrazka()};
    Lookups l(w);
    return rekordTransferu(k, l);
}

// How often a window was activated and deactivated.
class Activations : public QObject
{
public:
    // The window becomes the parent, so the counter can't outlive it; a test may still delete it
    // earlier to stop counting.
    explicit Activations(QWidget *w) : QObject(w) { w->installEventFilter(this); }
    int activated = 0, deactivated = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The comparison adds 0 or 1, so other events leave both counts as they are.
        activated += e->type() == QEvent::WindowActivate;
        deactivated += e->type() == QEvent::WindowDeactivate;
        // The event goes on to the window; returning true would swallow the activation that is
        // being counted.
        return false;
    }
};

// Reads the display texts of one column from top to bottom in the model's present order, so the
// result shows sorting as well as content.
QStringList column(QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}
} // namespace

// The find window and recently viewed machines, on the real windows offscreen.
class TstFindWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuEntriesComeFirstAndOpenOneWindow();
    void typingSearchesAfterAPause();
    void pauseEndingInsideAFarChoiceWaitsItsTurn();
    void conditionsAddColumnsAndBadFieldsAreMarked();
    void capIsSaid();
    void cappedRowsAreTheFirstInTheOrderShown();
    void pokazReachesTheCardAsTheUsersChoices_data();
    void pokazReachesTheCardAsTheUsersChoices();
    void transferRecordIsTheUsersOwn();
    void pokazWithinTheTypingPauseShowsOnlyTheNewResult_data();
    void pokazWithinTheTypingPauseShowsOnlyTheNewResult();
    void aGroupMadeSinceStartUpIsReadAgain();
    void serverErrorShowsOnceAndTheWindowGoesOn();
    void anotherDatabaseSearchesAgainThere();
    void recentlyViewedSurvivesARestart();
    void aMachineThatIsGoneIsSaidAndDropped();
    void aMachineThatIsGoneLeavesTheUsersChoices_data();
    void aMachineThatIsGoneLeavesTheUsersChoices();
    void damagedStateFileIsEmptyAndWrittenAgain();
    void keyboardGoesFromTheTextToTheResultsAndPokaz();
    void ctrlDAndTheContextMenuAddToTheComparison();
    void manufacturerAndPriceNarrowTheResults();
    void resultsSavedAsCsvAsListed();
    void textValuesOfATextTypedCatalogueNeverGoOutAsFormulas();

private:
    Glowne *win() { return glowne(); }
    // Pass true for transfer mode. The mode is given when the windows are created, so changing it
    // means destroying them with zniszczOkna() first.
    void start(bool transfer = false);
    // The record comes back through the parameter because QVERIFY contains a bare return, which
    // needs a void function.
    void startTransferWithTractor(QString &record);
    // The window belongs to the program's set of windows, not to the caller, and the pointer is
    // good until zniszczOkna().
    TSzukajF *openFind();
    void type(const QString &text);
    QStringList recentLabels();
    // Views "Siewnik 1000", then "Siewnik 100%" (on the card) by clicks in the main window.
    bool viewTwoSeeders();

    // One catalogue for the whole run; a change left behind by one test would be seen by the next.
    FindCatalogue m_catalogue;
    // Made anew in init() and released in cleanup(), so neither settings nor recorded boxes pass
    // from test to test.
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstFindWindow::initTestCase()
{
    // Set before a path is asked for, so the list of viewed machines is written to Qt's test
    // location and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    // Numbers as a Polish setup shows them ("14,5").
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Leaves without failing when there is no test database; init() asks again before each test.
    if (!TestDb::available())
        return;
    // create() returns the error text, empty on success, so comparing it puts the server's words
    // into the failure message.
    QCOMPARE(m_catalogue.create(), QString());
}

void TstFindWindow::init()
{
    REQUIRE_TEST_DB();
    // Done before the windows exist, because they take up the list when they start; a list left by
    // an earlier test would otherwise appear in this one.
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_settings = std::make_unique<TestSettings>();
    // In place before start(), so that a box raised while connecting is recorded too.
    m_boxes = std::make_unique<BoxRecorder>();
    start();
}

void TstFindWindow::cleanup()
{
    // The windows go first, while the box recorder and the settings they may still use are alive.
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

// The program's windows, connected to this test's catalogue as Options would.
void TstFindWindow::start(bool transfer)
{
    utworzOkna(transfer);
    Polaczenie *c = named<Polaczenie>(win()->okno, "UniConnection1");
    // The connection is closed before its database and user change; polaczIOtworzGrupy() then
    // connects with the new ones and loads the groups.
    c->close();
    c->setDatabase(m_catalogue.name());
    c->setUser(FindCatalogue::user());
    c->setPassword(FindCatalogue::password());
    win()->polaczIOtworzGrupy();
    win()->show();
    // The checked box stands for a working connection. A failure here returns from this helper
    // alone, so a caller that goes on after it has to look at QTest::currentTestFailed().
    QVERIFY(named<QCheckBox>(win()->okno, "CheckBox1")->isChecked());
}

TSzukajF *TstFindWindow::openFind()
{
    // Goes through the menu entry as a user would, so the entry's own wiring is tested in each
    // test that opens the window.
    named<QAction>(win()->okno, "Szukaj1")->trigger();
    TSzukajF *f = okna().SzukajF();
    return f;
}

// Replaces the whole text in one change, while QTest::keyClicks adds to what is there key by key.
// Setting a text equal to the present one changes nothing and starts no search.
void TstFindWindow::type(const QString &text)
{
    TSzukajF *f = okna().SzukajF();
    f->Edit1->setText(text);
}

QStringList TstFindWindow::recentLabels()
{
    // No menu pops up in these tests, so the signal that comes before showing it is sent by hand,
    // and the submenu is then read as a user would find it.
    emit named<QMenu>(win()->okno, "Maszyny1")->aboutToShow();
    QStringList out;
    for (QAction *a : named<QMenu>(win()->okno, "Ostatnie1")->actions())
        out << a->text();
    return out;
}

void TstFindWindow::menuEntriesComeFirstAndOpenOneWindow()
{
    const QList<QAction *> entries = named<QMenu>(win()->okno, "Maszyny1")->actions();
    QVERIFY(entries.size() >= 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("&Szukaj maszyny..."));
    QCOMPARE(entries[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(entries[1]->menu(), named<QMenu>(win()->okno, "Ostatnie1"));
    QCOMPARE(entries[1]->text(), QStringLiteral("&Ostatnio oglądane"));
    QVERIFY(!entries[1]->isEnabled()); // nothing viewed yet

    TSzukajF *f = openFind();
    QVERIFY(f->isVisible());
    QVERIFY(!f->isModal());
    QCOMPARE(f->windowTitle(), QStringLiteral("Szukaj maszyny"));
    // An unusual size, to prove that closing merely hides the window: the next opening gives back
    // the same object, still 900 by 600.
    f->resize(900, 600);
    f->BitBtn2->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(openFind(), f);
    QCOMPARE(f->size(), QSize(900, 600));
    QVERIFY(f->BitBtn1->isDefault());
    QCOMPARE(f->BitBtn1->text(), QStringLiteral("Pokaż"));

    QStringList groups;
    for (int i = 0; i < f->ComboBox1->count(); ++i)
        groups << f->ComboBox1->itemText(i);
    // The find window must offer the main window's groups in the same order, with one entry for
    // all groups in front.
    QStringList listed{QStringLiteral("Wszystkie grupy")};
    for (int i = 0; i < named<QComboBox>(win()->okno, "DBLookupComboBox1")->count(); ++i)
        listed << named<QComboBox>(win()->okno, "DBLookupComboBox1")->itemText(i);
    QCOMPARE(groups, listed);

    // Each visible direct child other than a label must have a name that assistive technology can
    // read out.
    QStringList names;
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (!w->isVisible() || qobject_cast<QLabel *>(w) || w->parentWidget() != f)
            continue;
        // On X11 a drop-down list's accessible name is its current text; it
        // carries the name a person would say in the accessible name property.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name =
            qobject_cast<QComboBox *>(w) ? w->accessibleName() : a->text(QAccessible::Name);
        QVERIFY2(a && !name.isEmpty(), qPrintable(w->objectName()));
        names << name;
    }
    for (const char *n :
         {"Nazwa lub typ", "Grupa", "Parametr 1", "od 1", "do 3", "Wyniki", "Pokaż", "Zamknij"})
        QVERIFY2(names.contains(QString::fromUtf8(n)), n);
}

void TstFindWindow::typingSearchesAfterAPause()
{
    TSzukajF *f = openFind();
    QCOMPARE(f->Label1->text(), QStringLiteral("Wpisz nazwę lub warunek parametru"));
    // Typed without the Polish letter: "plug" has to match "Pług" and "PŁUG" as well.
    QTest::keyClicks(f->Edit1, QStringLiteral("plu"));
    QTest::keyClicks(f->Edit1, QStringLiteral("g"));
    QVERIFY(f->Timer1->isActive());
    QCOMPARE(f->Label1->text(), QStringLiteral("Szukam..."));
    QCOMPARE(f->Timer1->interval(), 250);
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 5"));
    QVERIFY(!f->DBGrid1->property("nieaktualne").toBool());
    // A newer text greys the older results until its own come.
    QTest::keyClicks(f->Edit1, QStringLiteral(" "));
    QCOMPARE(f->Label1->text(), QStringLiteral("Szukam..."));
    QVERIFY(f->DBGrid1->property("nieaktualne").toBool());
    QCOMPARE(f->DBGrid1->palette().color(QPalette::Active, QPalette::Text),
             f->DBGrid1->palette().color(QPalette::Disabled, QPalette::Text));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 5"));
    QVERIFY(!f->DBGrid1->property("nieaktualne").toBool());
    QStringList titles;
    for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
        titles << f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"nazwa", "typ", "producent", "grupa", "cena (tys.zł)"}));
    // "PL 400" has no "plug" in its name or type; it is found through its group, "Pługi". "Pług
    // dwufirmowy" has one row for each of its two manufacturers. "PŁUG ZĘBATY" comes last because
    // the order ignores case; by character codes it would be second.
    QCOMPARE(column(f->DBGrid1, 0), (QStringList{"PL 400", "Pług dwufirmowy", "Pług dwufirmowy",
                                                 "Pług obracalny", "PŁUG ZĘBATY"}));
    QCOMPARE(column(f->DBGrid1, 2).first(), QStringLiteral("Agromet"));
    QCOMPARE(column(f->DBGrid1, 3).first(), QStringLiteral("Pługi"));

    // The user's sort stays through the next search.
    f->DBGrid1->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    QCOMPARE(column(f->DBGrid1, 0).first(), QStringLiteral("PŁUG ZĘBATY"));
    // The words must all match, and manufacturers are searched too: "prz" keeps the three rows of
    // Przykład and drops the two of Agromet.
    QTest::keyClicks(f->Edit1, QStringLiteral(" prz"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 3"));
    QCOMPARE(column(f->DBGrid1, 0),
             (QStringList{"PŁUG ZĘBATY", "Pług obracalny", "Pług dwufirmowy"}));
    f->Edit1->setText(QStringLiteral("plug"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 5"));

    // The group narrows; "every group" again, then nothing typed shows nothing.
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Siewniki")));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 0"));
    f->ComboBox1->setCurrentIndex(0);
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 5"));
    // A group alone asks for more.
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Pługi")));
    f->Edit1->clear();
    // The group is still chosen at this point, but it is no condition of its own: with the text
    // gone the table empties and the prompt returns.
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Wpisz nazwę lub warunek parametru"));
    QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
    QVERIFY(m_boxes->boxes.isEmpty());
}

// The catalogue far away (300 ms each way): the find window's typing pause
// ends while the main window waits on its manufacturer list. The search waits
// for the connection, and both windows get their own rows.
void TstFindWindow::pauseEndingInsideAFarChoiceWaitsItsTurn()
{
    TcpProxy proxy(TestDb::host(), TestDb::port());
    QVERIFY(proxy.listen());
    // Longer than the typing pause of 250 ms, so the pause is sure to end while the main window
    // still waits for an answer.
    proxy.delayMs = 300;
    Polaczenie *c = named<Polaczenie>(win()->okno, "UniConnection1");
    c->close();
    c->setServer(QStringLiteral("127.0.0.1"));
    c->setPort(proxy.port());
    win()->polaczIOtworzGrupy();
    // Confirms the connection through the proxy before anything is timed against it.
    QVERIFY(named<QCheckBox>(win()->okno, "CheckBox1")->isChecked());

    TSzukajF *f = openFind();
    // A first search with nothing else going on gives the rows that the disturbed search must
    // repeat.
    QTest::keyClicks(f->Edit1, QStringLiteral("PL"));
    // A round trip through the proxy takes at least 600 ms, and a search may need several, hence
    // the long limit.
    QTRY_VERIFY_WITH_TIMEOUT(f->Label1->text().startsWith(QLatin1String("Znaleziono: ")), 20000);
    const QStringList expected = column(f->DBGrid1, 0);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(m_boxes->boxes.size(), 0);
    // The same text typed again over itself would prove little: clearing it and waiting for the
    // prompt makes sure that the next rows come from a new search.
    f->Edit1->clear();
    QTRY_COMPARE_WITH_TIMEOUT(f->Label1->text(),
                              QStringLiteral("Wpisz nazwę lub warunek parametru"), 20000);

    QTest::keyClicks(f->Edit1, QStringLiteral("PL"));
    // The choice below must begin while the pause is still running, otherwise the two would not
    // meet.
    QVERIFY(f->Timer1->isActive());
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), QStringLiteral("Pługi")));
    // Had the two statements got in each other's way, the manufacturers would be missing or mixed
    // with search results here.
    QStringList firms;
    for (int i = 0; i < named<QComboBox>(win()->okno, "DBLookupComboBox2")->count(); ++i)
        firms << named<QComboBox>(win()->okno, "DBLookupComboBox2")->itemText(i);
    QCOMPARE(firms, (QStringList{"Agromet", "Firma usunięta", "Przykład"}));
    QTRY_VERIFY_WITH_TIMEOUT(f->Label1->text().startsWith(QLatin1String("Znaleziono: ")), 20000);
    QCOMPARE(column(f->DBGrid1, 0), expected);
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    // The window is let go before the proxy it speaks through.
    zniszczOkna();
}

void TstFindWindow::conditionsAddColumnsAndBadFieldsAreMarked()
{
    TSzukajF *f = openFind();
    // The group is chosen first because the parameters on offer depend on it.
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Pługi")));
    QStringList offered;
    for (int i = 0; i < f->ComboBoxParametr[1]->count(); ++i)
        offered << f->ComboBoxParametr[1]->itemText(i);
    // Named with their units, as the card and the comparison name them.
    QCOMPARE(offered, (QStringList{"", "moc [kW]", "szerokość [m]"}));
    // Entry 0 is the empty one, so 1 is "moc [kW]".
    f->ComboBoxParametr[1]->setCurrentIndex(1);
    f->EditOd[1]->setText(QStringLiteral("90"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    QCOMPARE(f->DBGrid1->model()->headerData(5, Qt::Horizontal).toString(),
             QStringLiteral("moc [kW]"));
    QCOMPARE(column(f->DBGrid1, 0), (QStringList{"PL 400", "Pług obracalny"}));
    // A lower bound of 90 keeps the range 80–120, because its upper end reaches 90; the value need
    // not lie above 90 as a whole.
    QCOMPARE(column(f->DBGrid1, 5), (QStringList{"80–120", "100"}));
    // The last column as wide as its title and values, its numbers beside
    // them rather than at the far edge of a stretched column.
    const QHeaderView *h = f->DBGrid1->horizontalHeader();
    const QAbstractItemView *wyniki = f->DBGrid1;
    QVERIFY(h->sectionSize(5) <= std::max(h->sectionSizeHint(5), wyniki->sizeHintForColumn(5)) + 1);

    // Sorting by a number column sorts numbers.
    f->DBGrid1->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder);
    // As text, "80–120" would lead in descending order, since "8" comes after "1"; as numbers, 100
    // leads.
    QCOMPARE(column(f->DBGrid1, 0), (QStringList{"Pług obracalny", "PL 400"}));

    // Not a number: marked with the reason, and the search waits for it, the
    // older results greyed rather than widened by a condition left out.
    f->EditDo[1]->setText(QStringLiteral("sto"));
    QVERIFY(!f->EditDo[1]->styleSheet().isEmpty());
    QCOMPARE(f->EditDo[1]->toolTip(), QStringLiteral("Wpisz liczbę, np. 12,5"));
    QVERIFY(f->EditOd[1]->toolTip().isEmpty());
    // The pause does run out, but no search follows it, so the rows below are still the sorted
    // ones from before.
    QTRY_VERIFY(!f->Timer1->isActive());
    QCOMPARE(f->Label1->text(), QStringLiteral("Wpisz liczbę, np. 12,5"));
    QCOMPARE(column(f->DBGrid1, 0), (QStringList{"Pług obracalny", "PL 400"}));
    QVERIFY(f->DBGrid1->property("nieaktualne").toBool());
    // "Pokaż" acts on no stale row: it says why and goes to the field.
    QSignalSpy shown(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    f->BitBtn1->click();
    QCOMPARE(shown.count(), 0);
    // Said once on the line: the count line says it already.
    QCOMPARE(f->Label1->text(), QStringLiteral("Wpisz liczbę, np. 12,5"));
    QCOMPARE(f->Label2->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f->EditDo[1]);
    f->EditDo[1]->setText(QStringLiteral("80,5"));
    QVERIFY(f->EditDo[1]->styleSheet().isEmpty());
    QVERIFY(f->EditDo[1]->toolTip().isEmpty());
    // From 90 to 80,5 is an empty range. It is a valid question with no answer, so the count line
    // gives the reason instead of marking a field.
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 0 (od jest większe niż do)"));
    // From 80 to 80,5 meets the range 80–120 but not the single value 100, which leaves one row.
    f->EditOd[1]->setText(QStringLiteral("80"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));

    // No parameter: its bounds go with it, so choosing one later finds them empty.
    f->ComboBoxParametr[1]->setCurrentIndex(0);
    QVERIFY(f->EditOd[1]->text().isEmpty());
    QVERIFY(f->EditDo[1]->text().isEmpty());
    // With the parameter gone just the group is left, and a group alone starts no search.
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Wpisz nazwę lub warunek parametru"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::capIsSaid()
{
    TSzukajF *f = openFind();
    // This word matches more machines than the window lists; the rows stop at 500 and the count
    // line has to say that there are more.
    type(QStringLiteral("masowy"));
    QTRY_COMPARE(
        f->Label1->text(),
        QStringLiteral("Znaleziono ponad 500 — pokazano pierwsze 500; zawęź wyszukiwanie"));
    QCOMPARE(f->DBGrid1->model()->rowCount(), 500);
}

void TstFindWindow::cappedRowsAreTheFirstInTheOrderShown()
{
    // GIVEN 501 machines whose names sort differently as text and as numbers
    QCOMPARE(m_catalogue.exec(
                 {QStringLiteral(
                      "INSERT INTO Maszyna (id, nazwa, typ, grupa, xz, cena, xi) SELECT 3000 + n, "
                      "CONCAT('MT-', n), 'T', 5, '1', n, 0 FROM (WITH RECURSIVE s(n) AS (SELECT 1 "
                      "UNION ALL SELECT n + 1 FROM s WHERE n < 501) SELECT n FROM s) AS t"),
                  QStringLiteral("INSERT INTO Mas_Fir (firma, maszyna, typ, xi) SELECT 5, id, 1, "
                                 "0 FROM Maszyna WHERE id > 3000")}),
             QString());
    // Removes the added rows even when a check below ends the test early, so later searches don't
    // meet them.
    const auto usun = qScopeGuard([this] {
        m_catalogue.exec({QStringLiteral("DELETE FROM Mas_Fir WHERE maszyna > 3000"),
                          QStringLiteral("DELETE FROM Maszyna WHERE id > 3000")});
    });
    // As text, MT-10 comes before MT-2 and MT-99 comes last, so of the 501 names MT-99 is the one
    // that the cap of 500 leaves out.
    QStringList wszystkie;
    for (int n = 1; n <= 501; ++n)
        wszystkie << QStringLiteral("MT-%1").arg(n);
    std::sort(wszystkie.begin(), wszystkie.end()); // the statement's order: as text

    // WHEN they are searched and the user clicks the name's title
    TSzukajF *f = openFind();
    // The header has to be laid out before a click can be aimed at one of its sections.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    type(QStringLiteral("MT-"));
    QTRY_VERIFY(f->Label1->text().startsWith(QStringLiteral("Znaleziono ponad 500")));
    QHeaderView *h = f->DBGrid1->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));

    // THEN the rows shown are the first 500 of every match, in the order shown
    QCOMPARE(column(f->DBGrid1, 0), wszystkie.mid(0, 500));

    // WHEN the user sorts by price, up and then down
    // THEN the first 500 are those of the price order, not 500 of the name order re-sorted
    const int cena = 4;
    QStringList wgCeny;
    // The price of each machine is its number, so by price MT-1 to MT-500 are shown and MT-501 is
    // left out. Sorting again the 500 rows of the name order would lack MT-99.
    for (int n = 1; n <= 500; ++n)
        wgCeny << QStringLiteral("MT-%1").arg(n);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(cena) + 5, h->height() / 2));
    QTRY_VERIFY(f->Label1->text().startsWith(QStringLiteral("Znaleziono ponad 500")));
    QCOMPARE(h->sortIndicatorSection(), cena);
    QCOMPARE(column(f->DBGrid1, 0), wgCeny);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(cena) + 5, h->height() / 2));
    QTRY_VERIFY(f->Label1->text().startsWith(QStringLiteral("Znaleziono ponad 500")));
    QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    // Downwards the list runs from 501 to 2, and now MT-1 is cut. It was in the upward list, so
    // the rows must have been fetched again.
    QCOMPARE(column(f->DBGrid1, 0).first(), QStringLiteral("MT-501"));
    QCOMPARE(column(f->DBGrid1, 0).last(), QStringLiteral("MT-2"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::pokazReachesTheCardAsTheUsersChoices_data()
{
    QTest::addColumn<QString>("how");
    // The three ways to show a result share one test body, so they must have the same effect on
    // the main window.
    QTest::newRow("Pokaż") << "button";
    QTest::newRow("Enter in the text field") << "enter";
    QTest::newRow("double click") << "double";
}

void TstFindWindow::pokazReachesTheCardAsTheUsersChoices()
{
    QFETCH(QString, how);
    TSzukajF *f = openFind();
    type(QStringLiteral("dwufirmowy"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    // The second row: the machine under its other manufacturer.
    QCOMPARE(column(f->DBGrid1, 2), (QStringList{"Agromet", "Przykład"}));
    QSignalSpy shown(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    // Waited for before the counters are attached, so the window's own first activation isn't
    // counted.
    QTRY_VERIFY(f->isActiveWindow());
    const auto *mainActivations = new Activations(win()->okno);
    const auto *findActivations = new Activations(f);
    if (how == QLatin1String("button")) {
        // Row 1 is the Przykład row. Row 0 is the same machine under Agromet, so a wrong row would
        // show up in the manufacturer's fields.
        f->DBGrid1->selectRow(1);
        f->BitBtn1->click();
    } else if (how == QLatin1String("enter")) {
        f->DBGrid1->selectRow(1);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    } else {
        const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(1, 0));
        // A widget's double click event alone: the press before it comes first.
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Exactly one: the click, the double click or the Enter key must not show the machine twice.
    QCOMPARE(shown.count(), 1);
    // The search stays in front for the next machine, and active: the main
    // window came up beneath it, neither window activated in turn.
    QVERIFY(f->isVisible());
    // Lets activation events that are still queued arrive, so the counters below are read after
    // them and not before.
    QCoreApplication::processEvents();
    QVERIFY(f->isActiveWindow());
    QCOMPARE(mainActivations->activated, 0);
    QCOMPARE(findActivations->deactivated, 0);
    delete mainActivations;
    delete findActivations;
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText(),
             QStringLiteral("Pługi"));
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox2")->currentText(),
             QStringLiteral("Przykład"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("Pług dwufirmowy"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit3")->text(), QStringLiteral("Przykład"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit4")->text(), QStringLiteral("Pługi"));
    QVERIFY(named<QTableView>(win()->okno, "DBGrid1")->isEnabled());
    // The marked row of the table and the current row of its query have to agree, since the card
    // is filled from the query.
    QCOMPARE(named<QTableView>(win()->okno, "DBGrid1")->currentIndex().row(),
             named<Zapytanie>(win()->okno, "UniQuery3")->row());
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery3")->asText(QStringLiteral("id")),
             QStringLiteral("12"));
    // The statements of the user's own three choices.
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery2")->statement(),
             Statements::S2(QStringLiteral("1")));
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery3")->statement(),
             Statements::S3(QStringLiteral("1"), QStringLiteral("1")));
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery4")->statement(),
             Statements::S4(QStringLiteral("12")));
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery5")->statement(),
             Statements::S5(QStringLiteral("12")));
    // The chosen machine must bring one row to this query as well; an equal statement alone would
    // not prove that it was run.
    QCOMPARE(named<Zapytanie>(win()->okno, "UniQuery5")->rowCount(), 1);
    QVERIFY(m_boxes->boxes.isEmpty());
}

// In transfer mode, the tractor shown through the user's own three choices: its record.
void TstFindWindow::startTransferWithTractor(QString &record)
{
    // init() has already built windows without transfer mode, and the mode can't be changed on
    // them, so they are replaced.
    zniszczOkna();
    start(true);
    QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"),
                        QStringLiteral("Ciągniki")));
    QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"),
                        QStringLiteral("Przykład")));
    clickCell(named<QTableView>(win()->okno, "DBGrid1"),
              findRow(named<QTableView>(win()->okno, "DBGrid1"), 1, QStringLiteral("Ciągnik C-60")),
              1);
    record = recordOf(win());
}

void TstFindWindow::transferRecordIsTheUsersOwn()
{
    QString users;
    startTransferWithTractor(users);
    // A failed check in the helper returns from the helper alone; without this the test would go
    // on with an empty record.
    if (QTest::currentTestFailed())
        return;
    // Group, manufacturer, name and type, then the price with two decimals. Checked once as text,
    // so that two empty or broken records can't count as equal later.
    QVERIFY(users.contains(QStringLiteral("Ciągniki@Przykład-Ciągnik C-60-4x4|95500.00|")));

    // Leaves the tractor and its group, so the find window has to bring back all three choices for
    // the record to match.
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), QStringLiteral("Pługi")));
    TSzukajF *f = openFind();
    // Typed without the Polish letter, it still finds "Ciągnik C-60", and no other row.
    type(QStringLiteral("ciagnik"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    f->BitBtn1->click();
    QCOMPARE(recordOf(win()), users);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::pokazWithinTheTypingPauseShowsOnlyTheNewResult_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("machine");
    // What the action line says when there is nothing to show.
    QTest::addColumn<QString>("said");
    // The expected machine is the one on the card after the action: the new result if there is
    // one, otherwise the plough that was there before.
    QTest::newRow("Enter") << "enter"
                           << "ciagnik"
                           << "Ciągnik C-60"
                           << "";
    QTest::newRow("Pokaż") << "button"
                           << "ciagnik"
                           << "Ciągnik C-60"
                           << "";
    QTest::newRow("double click on a row of the last search") << "double"
                                                              << "ciagnik"
                                                              << "Ciągnik C-60"
                                                              << "";
    QTest::newRow("Enter, nothing found: the card stays, and why") << "enter"
                                                                   << "zzz"
                                                                   << "PL 400"
                                                                   << "Nic nie znaleziono";
    QTest::newRow("Pokaż, the text cleared: asks for one") << "button"
                                                           << ""
                                                           << "PL 400"
                                                           << "Wpisz nazwę lub warunek parametru";
}

// Typed and acted on inside the 250 ms pause, in transfer mode: the rows of the
// last search are still listed, and must never reach the card or the record.
void TstFindWindow::pokazWithinTheTypingPauseShowsOnlyTheNewResult()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, machine);
    QFETCH(QString, said);
    QString tractor;
    // The record of the tractor chosen by hand, to be matched when the typed text leads to the
    // same machine.
    startTransferWithTractor(tractor);
    if (QTest::currentTestFailed())
        return;

    TSzukajF *f = openFind();
    type(QStringLiteral("PL 400"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    // Puts the plough on the card, so that both the stale row and the card differ from the machine
    // asked for next.
    f->BitBtn1->click();
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("PL 400"));
    const QString plough = recordOf(win());

    f->Edit1->selectAll();
    // With an empty text keyClicks types nothing, so the selected text has to be deleted by a key
    // of its own.
    if (text.isEmpty())
        QTest::keyClick(f->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(f->Edit1, text);
    QVERIFY(f->Timer1->isActive());
    // The trap is set: the row of the last search is still listed while a new text waits for its
    // search.
    QCOMPARE(column(f->DBGrid1, 0), QStringList{QStringLiteral("PL 400")});
    if (how == QLatin1String("enter")) {
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    } else if (how == QLatin1String("button")) {
        f->BitBtn1->click();
    } else {
        // The double click lands on the stale row of "PL 400", yet the machine expected on the
        // card is the one found by the new text.
        const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(0, 0));
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), machine);
    // The record must follow the card: the plough's when nothing was found, the tractor's
    // otherwise.
    QCOMPARE(recordOf(win()), machine == QLatin1String("PL 400") ? plough : tractor);
    // Said once on the line, by the count line or beside it.
    if (!said.isEmpty())
        QCOMPARE(QStringList({f->Label1->text(), f->Label2->text()}).count(said), 1);
    else
        QCOMPARE(f->Label2->text(), QString());
    // The action ran the search itself and ended the pause; a timer still running would repeat the
    // search a moment later.
    QVERIFY(!f->Timer1->isActive());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::aGroupMadeSinceStartUpIsReadAgain()
{
    // Gives the main window a choice made before the new group exists, so its list of groups is
    // already loaded and out of date.
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), QStringLiteral("Pługi")));
    // Set up before the first insert, so the added rows go even when a check fails halfway.
    const auto sprzatanie = qScopeGuard([this] {
        m_catalogue.exec({QStringLiteral("DELETE FROM Mas_Fir WHERE maszyna IN (900, 901)"),
                          QStringLiteral("DELETE FROM Maszyna WHERE id IN (900, 901)"),
                          QStringLiteral("DELETE FROM Grupa WHERE id IN (7, 8)")});
    });
    // A group, its machine and the machine's maker, as the catalogue's editors add them.
    auto dodaj = [this](int grupa, const QString &nazwaGrupy, int maszyna, const QString &nazwa) {
        // Adds three rows and ties the machine to manufacturer 1. Each arg() fills the lowest
        // place marker left, so the order of the calls decides what lands where: in the second
        // statement the id, then the name, then the group. The returned text is empty on success.
        return m_catalogue.exec(
            {QStringLiteral("INSERT INTO Grupa (id, nazwa, typ, xi) VALUES (%1, '%2', 1, 0)")
                 .arg(grupa)
                 .arg(nazwaGrupy),
             QStringLiteral("INSERT INTO Maszyna (id, nazwa, typ, grupa, cena, xz, xi) VALUES "
                            "(%1, '%2', 'N-1', %3, 20, '1', 0)")
                 .arg(maszyna)
                 .arg(nazwa)
                 .arg(grupa),
             QStringLiteral("INSERT INTO Mas_Fir (firma, maszyna, typ, xi) VALUES (1, %1, 1, 0)")
                 .arg(maszyna)});
    };
    QCOMPARE(dodaj(7, QStringLiteral("Brony"), 900, QStringLiteral("Kultywator nowy")), QString());
    TSzukajF *f = openFind();
    type(QStringLiteral("kultywator"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    // The main window doesn't know group 7 yet. For "Brony" to appear in its list below, the
    // groups have to be read again when the machine is shown.
    f->BitBtn1->click();
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("Kultywator nowy"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit4")->text(), QStringLiteral("Brony"));
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText(),
             QStringLiteral("Brony"));
    QVERIFY(m_boxes->boxes.isEmpty());

    // Gone from the list read again too: said so, and the user's group stays.
    QCOMPARE(dodaj(8, QStringLiteral("Gruzy"), 901, QStringLiteral("Gruber nowy")), QString());
    type(QStringLiteral("gruber"));
    // The count line still says 1 from the search before: wait for the new row.
    QTRY_VERIFY(f->DBGrid1->model()->rowCount() == 1 &&
                f->DBGrid1->model()->index(0, 0).data().toString() ==
                    QStringLiteral("Gruber nowy"));
    // Marked as removed after the search, so the row is still listed while its group is already
    // gone from the catalogue.
    QCOMPARE(m_catalogue.exec({QStringLiteral("UPDATE Grupa SET xi=1 WHERE id=8")}), QString());
    f->BitBtn1->click();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Tej maszyny nie ma już w katalogu")});
    // A failed attempt must leave the choice from before, "Brony" and its machine, and not a
    // half-made change to another group.
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText(),
             QStringLiteral("Brony"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit4")->text(), QStringLiteral("Brony"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("Kultywator nowy"));
}

void TstFindWindow::serverErrorShowsOnceAndTheWindowGoesOn()
{
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), QStringLiteral("Pługi")));
    // Taken before the fault, to show later that the main window's list kept its entries.
    const int firms = named<QComboBox>(win()->okno, "DBLookupComboBox2")->count();
    TSzukajF *f = openFind();
    // With its table under another name, the search statement fails on the server while the
    // connection itself stays good.
    QCOMPARE(m_catalogue.exec({QStringLiteral("RENAME TABLE Firma TO Firma_x")}), QString());
    type(QStringLiteral("plug"));
    QTRY_VERIFY(f->Label1->text().startsWith(QStringLiteral("Błąd wyszukiwania: ")));
    QVERIFY(f->Label1->text().contains(QStringLiteral("Firma")));
    // One box for one failed search, while the count line keeps the error in view.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox2")->count(), firms);
    QCOMPARE(named<QComboBox>(win()->okno, "DBLookupComboBox1")->currentText(),
             QStringLiteral("Pługi"));

    QCOMPARE(m_catalogue.exec({QStringLiteral("RENAME TABLE Firma_x TO Firma")}), QString());
    // The trailing space makes this a new text; setting "plug" again would change nothing and so
    // start no search.
    type(QStringLiteral("plug "));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 5"));
    // Still the one box from the failure: the search that worked has added none.
    QCOMPARE(m_boxes->boxes.size(), 1);
}

void TstFindWindow::anotherDatabaseSearchesAgainThere()
{
    TSzukajF *f = openFind();
    type(QStringLiteral("PL 400"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    QCOMPARE(column(f->DBGrid1, 2), QStringList{QStringLiteral("Agromet")});

    // As after Options: the suite's fixture catalogue, where the PL 400 is Przykład's.
    Polaczenie *c = named<Polaczenie>(win()->okno, "UniConnection1");
    // Closed first, then pointed at the other database and user, in the same way as start() does
    // it.
    c->close();
    c->setDatabase(QStringLiteral("korvalo3a"));
    c->setUser(TestDb::env("KORVALO_TEST_DIDACTIC_USER"));
    c->setPassword(TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD"));
    win()->polaczIOtworzGrupy();
    // Checked without waiting: rows of the old catalogue must be gone as soon as the connection
    // has changed, since their ids may mean other machines in the new one.
    QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
    // Nothing is typed again; the window repeats the search for the text it still holds.
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    QCOMPARE(column(f->DBGrid1, 2), QStringList{QStringLiteral("Przykład")});
    // One more than in the main window, for the entry that stands for all groups.
    QCOMPARE(f->ComboBox1->count(),
             named<QComboBox>(win()->okno, "DBLookupComboBox1")->count() + 1);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::recentlyViewedSurvivesARestart()
{
    TSzukajF *f = openFind();
    type(QStringLiteral("PL 400"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    f->BitBtn1->click();
    // A user's own click joins the list too.
    QVERIFY(chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"),
                        QStringLiteral("Przykład")));
    clickCell(
        named<QTableView>(win()->okno, "DBGrid1"),
        findRow(named<QTableView>(win()->okno, "DBGrid1"), 1, QStringLiteral("Pług obracalny")), 1);
    // The latest machine comes first. An entry is made of the name, the type and, after a dash,
    // the manufacturer.
    const QStringList expected{QStringLiteral("Pług obracalny PO-3 — Przykład"),
                               QStringLiteral("PL 400 4-skibowy — Agromet")};
    QCOMPARE(recentLabels(), expected);

    // The windows are destroyed and built again inside the test, so init() doesn't remove the file
    // in between and the list has to come from it.
    zniszczOkna();
    start();
    QCOMPARE(recentLabels(), expected);
    QVERIFY(named<QMenu>(win()->okno, "Ostatnie1")->menuAction()->isEnabled());
    // Entry 1 is the older one, PL 400. Showing it moves it to the front, so the two entries
    // change places and none is added.
    named<QMenu>(win()->okno, "Ostatnie1")->actions()[1]->trigger();
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("PL 400"));
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit3")->text(), QStringLiteral("Agromet"));
    QCOMPARE(recentLabels(), (QStringList{expected[1], expected[0]}));

    // Another database has a list of its own.
    zniszczOkna();
    // Built without start(), so the windows are not pointed at this test's catalogue and its list
    // must not appear.
    utworzOkna(false);
    QCOMPARE(recentLabels(), QStringList{});
    QVERIFY(m_boxes->boxes.isEmpty());
}

bool TstFindWindow::viewTwoSeeders()
{
    // Returns false instead of using QVERIFY, so the caller's own check can stop the test.
    if (!chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"),
                     QStringLiteral("Siewniki")) ||
        !chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"),
                     QStringLiteral("Przykład")))
        return false;
    auto *grid = named<QTableView>(win()->okno, "DBGrid1");
    // The order matters to the callers: "Siewnik 1000" becomes entry 1 of the recent list, and
    // "Siewnik 100%" stays on the card as entry 0.
    for (const QString &name : {QStringLiteral("Siewnik 1000"), QStringLiteral("Siewnik 100%")}) {
        const int row = findRow(grid, 1, name);
        if (row < 0)
            return false;
        clickCell(grid, row, 1);
    }
    return true;
}

void TstFindWindow::aMachineThatIsGoneIsSaidAndDropped()
{
    QVERIFY(viewTwoSeeders());
    QCOMPARE(recentLabels().size(), 2);
    // Machine 11 is "Siewnik 1000". It is marked as removed while the recent list still holds it.
    QCOMPARE(m_catalogue.exec({QStringLiteral("UPDATE Maszyna SET xi=1 WHERE id=11")}), QString());
    named<QMenu>(win()->okno, "Ostatnie1")->actions()[1]->trigger();
    // Put back before the checks, so a failing check can't leave the shared catalogue one machine
    // short.
    QCOMPARE(m_catalogue.exec({QStringLiteral("UPDATE Maszyna SET xi=0 WHERE id=11")}), QString());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Tej maszyny nie ma już w katalogu")});
    // The missing machine has left the list, and the other entry keeps its label.
    QCOMPARE(recentLabels(), QStringList{QStringLiteral("Siewnik 100% S_1 — Przykład")});
}

// What the user has chosen and sees: the lists, their current rows, the card.
static QStringList choices(Glowne *w)
{
    // Row numbers stand beside the texts because two rows can show the same text. As one list of
    // strings, two states compare in a single check, which names the first entry that differs.
    return {w->DBLookupComboBox1->currentText(),
            w->DBLookupComboBox2->currentText(),
            QString::number(w->UniQuery1->row()),
            QString::number(w->UniQuery2->row()),
            QString::number(w->UniQuery3->row()),
            QString::number(w->DBGrid1->currentIndex().row()),
            QString::number(w->DBGrid1->model()->rowCount()),
            w->DBGrid1->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
            w->DBText1->text(),
            w->DBEdit1->text(),
            w->DBEdit2->text(),
            w->DBEdit3->text(),
            w->DBEdit4->text(),
            w->DBEdit5->text(),
            w->DBEdit6->toPlainText(),
            QString::number(w->DBGrid2->model()->rowCount()),
            w->adresObrazka()};
}

void TstFindWindow::aMachineThatIsGoneLeavesTheUsersChoices_data()
{
    QTest::addColumn<bool>("fromResults");
    // The same missing machine is asked for in two ways, and both must leave the main window
    // alone.
    QTest::newRow("Ostatnio oglądane") << false;
    QTest::newRow("Pokaż of a result") << true;
}

void TstFindWindow::aMachineThatIsGoneLeavesTheUsersChoices()
{
    QFETCH(bool, fromResults);
    // GIVEN transfer mode, machine A viewed, then B on the card
    zniszczOkna();
    start(true);
    QVERIFY(viewTwoSeeders());
    TSzukajF *f = openFind();
    if (fromResults) {
        // Searched before the machine is removed, so the results hold a row that is valid now and
        // out of date by the time it is used.
        type(QStringLiteral("Siewnik 1000"));
        QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    }
    // Taken with B on the card and the search done, so any later difference comes from asking for
    // the missing machine.
    const QStringList before = choices(win());
    const QString record = recordOf(win());
    QCOMPARE(named<QLineEdit>(win()->okno, "DBEdit1")->text(), QStringLiteral("Siewnik 100%"));

    // WHEN A is deleted and the user asks for it
    QCOMPARE(m_catalogue.exec({QStringLiteral("UPDATE Maszyna SET xi=1 WHERE id=11")}), QString());
    if (fromResults)
        f->BitBtn1->click();
    else
        named<QMenu>(win()->okno, "Ostatnie1")->actions()[1]->trigger();
    // Restored before the comparisons, for the sake of the tests that follow if one of them fails.
    QCOMPARE(m_catalogue.exec({QStringLiteral("UPDATE Maszyna SET xi=0 WHERE id=11")}), QString());

    // THEN it is said, and the lists, rows, card and record are as before
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Tej maszyny nie ma już w katalogu")});
    QCOMPARE(choices(win()), before);
    QCOMPARE(recordOf(win()), record);
    // Among the results the row goes as well and the count drops from 1 to 0, so it can't be asked
    // for again.
    if (fromResults) {
        QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 0"));
    }
}

void TstFindWindow::damagedStateFileIsEmptyAndWrittenAgain()
{
    // The windows are closed first, so the file is damaged while no list is in use and start() has
    // to read it as it stands.
    zniszczOkna();
    const QString path = Ostatnie::domyslnaSciezka();
    // init() removed the file and its folder may not exist yet, so the folder is made first.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The inner block closes the file, so the damaged bytes are on disk before the windows
        // read it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes ff and fe can't occur in UTF-8, and the rest of the entry is no list of keys,
        // so both the decoding and the parsing are put to the test.
        f.write("[x]\n1=\xff\xfe,not,keys\n");
    }
    start();
    QCOMPARE(recentLabels(), QStringList{});
    QVERIFY(m_boxes->boxes.isEmpty());
    // The file must exist again and be free of the damaged entry after the start alone, before a
    // machine has been viewed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("not,keys"));
    f.close();

    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox1"), QStringLiteral("Pługi")));
    QVERIFY(
        chooseEntry(named<QComboBox>(win()->okno, "DBLookupComboBox2"), QStringLiteral("Agromet")));
    // A view after the damage has to be recorded as usual, so the list works again and isn't
    // merely empty.
    clickCell(named<QTableView>(win()->okno, "DBGrid1"),
              findRow(named<QTableView>(win()->okno, "DBGrid1"), 1, QStringLiteral("PL 400")), 1);
    QCOMPARE(recentLabels(), QStringList{QStringLiteral("PL 400 4-skibowy — Agromet")});
}

void TstFindWindow::keyboardGoesFromTheTextToTheResultsAndPokaz()
{
    TSzukajF *f = openFind();
    // Keys and focus need an active window; QApplication::focusWidget() would otherwise give
    // another widget or none.
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClicks(f->Edit1, QStringLiteral("dwufirmowy"));
    // Down before the pause has run: into the results of what is typed.
    QVERIFY(f->Timer1->isActive());
    QTest::keyClick(f->Edit1, Qt::Key_Down);
    // Compared without waiting: the Down key itself has to run the search, not the timer.
    QCOMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
    QCOMPARE(f->DBGrid1->currentIndex().row(), 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Down);
    QCOMPARE(f->DBGrid1->currentIndex().row(), 1);
    // Tab leaves the table for "Pokaż", not the next cell.
    QTest::keyClick(f->DBGrid1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->BitBtn1);
    QTest::keyClick(f->BitBtn1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
    QCOMPARE(f->DBGrid1->currentIndex().row(), 1);
    // Enter there shows the chosen machine, once.
    QSignalSpy shown(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    // "Pokaż" is the window's default button, so the key could reach both the table and the
    // button; a count of 2 would show that.
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("Pług dwufirmowy"));
    // Przykład belongs to row 1, so the key has acted on the row reached by the keyboard and not
    // on the first one.
    QCOMPARE(win()->DBEdit3->text(), QStringLiteral("Przykład"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::ctrlDAndTheContextMenuAddToTheComparison()
{
    TSzukajF *f = openFind();
    QVERIFY(QTest::qWaitForWindowActive(f));
    type(QStringLiteral("dwufirmowy"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    // The row under the other manufacturer, so the checks can tell that the selected row was added
    // and not the first.
    f->DBGrid1->selectRow(1);
    QCOMPARE(f->DodajDoPorownania1->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QTest::keySequence(f, QKeySequence(QStringLiteral("Ctrl+D")));
    // A reference to the comparison's own list, so the later size checks see additions without
    // asking for it again.
    const QList<DaneMaszyny> &set = okna().PorownanieF()->maszyny();
    QCOMPARE(set.size(), 1);
    QCOMPARE(set[0].nazwa, QStringLiteral("Pług dwufirmowy"));
    QCOMPARE(set[0].klucz.producent, QStringLiteral("Przykład"));
    // The bracket gives the number of machines now in the comparison and the most it takes.
    QCOMPARE(f->Label2->text(), QStringLiteral("Dodano do porównania: Pług dwufirmowy PD (1 z 6)"));
    // Both windows say the same words, so the addition is seen whichever one the user is looking
    // at.
    QCOMPARE(win()->Komunikat1->text(), f->Label2->text());
    QCOMPARE(win()->Porownaj1->text(), QStringLiteral("&Porównaj maszyny... (1)"));
    // The card is not touched by an addition.
    QVERIFY(win()->DBEdit1->text().isEmpty());

    // Within the typing pause: the machine of the text now typed, never a row
    // of the earlier results.
    type(QStringLiteral("PL 400"));
    QVERIFY(f->Timer1->isActive());
    QTest::keySequence(f, QKeySequence(QStringLiteral("Ctrl+D")));
    // No waiting here either: the shortcut runs the pending search before it adds, which is why
    // the stale rows are never used.
    QCOMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 1"));
    QCOMPARE(set.size(), 2);
    QCOMPARE(set[1].nazwa, QStringLiteral("PL 400"));
    QCOMPARE(f->Label2->text(), QStringLiteral("Dodano do porównania: PL 400 4-skibowy (2 z 6)"));

    // The context menu acts on the row under the pointer.
    QMenu *menu = f->menuWyniku(0);
    // The menu is built for row 0 but not opened, so its entries can be read and triggered without
    // a popup blocking the test.
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << a->text();
    QCOMPARE(entries, (QStringList{"Pokaż", "Dodaj do porównania"}));
    menu->findChild<QAction *>(QStringLiteral("DodajWynik"))->trigger();
    // The caller owns the menu and deletes it; a fresh one is made for the next entry.
    delete menu;
    // The machine is in the comparison already: the count stays at 2, and the message says so
    // instead of failing silently.
    QCOMPARE(set.size(), 2);
    QCOMPARE(f->Label2->text(),
             QStringLiteral("Ta maszyna jest już w porównaniu: PL 400 4-skibowy (2 z 6)"));
    menu = f->menuWyniku(0);
    QSignalSpy shown(win()->nawigacja(), &Nawigacja::maszynaPokazana);
    menu->findChild<QAction *>(QStringLiteral("PokazWynik"))->trigger();
    delete menu;
    QCOMPARE(shown.count(), 1);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 400"));

    // The main window's Ctrl+D: the machine on the card, already there.
    win()->DodajDoPorownania1->trigger();
    QCOMPARE(win()->Komunikat1->text(),
             QStringLiteral("Ta maszyna jest już w porównaniu: PL 400 4-skibowy (2 z 6)"));
    QCOMPARE(set.size(), 2);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::manufacturerAndPriceNarrowTheResults()
{
    TSzukajF *f = openFind();
    auto entries = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // With no group chosen, the manufacturers of all groups are on offer; choosing "Pługi" below
    // takes "Masówka" away. "Firma usunięta", which the main window lists for the ploughs, is not
    // offered here.
    QCOMPARE(entries(f->ComboBox2),
             (QStringList{"Wszyscy producenci", "Agromet", "Masówka", "Przykład"}));
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Pługi")));
    QCOMPARE(entries(f->ComboBox2), (QStringList{"Wszyscy producenci", "Agromet", "Przykład"}));
    // A manufacturer alone lists its machines.
    f->ComboBox2->setCurrentIndex(f->ComboBox2->findText(QStringLiteral("Agromet")));
    // Unlike a group, a manufacturer is a condition of its own: no text is needed for the search
    // to run.
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    QCOMPARE(column(f->DBGrid1, 2), (QStringList{"Agromet", "Agromet"}));
    // A group without that manufacturer takes every manufacturer again.
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Siewniki")));
    // Agromet isn't on offer for the seeders, so the choice falls back to entry 0 and doesn't stay
    // on a name that can't match.
    QCOMPARE(f->ComboBox2->currentIndex(), 0);
    f->ComboBox1->setCurrentIndex(0);

    // The price: a bad field is marked and waits; a range narrows.
    f->EditCenaOd->setText(QStringLiteral("tanio"));
    QVERIFY(!f->EditCenaOd->styleSheet().isEmpty());
    QCOMPARE(f->EditCenaOd->toolTip(), QStringLiteral("Wpisz liczbę, np. 12,5"));
    f->EditCenaOd->setText(QStringLiteral("14,5"));
    QVERIFY(f->EditCenaOd->styleSheet().isEmpty());
    f->EditCenaDo->setText(QStringLiteral("50"));
    // Waits for the pause after the last change to end, so the result belongs to both bounds and
    // not to the lower one alone.
    QTRY_VERIFY(!f->Timer1->isActive());
    QCOMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    QCOMPARE(column(f->DBGrid1, 0), (QStringList{"PL 400", "Pług obracalny"}));
    // The price 14,5 equals the lower bound and is listed, so the bounds belong to the range.
    QCOMPARE(column(f->DBGrid1, 4), (QStringList{"14,5", "40"}));
    // From 60 to 50 is an empty range, reported in the same way as for a parameter.
    f->EditCenaOd->setText(QStringLiteral("60"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 0 (od jest większe niż do)"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::resultsSavedAsCsvAsListed()
{
    QTemporaryDir dir;
    QString chosen;
    QString proposed, filter;
    // Stands in for the file dialog, which would block the test. The path is captured by
    // reference, so the value given to it just before the click is the one used.
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &p, const QString &f) {
            proposed = p;
            filter = f;
            return chosen;
        });
    TSzukajF *f = openFind();
    // Nothing has been searched yet, so there is nothing to save.
    QVERIFY(!f->BitBtn3->isEnabled());
    // The parameter is chosen with no group, and its condition adds the sixth column, which the
    // file must have too.
    f->ComboBoxParametr[0]->setCurrentIndex(
        f->ComboBoxParametr[0]->findText(QStringLiteral("moc [kW]")));
    f->EditOd[0]->setText(QStringLiteral("90"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    QVERIFY(f->BitBtn3->isEnabled());
    // In the order the user sorted them.
    f->DBGrid1->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder);
    // Read after sorting, so the file is compared with the order on the screen and not with the
    // order from the server.
    const QStringList listed = column(f->DBGrid1, 0);
    chosen = dir.filePath(QStringLiteral("wyniki.csv"));
    f->BitBtn3->click();
    // Takes the replacement out again before the locals it refers to are gone, so later tests
    // don't call it.
    DialogiZapisu::ustawDialogPliku({});
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Wyniki wyszukiwania.csv"));
    QCOMPARE(filter, QStringLiteral("CSV (*.csv)"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark, three bytes long; mid(3) below skips it to reach the header.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The lines end in a carriage return and a line feed. Splitting at the line feed leaves the
    // return at the end of each line and one empty piece after the last.
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    QCOMPARE(lines.value(0), QByteArray("nazwa;typ;producent;grupa;cena (tys.zł);moc [kW]\r"));
    QCOMPARE(lines.size(), 4); // two rows and the end of the last line
    for (int i = 0; i < listed.size(); ++i)
        QVERIFY2(lines[i + 1].startsWith(listed[i].toUtf8() + ';'), lines[i + 1].constData());
    // Values go out as listed: the price with its decimal comma, which the semicolon separators
    // leave free, and the range with its dash.
    QVERIFY(bytes.contains("PL 400;4-skibowy;Agromet;Pługi;14,5;80–120\r\n"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstFindWindow::textValuesOfATextTypedCatalogueNeverGoOutAsFormulas()
{
    // Some catalogues keep prices and values as text.
    FindCatalogue tekstowy;
    // A catalogue of its own, because the column types are changed below and the other tests need
    // them as they were.
    QCOMPARE(tekstowy.create(), QString());
    QCOMPARE(
        tekstowy.exec({QStringLiteral("ALTER TABLE Maszyna MODIFY cena VARCHAR(100) NULL"),
                       QStringLiteral("ALTER TABLE Mas_Par MODIFY par VARCHAR(100) NULL"),
                       QStringLiteral("UPDATE Maszyna SET cena='=HYPERLINK(A2&B2)' WHERE id=1"),
                       QStringLiteral("UPDATE Maszyna SET cena='-14.5' WHERE id=2"),
                       QStringLiteral("UPDATE Mas_Par SET par='=1+1' WHERE maszyna=1 AND "
                                      "parametr=1"),
                       QStringLiteral("UPDATE Mas_Par SET par='@SUM(A1)', par_min=NULL, "
                                      "par_max=NULL WHERE maszyna=2 AND parametr=1")}),
        QString());
    Polaczenie *c = named<Polaczenie>(win()->okno, "UniConnection1");
    c->close();
    // The database alone changes; the user and the password from start() stay in force.
    c->setDatabase(tekstowy.name());
    win()->polaczIOtworzGrupy();
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("wyniki.csv"));
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &, const QString &) { return chosen; });
    TSzukajF *f = openFind();
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("Pługi")));
    f->ComboBoxParametr[0]->setCurrentIndex(
        f->ComboBoxParametr[0]->findText(QStringLiteral("moc [kW]")));
    // The condition brings the parameter's column into the results, so its text values end up in
    // the file beside the prices.
    f->EditDo[0]->setText(QStringLiteral("1000"));
    QTRY_COMPARE(f->Label1->text(), QStringLiteral("Znaleziono: 2"));
    f->BitBtn3->click();
    // Removes the replacement dialog as soon as the file is written, since it refers to a local
    // path.
    DialogiZapisu::ustawDialogPliku({});
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Text that would start a formula gets its apostrophe; a number kept as text stays one.
    QVERIFY2(bytes.contains("Pług obracalny;PO-3;Przykład;Pługi;'=HYPERLINK(A2&B2);'=1+1\r\n"),
             bytes.constData());
    // A leading minus could start a formula too, but "-14.5" reads as a number, so it gets no
    // apostrophe and keeps its point as stored. "@SUM(A1)" is no number and gets one.
    QVERIFY2(bytes.contains("PL 400;4-skibowy;Agromet;Pługi;-14.5;'@SUM(A1)\r\n"),
             bytes.constData());
    QVERIFY(m_boxes->boxes.isEmpty());
}

QTEST_MAIN(TstFindWindow)
#include "tst_findwindow.moc"
