/*
 * Drives the main window from the group list to the web search, against a test catalogue and a
 * local HTTP server. init() builds the server, the settings that point to it, the message recorder
 * and then the windows, in that order; cleanup() takes the windows down first. Many tests go
 * through showMachine(), which chooses a group, then a manufacturer, then clicks a machine, each
 * step filling the next list. Results are read from the card, from the paths the server was asked
 * for, from the recorded messages and from the web addresses caught in m_urls.
 */
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/query.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/platform/shellopen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

// Opened web addresses, captured instead of starting a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TstBrowsing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupFillsTheGroupList();
    void transferButtonOnlyInTransferMode();
    void startupFailureIsReportedAndTheProgramGoesOn_data();
    void startupFailureIsReportedAndTheProgramGoesOn();
    void menuAsGiven();
    void statusBoxAndToolbarAsLaidOut();

    void choosingAGroupListsItsFirmsAndGreysTheMachineList();
    void groupWithoutLinksGivesAnEmptyManufacturerList();
    void choosingAManufacturerListsItsMachines();
    void deletedFirmGivesAnEnabledEmptyList();
    void clickFillsTheCard();
    void nullValuesShowAsEmptyText();
    void deletedDefinitionsAndUnitsAreNotShown();
    void onlyAMouseClickChangesTheCard();
    void enterShowsTheCurrentRowsMachine();
    void rowIndicatorMarksTheCurrentRowOnly();
    void clickWithoutRowsIsIgnored();
    void choosingAgainEmptiesTheCard();

    void firstNonEmptyPictureFileIsFetched();
    void pictureAddressFollowsTheShownPicture();
    void deletedSourceGivesAnEmptyFolder();
    void namesReachTheServerEncoded();
    void failedRequestsAreSilent_data();
    void failedRequestsAreSilent();
    void aBodyThatIsNotAJpegIsReported();

    void searchNeedsAMachine();
    void theWindowGrowsAroundTheDesignedLayout();
    void everyTextOnTheCardCanBeRead();
    void searchAddressCarriesTheQueryWhole();

private:
    // Asked for afresh at each use, because some tests destroy the windows and create them again,
    // which leaves an older pointer dangling.
    Glowne *win() { return glowne(); }
    void showMachine(const QString &group, const QString &firm, const QString &machine);
    // Parented to the test object, yet deleted in cleanup(), so that each test counts its own
    // requests.
    TestHttpServer *m_http = nullptr;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
    UrlCatcher m_urls;
};

void TstBrowsing::initTestCase()
{
    // Registered once for the whole run; m_urls is a member and outlives every test.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_urls, "open");
}

void TstBrowsing::init()
{
    // Checked before anything is built, so a machine without the catalogue server skips the tests
    // instead of failing them.
    if (!TestDb::available())
        QSKIP("no test catalogue server (run through scripts/test)");
    // The server comes first because its base address goes into the settings below.
    m_http = new TestHttpServer(this);
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg();
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    // The doubled slash is the path of a picture whose source is deleted: its folder name is
    // empty.
    m_http->route("/korvalo3/dane//pl400.jpg", jpeg);
    // Routes are matched on the path as sent, in percent-encoded UTF-8: %C5%82 is ł and %20 a
    // space.
    m_http->route("/korvalo3/dane/%C5%B9r%C3%B3d%C5%82o%20testowe/%C5%82adowacz%201.jpg", jpeg);
    // A web page under a .jpg name, for the case where the answer arrives but is no picture.
    TestHttpServer::Route html;
    html.contentType = "text/html";
    html.body = "<html><body>Brak</body></html>";
    m_http->route("/korvalo3/dane/ABC/strona.jpg", html);
    // A route that never answers, so the picture request has to end by its timeout.
    TestHttpServer::Route silent;
    silent.mode = TestHttpServer::Mode::Silent;
    m_http->route("/korvalo3/dane/ABC/wolny.jpg", silent);

    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    // Kept small so that the silent route does not hold up the run.
    m_settings->set(QStringLiteral("web/picture_timeout"), QStringLiteral("1"));
    m_settings->apply();
    // Has to exist before the windows, since a failed connection is reported while they are being
    // created.
    m_boxes = std::make_unique<BoxRecorder>();
    // The catcher lives through all tests, so addresses from the previous one are dropped here.
    m_urls.urls.clear();
    // False means the ordinary mode; transferButtonOnlyInTransferMode() creates the windows with
    // true.
    utworzOkna(false);
}

void TstBrowsing::cleanup()
{
    // The windows go while the recorder, settings and server they were built on still exist.
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
    delete m_http;
    m_http = nullptr;
}

// Shows one machine's card the way a user would. The order is fixed: a group fills the
// manufacturer list, a manufacturer fills the machine list. A name that is missing fails the test
// at that step, before any click.
void TstBrowsing::showMachine(const QString &group, const QString &firm, const QString &machine)
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, group));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, firm));
    // Machines are looked up by name in column 1; column 0 is hidden. findRow() gives -1 when
    // there is none.
    const int row = findRow(win()->DBGrid1, 1, machine);
    QVERIFY2(row >= 0, qPrintable(machine));
    clickCell(win()->DBGrid1, row, 1);
}

void TstBrowsing::startupFillsTheGroupList()
{
    // The box reports the connection and cannot be changed by hand; it is unchecked when startup
    // fails.
    QVERIFY(win()->CheckBox1->isChecked());
    QVERIFY(!win()->CheckBox1->isEnabled());
    QCOMPARE(win()->DBLookupComboBox1->count(), 7);
    QCOMPARE(win()->DBLookupComboBox1->itemText(0), QStringLiteral("Agregaty"));
    QCOMPARE(win()->DBLookupComboBox1->maxVisibleItems(), 20);
    // The machine list starts enabled and is greyed only once a group has been chosen.
    QVERIFY(win()->DBGrid1->isEnabled());
    QCOMPARE(win()->DBLookupComboBox2->count(), 0);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstBrowsing::transferButtonOnlyInTransferMode()
{
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for both
    // buttons here, because the window has not been shown.
    QVERIFY(win()->BitBtn1->isHidden());
    QVERIFY(!win()->BitBtn2->isHidden());
    QCOMPARE(win()->BitBtn2->toolTip(), QStringLiteral("Szukaj w internecie"));
    // The mode is given when the windows are created, so they have to be rebuilt to change it.
    zniszczOkna();
    utworzOkna(true);
    QVERIFY(!win()->BitBtn1->isHidden());
    QCOMPARE(win()->BitBtn1->toolTip(), QStringLiteral("Kopiuj do TARNIX-7"));
    QVERIFY(win()->BitBtn1->geometry().left() > win()->BitBtn2->geometry().left());
}

void TstBrowsing::startupFailureIsReportedAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row spoils one setting and leaves the others as init() wrote them.
    QTest::newRow("wrong password") << "profiles/didactic_password"
                                    << "zle";
    QTest::newRow("unknown account") << "profiles/didactic_user"
                                     << "nikt";
    QTest::newRow("nothing listening") << "catalogue/port"
                                       << "9";
}

void TstBrowsing::startupFailureIsReportedAndTheProgramGoesOn()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // init() has already connected with good settings. Those windows are destroyed and the
    // messages cleared before the spoilt value is applied, so what is recorded comes from the
    // second start.
    zniszczOkna();
    m_boxes->clear();
    m_settings->set(key, value);
    m_settings->apply();
    utworzOkna(false);
    // One message in all: the failure is not reported a second time by the lists that stay empty.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Plain);
    QVERIFY(!win()->CheckBox1->isChecked());
    QCOMPARE(win()->DBLookupComboBox1->count(), 0);
}

void TstBrowsing::menuAsGiven()
{
    // The visible texts, compared without their mnemonic markers.
    auto teksty = [](const QList<QAction *> &actions) {
        QStringList t;
        for (QAction *a : actions)
            t << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(u'&'));
        return t;
    };
    // Every item with a text has a mnemonic of its own within its menu.
    auto mnemonikiWlasne = [](const QList<QAction *> &actions) {
        // Collects the shortcuts met so far. "&Pliki" gives Alt+P; a text without a marker gives
        // an empty sequence, which fails just as a repeated one does.
        QSet<QKeySequence> m;
        for (QAction *a : actions) {
            // Separators and the item with no text cannot carry a mnemonic, so they are passed
            // over.
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            const QKeySequence k = QKeySequence::mnemonic(a->text());
            if (k.isEmpty() || m.contains(k))
                return false;
            m << k;
        }
        return true;
    };
    // "Maszyny" (find, compare, export) stands between the empty item and "Pomoc",
    // "Katalog" (the catalogue on disk) beside it.
    QCOMPARE(teksty(win()->menuBar()->actions()),
             (QStringList{"Pliki", "Opcje", "", "Maszyny", "Katalog", "Pomoc"}));
    QCOMPARE(teksty(win()->Pliki1->actions()), QStringList{"Zakończ"});
    QCOMPARE(teksty(win()->Pomoc1->actions()),
             (QStringList{"Jak używać", "Wskazówki", "Pomoc online", "-", "Licencja", "Zmiany",
                          "Sprawdź wersję", "O programie ..."}));
    for (const QWidget *menu :
         {static_cast<const QWidget *>(win()->menuBar()),
          static_cast<const QWidget *>(win()->Pliki1),
          static_cast<const QWidget *>(win()->Maszyny1),
          static_cast<const QWidget *>(win()->findChild<QWidget *>(QStringLiteral("Katalog1"))),
          static_cast<const QWidget *>(win()->Pomoc1)})
        QVERIFY2(mnemonikiWlasne(menu->actions()), qPrintable(menu->objectName()));
    QVERIFY(!win()->Wskazwki1->isEnabled());
    // The item with the empty text can be triggered, but nothing may come of it.
    win()->PustaPozycja->trigger();
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(win()->windowTitle(), QStringLiteral("Korvalo"));
}

void TstBrowsing::statusBoxAndToolbarAsLaidOut()
{
    win()->show();
    // Positions and grabbed pixels mean something only once the window is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    // Places in the client area, which begins at the toolbar's top under the menu bar.
    const QPoint klient = win()->ToolBar1->mapTo(win()->okno, QPoint(0, 0));
    QCOMPARE(win()->CheckBox1->mapTo(win()->okno, QPoint(0, 0)) - klient, QPoint(8, 510));
    QCOMPARE(win()->CheckBox1->size(), QSize(97, 17));
    // The status bar starts at 504 and the box spans 510 to 527, so the box lies over the status
    // bar, not above it.
    QCOMPARE(win()->statusBar()->mapTo(win()->okno, QPoint(0, 0)).y() - klient.y(), 529 - 25);
    QVERIFY(win()->CheckBox1->isVisible());

    // The toolbar has lines along its top and bottom edges and none at its sides.
    const QImage bar = win()->ToolBar1->grab().toImage();
    const int x = 380; // between the separator's edges, where no control stands
    // The colour at half height is taken as the background; the edge pixels are compared with it.
    const QRgb tlo = bar.pixel(x, bar.height() / 2);
    // The last column has the background colour, so there is no line at the right side.
    QCOMPARE(bar.pixel(bar.width() - 1, bar.height() / 2), tlo);
    QVERIFY(bar.pixel(x, 0) != tlo);
    QVERIFY(bar.pixel(x, bar.height() - 1) != tlo);
}

void TstBrowsing::choosingAGroupListsItsFirmsAndGreysTheMachineList()
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    // A deleted firm that is still linked to the group is listed too;
    // deletedFirmGivesAnEnabledEmptyList() covers what choosing it gives.
    QStringList firms;
    for (int i = 0; i < win()->DBLookupComboBox2->count(); ++i)
        firms << win()->DBLookupComboBox2->itemText(i);
    QCOMPARE(firms, (QStringList{"Agromet", "Firma usunięta", "Przykład", "Stara Firma"}));
    // Greyed until a manufacturer is chosen, which sets this state apart from a manufacturer with
    // no machines.
    QVERIFY(!win()->DBGrid1->isEnabled());
    QCOMPARE(win()->DBGrid1->model()->rowCount(), 0);
    QVERIFY(win()->Image1->isHidden());
}

void TstBrowsing::groupWithoutLinksGivesAnEmptyManufacturerList()
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Puste")));
    QCOMPARE(win()->DBLookupComboBox2->count(), 0);
    QVERIFY(!win()->DBGrid1->isEnabled());
}

void TstBrowsing::choosingAManufacturerListsItsMachines()
{
    // The window has to be shown because the width of the type column depends on the viewport.
    win()->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    QTableView *g = win()->DBGrid1;
    QVERIFY(g->isEnabled());
    QCOMPARE(g->model()->rowCount(), 3);
    QCOMPARE(g->model()->index(0, 1).data().toString(), QStringLiteral("PL 300"));
    QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("nazwa"));
    QCOMPARE(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("typ"));
    QVERIFY(g->isColumnHidden(0));
    QCOMPARE(g->columnWidth(1), 150);
    // The type takes what the list has left beside the name, 70 at least:
    // no empty strip beside a cut "4-skibowy".
    QVERIFY(g->columnWidth(2) > 70);
    // Hidden sections count for nothing in length(), so name and type together fill the viewport
    // exactly, with neither a gap nor sideways scrolling.
    QCOMPARE(g->horizontalHeader()->length(), g->viewport()->width());
    const int typ = findRow(g, 1, QStringLiteral("PL 400"));
    QVERIFY(typ >= 0);
    // The 8 pixels leave room for the cell's margins; without them a text that just fits would
    // still be cut.
    QVERIFY(g->fontMetrics().horizontalAdvance(g->model()->index(typ, 2).data().toString()) + 8 <
            g->columnWidth(2));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstBrowsing::deletedFirmGivesAnEnabledEmptyList()
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Firma usunięta")));
    // Enabled although empty: a manufacturer has been chosen, there is just nothing to list.
    QVERIFY(win()->DBGrid1->isEnabled());
    QCOMPARE(win()->DBGrid1->model()->rowCount(), 0);
}

void TstBrowsing::clickFillsTheCard()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    Glowne *w = win();
    QCOMPARE(w->DBText1->text(), QStringLiteral("20"));
    QCOMPARE(w->DBEdit1->text(), QStringLiteral("PL 300"));
    QCOMPARE(w->DBEdit2->text(), QStringLiteral("3-skibowy"));
    QCOMPARE(w->DBEdit3->text(), QStringLiteral("Przykład"));
    QCOMPARE(w->DBEdit4->text(), QStringLiteral("Pługi"));
    QCOMPARE(w->DBEdit5->text(), QStringLiteral("12.5"));
    QCOMPARE(w->DBEdit6->toPlainText(), QStringLiteral("pług zawieszany"));
    QVERIFY(!w->DBText2->text().isEmpty());
    // Read only but not disabled: selectable and copyable, in the normal text colour.
    for (QLineEdit *e : {w->DBEdit1, w->DBEdit2, w->DBEdit3, w->DBEdit4, w->DBEdit5}) {
        QVERIFY(e->isEnabled() && e->isReadOnly());
        // Selecting works on a read-only field but would not on one the user cannot reach; the
        // selection has to hold the whole text.
        e->selectAll();
        QCOMPARE(e->selectedText(), e->text());
        // The colour in use is compared with the active one, since a disabled field would take the
        // greyed colour instead.
        QCOMPARE(e->palette().color(e->foregroundRole()),
                 e->palette().color(QPalette::Active, QPalette::Text));
    }
    QVERIFY(w->DBEdit6->isEnabled() && w->DBEdit6->isReadOnly());
    // An empty source field means no source: no message, the card is complete.
    QVERIFY(m_boxes->boxes.isEmpty());
    QTableView *p = w->DBGrid2;
    QCOMPARE(p->model()->rowCount(), 9);
    // Columns 0 and 7 are part of the query's result but hidden, so the column numbers used here
    // still count them.
    QVERIFY(p->isColumnHidden(0));
    QVERIFY(p->isColumnHidden(7));
    QCOMPARE(p->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("wartość"));
    QCOMPARE(p->columnWidth(1), 100);
    QCOMPARE(p->columnWidth(6), 90);
}

void TstBrowsing::nullValuesShowAsEmptyText()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    QCOMPARE(win()->DBEdit5->text(), QString());
    QCOMPARE(win()->DBEdit6->toPlainText(), QString());
    QCOMPARE(win()->DBText2->text(), QString());
    QAbstractItemModel *m = win()->DBGrid2->model();
    const int row = findRow(win()->DBGrid2, 1, QStringLiteral("moc"));
    QVERIFY(row >= 0);
    // This parameter has a value but nulls in columns 3 and 4, so a null must blank its own cell
    // and not the whole row.
    QCOMPARE(m->index(row, 2).data().toString(), QStringLiteral("60"));
    QCOMPARE(m->index(row, 3).data().toString(), QString());
    QCOMPARE(m->index(row, 4).data().toString(), QString());
}

void TstBrowsing::deletedDefinitionsAndUnitsAreNotShown()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-60"));
    QCOMPARE(win()->DBGrid2->model()->rowCount(), 8);
    // Looked up by name as well, because the count alone would not show which rows were left out.
    QCOMPARE(findRow(win()->DBGrid2, 1, QStringLiteral("parametr usunięty")), -1);
    QCOMPARE(findRow(win()->DBGrid2, 1, QStringLiteral("z usuniętą jednostką")), -1);
}

void TstBrowsing::onlyAMouseClickChangesTheCard()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    win()->DBGrid1->setFocus();
    // Two steps down make PL 600 the current row, while the card still shows PL 300.
    QTest::keyClick(win()->DBGrid1, Qt::Key_Down);
    QTest::keyClick(win()->DBGrid1, Qt::Key_Down);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    // A click on a column title does nothing to the card either.
    QHeaderView *h = win()->DBGrid1->horizontalHeader();
    // Section 1 is the name column; 5 pixels in from its left edge lands inside the title.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    // Clicking the machine already shown reloads the card.
    clickCell(win()->DBGrid1, 1, 1);
    // Row 1 holds PL 400, so the mouse click changes the card where the keys and the column title
    // did not.
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 400"));
}

void TstBrowsing::enterShowsTheCurrentRowsMachine()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    win()->DBGrid1->setFocus();
    QTest::keyClick(win()->DBGrid1, Qt::Key_Down);
    // Moving the current row alone loads nothing; the card changes with the Return below.
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    QTest::keyClick(win()->DBGrid1, Qt::Key_Return);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 400"));
    QCOMPARE(win()->DBEdit4->text(), QStringLiteral("Pługi"));
    QTest::keyClick(win()->DBGrid1, Qt::Key_Down);
    // The keypad's Enter has a key code of its own, so it is tested apart from Return.
    QTest::keyClick(win()->DBGrid1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 600"));
}

void TstBrowsing::rowIndicatorMarksTheCurrentRowOnly()
{
    win()->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    QHeaderView *h = win()->DBGrid1->verticalHeader();
    // Grabs each row's strip of the vertical header as an image, so the marker can be found
    // without knowing how it is drawn.
    auto pasek = [h] {
        QList<QImage> wiersze;
        for (int r = 0; r < h->count(); ++r)
            wiersze << h->viewport()
                           ->grab(QRect(0, h->sectionViewportPosition(r), h->viewport()->width(),
                                        h->sectionSize(r)))
                           .toImage();
        return wiersze;
    };
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    // A freshly filled list has no current row: no marker anywhere.
    const QList<QImage> bez = pasek();
    QCOMPARE(bez.size(), 3);
    // Gives the rows whose strip differs from the unmarked one in bez. This holds while the list
    // keeps the same rows and sizes, as it does here.
    auto oznaczone = [&] {
        const QList<QImage> teraz = pasek();
        QList<int> rows;
        for (int r = 0; r < teraz.size(); ++r) {
            if (teraz[r] != bez[r])
                rows << r;
        }
        return rows;
    };
    QCOMPARE(oznaczone(), QList<int>{});
    clickCell(win()->DBGrid1, 0, 1);
    QCOMPARE(oznaczone(), QList<int>{0});
    // The marker follows the current row, also where the card does not.
    QTest::keyClick(win()->DBGrid1, Qt::Key_Down);
    QCOMPARE(oznaczone(), QList<int>{1});
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    // Choosing the same manufacturer again refills the list, which drops the current row and its
    // marker.
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    QCOMPARE(oznaczone(), QList<int>{});
}

void TstBrowsing::clickWithoutRowsIsIgnored()
{
    // Called before any group is chosen, when the list has no rows at all.
    win()->DBGrid1CellClick();
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Stara Firma")));
    QTest::mouseClick(win()->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    // Also called directly: Qt emits clicked() only for a valid index, so the mouse click on an
    // empty list may not reach the handler.
    win()->DBGrid1CellClick();
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(win()->DBEdit1->text(), QString());
}

void TstBrowsing::choosingAgainEmptiesTheCard()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    // Confirms there is a picture to take away before the choice is repeated.
    QVERIFY(!win()->Image1->isHidden());
    // The same manufacturer again: the list is refilled, the card emptied.
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    Glowne *w = win();
    for (QLineEdit *e : {w->DBEdit1, w->DBEdit2, w->DBEdit3, w->DBEdit4, w->DBEdit5})
        QCOMPARE(e->text(), QString());
    QCOMPARE(w->DBEdit6->toPlainText(), QString());
    QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
    QVERIFY(w->Image1->isHidden());
    QCOMPARE(w->adresObrazka(), QString());
    // The machines are still listed: choosing a manufacturer again clears the card but keeps the
    // list filled.
    QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
    // The same group again empties everything and greys the list.
    clickCell(w->DBGrid1, 0, 1);
    // The card is filled again first, otherwise the emptying below would prove nothing.
    QVERIFY(!w->DBEdit1->text().isEmpty());
    QVERIFY(chooseEntry(w->DBLookupComboBox1, QStringLiteral("Ciągniki")));
    QCOMPARE(w->DBEdit1->text(), QString());
    QCOMPARE(w->DBEdit4->text(), QString());
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!w->DBGrid1->isEnabled());
    QVERIFY(w->Image1->isHidden());
}

void TstBrowsing::firstNonEmptyPictureFileIsFetched()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    // The whole list of requests is compared, so fetching a second file of the same machine would
    // fail here too.
    QCOMPARE(m_http->requestPaths, QList<QByteArray>{"/korvalo3/dane/ABC/c80_a.jpg"});
    QVERIFY(m_http->requests.first().contains("Accept: text/html, */*\r\n"));
    QVERIFY(!win()->Image1->isHidden());
    // The picture fills its place on the card, 201 by 143, while the window has its designed size.
    QCOMPARE(win()->Image1->geometry(), QRect(304, 9, 201, 143));
    QCOMPARE(win()->adresObrazka(),
             m_http->base() + QStringLiteral("/korvalo3/dane/ABC/c80_a.jpg"));
}

void TstBrowsing::pictureAddressFollowsTheShownPicture()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    QVERIFY(!win()->adresObrazka().isEmpty());
    // C-60 has no picture, so the old one and its address have to go without a new request.
    clickCell(win()->DBGrid1, findRow(win()->DBGrid1, 1, QStringLiteral("C-60")), 1);
    QVERIFY(win()->Image1->isHidden());
    QCOMPARE(win()->adresObrazka(), QString());
    // Still the one request made for C-80.
    QCOMPARE(m_http->requestPaths.size(), 1);
}

void TstBrowsing::deletedSourceGivesAnEmptyFolder()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 400"));
    // An empty folder name leaves its two slashes side by side; the picture is still asked for
    // under that path.
    QCOMPARE(m_http->requestPaths, QList<QByteArray>{"/korvalo3/dane//pl400.jpg"});
    QCOMPARE(win()->adresObrazka(), m_http->base() + QStringLiteral("/korvalo3/dane//pl400.jpg"));
}

void TstBrowsing::namesReachTheServerEncoded()
{
    showMachine(QStringLiteral("Ładowacze"), QStringLiteral("Przykład"),
                QStringLiteral("Ładowacz Ł-1"));
    QCOMPARE(m_http->requestPaths.size(), 1);
    // The picture is visible, so the path arrived encoded exactly as the route in init() spells
    // it.
    QVERIFY(!win()->Image1->isHidden());
    // The address is kept as built from the catalogue's names.
    QCOMPARE(win()->adresObrazka(),
             m_http->base() + QStringLiteral("/korvalo3/dane/Źródło testowe/ładowacz 1.jpg"));
}

void TstBrowsing::failedRequestsAreSilent_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("machine");
    // Empty where the routes from init() are used as they stand.
    QTest::addColumn<QByteArray>("redirect");
    QTest::newRow("not found") << "Pługi"
                               << "Agromet"
                               << "PL 200" << QByteArray();
    QTest::newRow("never answers") << "Agregaty"
                                   << "Przykład"
                                   << "Agregat zakresy" << QByteArray();
    // The target is a route that serves a proper picture, so following the redirect would show it
    // and be noticed.
    QTest::newRow("redirect not followed") << "Ciągniki"
                                           << "Przykład"
                                           << "C-80" << QByteArray("/korvalo3/dane//pl400.jpg");
}

void TstBrowsing::failedRequestsAreSilent()
{
    QFETCH(QString, group);
    QFETCH(QString, firm);
    QFETCH(QString, machine);
    QFETCH(QByteArray, redirect);
    // Replaces the picture route set in init() for this row; init() makes a new server for the
    // next one.
    if (!redirect.isEmpty()) {
        TestHttpServer::Route r;
        r.status = 302;
        r.headers << qMakePair(QByteArray("Location"), m_http->base().toLatin1() + redirect);
        m_http->route("/korvalo3/dane/ABC/c80_a.jpg", r);
    }
    showMachine(group, firm, machine);
    // The card's text does not depend on the picture and has to be there even though the request
    // failed.
    QVERIFY(!win()->DBEdit1->text().isEmpty());
    QVERIFY(win()->Image1->isHidden());
    QCOMPARE(win()->adresObrazka(), QString());
    QVERIFY(m_boxes->boxes.isEmpty());
    // One request: no retry, and no second one to the redirect's target.
    QCOMPARE(m_http->requestPaths.size(), 1);
}

void TstBrowsing::aBodyThatIsNotAJpegIsReported()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 600"));
    QCOMPARE(m_boxes->boxes.size(), 1);
    // Unlike a failed request, an answer that cannot be read as a picture is reported, and as a
    // failure, not a plain message.
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    QVERIFY(win()->Image1->isHidden());
    QCOMPARE(win()->adresObrazka(), QString());
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 600"));
}

void TstBrowsing::searchNeedsAMachine()
{
    win()->BitBtn2->click();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Wybierz maszynę")});
    QVERIFY(m_urls.urls.isEmpty());
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // Choosing the manufacturer again empties the card, so there is once more no machine to search
    // for.
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    win()->BitBtn2->click();
    // One message from the first click and one from the second; showing PL 300 in between added
    // none.
    QCOMPARE(m_boxes->boxes.size(), 2);
    QVERIFY(m_urls.urls.isEmpty());
}

void TstBrowsing::searchAddressCarriesTheQueryWhole()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    win()->BitBtn2->click();
    showMachine(QStringLiteral("Ładowacze"), QStringLiteral("Przykład"),
                QStringLiteral("Ładowacz Ł-1"));
    win()->BitBtn2->click();
    QCOMPARE(m_urls.urls.size(), 2);
    // The query is name, type and manufacturer joined by spaces, which are sent as %20, with ł as
    // %C5%82.
    QCOMPARE(m_urls.urls[0].toEncoded(),
             QByteArray("http://127.0.0.1:9/search?q=PL%20300%203-skibowy%20Przyk%C5%82ad"));
    QCOMPARE(m_urls.urls[0].query(QUrl::FullyDecoded),
             QStringLiteral("q=PL 300 3-skibowy Przykład"));
    // "&", "#", "+" and "|" stay inside the query text.
    const QUrlQuery q(m_urls.urls[1]);
    // The type of this machine holds "|", "@", "/" and "#". Left bare, the "#" would end the query
    // there and lose the manufacturer.
    QCOMPARE(q.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
             QStringLiteral("Ładowacz Ł-1 Ł|@-/# Przykład"));
    QCOMPARE(m_urls.urls[1].path(), QStringLiteral("/search"));
    // An empty fragment confirms that "#" travelled as data.
    QVERIFY(m_urls.urls[1].fragment().isEmpty());
    QVERIFY(m_boxes->boxes.isEmpty());

    // No browser to open it: said, not left to wait for a window that never comes.
    Platform::setOpenUrlHook([](const QUrl &) { return false; });
    win()->BitBtn2->click();
    // The hook is global, so it is removed before the check: a failing QCOMPARE returns and would
    // leave it set for later tests.
    Platform::setOpenUrlHook({});
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Nie można otworzyć przeglądarki internetowej")});
}

namespace
{
// Lists the places of the main controls in a fixed order, which the expected rectangles in
// theWindowGrowsAroundTheDesignedLayout() have to follow.
QList<QRect> uklad(Glowne *w)
{
    QList<QRect> r;
    for (QWidget *c : std::initializer_list<QWidget *>{
             w->DBLookupComboBox1, w->DBLookupComboBox2, w->BitBtn2, w->DBGrid1, w->Panel2,
             w->DBEdit1, w->DBEdit4, w->DBEdit5, w->Image1, w->DBGrid2, w->DBEdit6})
        // The card scrolls inside its pane of the splitter: placed within that.
        r << (c == w->Panel2 ? QRect(c->mapTo(w->Splitter1, QPoint()), c->size()) : c->geometry());
    return r;
}
} // namespace

void TstBrowsing::theWindowGrowsAroundTheDesignedLayout()
{
    Glowne *w = win();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->okno));
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    QVERIFY(!w->Image1->isHidden());
    // Remembered so the window can be brought back to it and compared with it later.
    const QSize projekt = w->okno->size();
    // At the designed size, every control where the design puts it.
    const QList<QRect> zaprojektowany{
        QRect(0, 5, 163, 23),    QRect(178, 5, 163, 23),  QRect(417, 6, 49, 21),
        QRect(0, 0, 272, 471),   QRect(278, 0, 516, 471), QRect(89, 27, 200, 21),
        QRect(89, 104, 200, 21), QRect(89, 131, 104, 21), QRect(304, 9, 201, 143),
        QRect(6, 158, 499, 251), QRect(89, 431, 416, 21)};
    QCOMPARE(uklad(w), zaprojektowany);

    // Larger: the lists widen, the list and the card share the width, the
    // grid gets the height, the picture shows at its own size (40x30, not stretched).
    w->okno->resize(1600, 1000);
    // Retried until the layout has followed the resize; the checks after it rely on that having
    // happened.
    QTRY_VERIFY(w->Panel2->width() > 516);
    QVERIFY(w->DBGrid1->width() > 272 && w->DBGrid1->width() < w->Panel2->width());
    QVERIFY(w->DBLookupComboBox1->width() > 163);
    // The gap of 15 stays the same at any width: in the design it is 163 + 15 = 178.
    QCOMPARE(w->DBLookupComboBox2->x(), w->DBLookupComboBox1->width() + 15);
    QVERIFY(w->DBGrid2->width() > 499 && w->DBGrid2->height() > 251 + 200);
    QCOMPARE(w->Image1->size(), QSize(40, 30));
    // Picture, parameter grid and remarks stand one above another, so each has to end before the
    // next begins.
    QVERIFY(w->DBGrid2->geometry().bottom() < w->DBEdit6->y());
    QVERIFY(w->Image1->geometry().bottom() < w->DBGrid2->y());
    QVERIFY(w->Panel2->rect().contains(w->DBEdit6->geometry()));
    QVERIFY(w->Panel2->rect().contains(w->DBGrid2->geometry()));
    QVERIFY(w->DBEdit6->height() > 21);

    // Back at the designed size, the design again; never smaller than it.
    w->okno->resize(projekt);
    // Exactly the starting rectangles: nothing of the larger layout may remain.
    QTRY_COMPARE(uklad(w), zaprojektowany);
    // Asks for less than the design needs; the window has to stay at the designed size.
    w->okno->resize(400, 300);
    QTRY_COMPARE(w->okno->size(), projekt);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstBrowsing::everyTextOnTheCardCanBeRead()
{
    Glowne *w = win();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->okno));
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    // Every column title whole ("jednostka", not "ednostka").
    QHeaderView *h = w->DBGrid2->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        // A hidden section has a width of 0 and would fail the check below for no reason.
        if (h->isSectionHidden(c))
            continue;
        const QString t = w->DBGrid2->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(QFontMetrics(h->font()).horizontalAdvance(t) < h->sectionSize(c), qPrintable(t));
    }
    // A value the user narrows its column on shows whole in a tooltip.
    const QModelIndex i = w->DBGrid2->model()->index(0, 1);
    const QString tekst = i.data().toString();
    // With an empty value the tooltip check below would pass without any tooltip being shown.
    QVERIFY(!tekst.isEmpty());
    // At 8 pixels the value cannot fit, which is the case the tooltip is for.
    w->DBGrid2->setColumnWidth(1, 8);
    const QRect r = w->DBGrid2->visualRect(i);
    // The event carries the point twice, in the viewport's coordinates to find the cell and in
    // screen coordinates to place the tip.
    QHelpEvent podpowiedz(QEvent::ToolTip, r.center(),
                          w->DBGrid2->viewport()->mapToGlobal(r.center()));
    // Item views receive tooltip events through their viewport, so it is sent there and not to the
    // table.
    QApplication::sendEvent(w->DBGrid2->viewport(), &podpowiedz);
    QTRY_COMPARE(QToolTip::text(), tekst);
    // Hidden again so that its text does not linger into another test.
    QToolTip::hideText();
    // Long remarks wrap in a field that scrolls.
    w->DBEdit6->setPlainText(QStringLiteral("długa uwaga ").repeated(30));
    // Something to scroll downwards and nothing sideways: together the two ranges show that the
    // text wraps.
    QVERIFY(w->DBEdit6->verticalScrollBar()->maximum() > 0);
    QCOMPARE(w->DBEdit6->horizontalScrollBar()->maximum(), 0);
    QVERIFY(m_boxes->boxes.isEmpty());
}

QTEST_MAIN(TstBrowsing)
#include "tst_browsing.moc"
