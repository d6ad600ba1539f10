// Unit1, the main window (TMainForm): menu, toolbar, lists and the machine card.
#include "shell/Unit1.h"

#include "catalogue/nawigacja.h"
#include "catalogue/profiles.h"
#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/errordisplay.h"
#include "common/errors.h"
#include "common/kolumnalisty.h"
#include "common/messagebox.h"
#include "common/podlacz.h"
#include "common/wait.h"
#include "shell/dbfield.h"
#include "shell/wskaznikwiersza.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <functional>
#include <limits>

namespace
{
// The button shows only a picture, so the hint serves both as tooltip and as the name read by
// assistive tools. The toolbar has no layout: the caller gives the left edge and the size is fixed
// at 49 by 21.
QToolButton *przyciskZObrazkiem(QWidget *parent, const QString &name, const QString &icon,
                                const QString &hint, int left)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(icon));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setGeometry(left, 6, 49, 21);
    b->setAutoRaise(true);
    return b;
}

// Common set-up of the two read-only grids. The caller still has to set the selection behaviour,
// the selection mode and the model.
QTableView *siatka(QWidget *parent, const QString &name, const QString &what)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setAccessibleName(what);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrow keys move inside it.
    g->setTabKeyNavigation(false);
    g->setVerticalHeader(new WskaznikWiersza(g));
    g->verticalHeader()->setVisible(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns can be resized by dragging, but a click on a heading selects nothing.
    g->horizontalHeader()->setSectionsClickable(false);
    g->setWordWrap(false);
    return g;
}

// The toolbar: lines at its top and bottom edges, none at the sides.
class PasekNarzedzi : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    // QFrame's own painting is not called, so a frame style set on the toolbar would not show.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A shade line is two pixels high, centred on the given y.
        qDrawShadeLine(&p, 0, 1, width() - 1, 1, palette(), true, 1, 0);
        // At the toolbar's fixed height of 33 the centre is y 32 and the line fills rows 31 and
        // 32, the last two inside the widget.
        qDrawShadeLine(&p, 0, height() - 1, width() - 1, height() - 1, palette(), true, 1, 0);
    }
};

// Runs its action when Enter is pressed in the watched control.
class KlawiszEnter : public QObject
{
public:
    // The parent owns the filter, but creating it watches nothing yet: the caller must also pass
    // it to installEventFilter.
    KlawiszEnter(QObject *parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    // Takes both the main Return key and the keypad's Enter. Returning true after the action keeps
    // the key from the control; every other event goes on to it unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};
} // namespace

// The order matters: the queries come first because the controls take their models while being
// built, and FormCreate comes last because it works on finished controls.
TMainForm::TMainForm(bool trybTransferu, QWidget *parent)
    : QMainWindow(parent), m_trybTransferu(trybTransferu)
{
    setObjectName(QStringLiteral("MainForm"));
    UniConnection1 = new Polaczenie(QStringLiteral("UniConnection1"), this);
    UniQuery1 = new Zapytanie(UniConnection1, this);
    // The group list's statement never depends on a choice, so it is set once here. UniQuery2 to
    // UniQuery5 get theirs in the browsing handlers, from the ids of the chosen rows.
    UniQuery1->setStatement(Statements::S1());
    UniQuery2 = new Zapytanie(UniConnection1, this);
    UniQuery3 = new Zapytanie(UniConnection1, this);
    UniQuery4 = new Zapytanie(UniConnection1, this);
    UniQuery5 = new Zapytanie(UniConnection1, this);
    UniQuery7 = new Zapytanie(UniConnection1, this);
    // Named, so that other windows' tests find them as they find the controls.
    UniConnection1->setObjectName(UniConnection1->name());
    for (auto [q, nazwa] : {std::pair{UniQuery1, "UniQuery1"}, std::pair{UniQuery2, "UniQuery2"},
                            std::pair{UniQuery3, "UniQuery3"}, std::pair{UniQuery4, "UniQuery4"},
                            std::pair{UniQuery5, "UniQuery5"}, std::pair{UniQuery7, "UniQuery7"}})
        q->setObjectName(QLatin1String(nazwa));
    IdHTTP1 = new QNetworkAccessManager(this);
    // This jar keeps cookies in memory only, so they are gone when the program ends.
    IdHTTP1->setCookieJar(new QNetworkCookieJar(IdHTTP1));
    // A redirect answer comes back to the caller as it is instead of being followed, unless a
    // request sets its own policy.
    IdHTTP1->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    IdHTTP1->setProxy(QNetworkProxy::NoProxy);
    // Needed before FormCreate, which can emit polaczono through this object as soon as the
    // connection is open.
    m_nawigacja = utworzNawigacje();
    // The start-up connection and its group list (FormCreate) set off now, so a
    // far server's round trips pass while the window is built; FormCreate then
    // takes them in its own order and waits for what has not come yet. A bad
    // setting starts nothing here: FormCreate reports it.
    try {
        UniConnection1->ustaw(Profile::wbudowany(Profile::Dydaktyczna));
        UniConnection1->zacznij(UniQuery1->statement());
    } catch (const std::exception &) {
    }

    budujOkno();
    budujMenu();
    budujPorownanie();
    // The designed client area excludes the menu bar.
    resize(794, 529 + menuBar()->sizeHint().height());
    // Runs before the window is shown, so a connection failure puts up its message box with no
    // main window on the screen yet.
    FormCreate();
}

// The connection and the queries are children of the window and need no delete here; only their
// signals to it have to be cut.
TMainForm::~TMainForm()
{
    FormDestroy();
    // The queries close themselves while the children are destroyed, after this
    // object has stopped being a main window: nothing of ours may run then.
    for (QObject *q : std::initializer_list<QObject *>{UniConnection1, UniQuery1, UniQuery2,
                                                       UniQuery3, UniQuery4, UniQuery5, UniQuery7})
        q->disconnect(this);
}

// Builds the toolbar, the splitter with list and card, and the status bar, then the tab order and
// the signal connections, which need all these controls to exist.
void TMainForm::budujOkno()
{
    setWindowTitle(QStringLiteral("Korvalo"));
    move(66, 103);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new PasekNarzedzi(central);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setAccessibleName(QStringLiteral("Pasek narzędzi"));
    toolbar->setFixedHeight(33);
    ToolBar1 = toolbar;
    DBLookupComboBox1 = new QComboBox(ToolBar1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(0, 5, 163, 23);
    DBLookupComboBox1->setMaxVisibleItems(20);
    DBLookupComboBox1->setAccessibleName(QStringLiteral("Grupa maszyn"));
    // The handler below passes the chosen index straight to UniQuery1->setRow, so the rows of this
    // list must stay in the same order as the query's rows.
    ListaGrup = new KolumnaListy(QStringLiteral("nazwa"), QStringLiteral("id"), DBLookupComboBox1);
    ListaGrup->setSourceModel(UniQuery1->model());
    DBLookupComboBox1->setModel(ListaGrup);
    DBLookupComboBox2 = new QComboBox(ToolBar1);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(178, 5, 163, 23);
    DBLookupComboBox2->setMaxVisibleItems(20);
    DBLookupComboBox2->setAccessibleName(QStringLiteral("Producent"));
    ListaFirm = new KolumnaListy(QStringLiteral("nazwa"), QStringLiteral("id"), DBLookupComboBox2);
    // UniQuery2 has no statement yet. DBLookupComboBox1Click supplies it for the chosen group,
    // attaches the model again and opens the query.
    ListaFirm->setSourceModel(UniQuery2->model());
    DBLookupComboBox2->setModel(ListaFirm);
    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    // Starts where the manufacturer list ends: 178 + 163 = 341.
    ToolButton1->setGeometry(341, 6, 9, 21);
    ToolButton1->setAutoRaise(true);
    ToolButton1->setAccessibleName(QStringLiteral("Pusty przycisk"));
    // It has no action: the keyboard passes it by.
    ToolButton1->setFocusPolicy(Qt::NoFocus);
    BitBtn2 = przyciskZObrazkiem(ToolBar1, QStringLiteral("BitBtn2"),
                                 QStringLiteral(":/icons/search.png"),
                                 QStringLiteral("Szukaj w internecie"), 417);
    // Follows the search button without a gap: 417 + 49 = 466. FormCreate hides it outside
    // transfer mode.
    BitBtn1 = przyciskZObrazkiem(ToolBar1, QStringLiteral("BitBtn1"),
                                 QStringLiteral(":/icons/transfer.png"),
                                 QStringLiteral("Kopiuj do TARNIX-7"), 466);
    layout->addWidget(ToolBar1);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(6);
    Splitter1->setChildrenCollapsible(false);
    DBGrid1 = siatka(Splitter1, QStringLiteral("DBGrid1"), QStringLiteral("Lista maszyn"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setModel(UniQuery3->model());
    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAccessibleName(QStringLiteral("Karta maszyny"));
    // Adding the list first and the card second fixes their indexes as 0 and 1, which the sizes
    // and the stretch factor below rely on.
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Panel2);
    // The 794 pixels of the starting width are split into 272 for the list, 6 for the handle and
    // 516 for the card.
    Splitter1->setSizes({272, 794 - 272 - 6});
    // Only the card has a stretch factor, so it takes the extra width when the window grows and
    // the list keeps its own.
    Splitter1->setStretchFactor(1, 1);
    panelLayout->addWidget(Splitter1);
    layout->addWidget(Panel1, 1);
    setCentralWidget(central);
    // Must run before the tab order is set, because it creates DBGrid2.
    budujKarte();

    auto *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFixedHeight(25);
    status->setSizeGripEnabled(true);
    status->setAccessibleName(QStringLiteral("Pasek stanu"));
    auto *panel0 = new QWidget(status);
    panel0->setFixedWidth(100);
    auto *panel1 = new QWidget(status);
    panel1->setFixedWidth(50);
    status->addWidget(panel0);
    status->addWidget(panel1);
    // Placed on the status bar itself, over its first panel: 8, 510 in the client area.
    CheckBox1 = new QCheckBox(QStringLiteral("Baza danych"), status);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The client area is designed 529 high and the status bar takes 25, so the bar starts at 504
    // and the box lies 6 pixels below its top.
    CheckBox1->setGeometry(8, 510 - 504, 97, 17);
    // The box is an indicator: the user cannot change it, while setChecked from code still works
    // on a disabled box.
    CheckBox1->setEnabled(false);
    // The box overlaps the first, 100 pixel wide panel and has to stay above it in the stacking
    // order.
    CheckBox1->raise();

    // Left to right along the toolbar, then the machine list and the parameter grid.
    setTabOrder(DBLookupComboBox1, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, BitBtn2);
    // BitBtn1 stays in the chain even when it is hidden; Tab skips hidden controls, so focus then
    // goes from BitBtn2 to the machine list.
    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, DBGrid1);
    setTabOrder(DBGrid1, DBGrid2);
    CheckBox1->setAccessibleName(QStringLiteral("Baza danych"));
    // The box follows the connection as it is lost and found again, not only at connecting.
    connect(UniConnection1, &Polaczenie::stateChanged, this, &TMainForm::pokazStanPolaczenia);
    Wait::setStatusBar(status);

    // activated comes from a choice by the user and not from setCurrentIndex, so the handlers can
    // clear a list with index -1 without setting each other off.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int index) {
        // The row goes first: DBLookupComboBox1Click reads the group's id from the query's current
        // row, not from the combo box.
        UniQuery1->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox1Click(); });
    });
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) {
        UniQuery2->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox2Click(); });
    });
    // Shared by the mouse click and the Enter key. The grid shows UniQuery3's model directly, so
    // its row number is also the query's row number.
    auto klikniecie = [this](const QModelIndex &index) {
        UniQuery3->setRow(index.row());
        // maszynaPokazana goes out only when guarded returns true, so a failed handler does not
        // announce a machine.
        if (ErrorDisplay::guarded([this] { DBGrid1CellClick(); }))
            emit m_nawigacja->maszynaPokazana();
    };
    connect(DBGrid1, &QTableView::clicked, this, klikniecie);
    // Arrow keys move in the list without touching the card; Enter shows the
    // current row's machine, as a click on it does.
    DBGrid1->installEventFilter(new KlawiszEnter(DBGrid1, [this, klikniecie] {
        // An empty list has no current index. Enter then does nothing, and the key is still used
        // up by the filter.
        if (DBGrid1->currentIndex().isValid())
            klikniecie(DBGrid1->currentIndex());
    }));
    podlacz(BitBtn2, &QToolButton::clicked, this, &TMainForm::BitBtn2Click);
    podlacz(BitBtn1, &QToolButton::clicked, this, &TMainForm::BitBtn1Click);
}

// Lays the card out at fixed coordinates on Panel2, then binds its fields to the queries. Field
// names are not set here: DBGrid1CellClick gives them when a machine is clicked.
void TMainForm::budujKarte()
{
    // Creates a caption at the given place and returns it, so that the caller can name it and make
    // it the label of its field.
    auto label = [this](const QString &text, int x, int y) {
        auto *l = new QLabel(text, Panel2);
        l->move(x, y);
        // The captions were laid out for a narrow font: shrink one that would run
        // under its field (which starts at 89) until it fits. Measured on the font
        // alone, the label takes the font once.
        QFont f = l->font();
        const QFont zwykla = f;
        // A caption at x 18 may be 69 pixels wide, since 18 + 69 = 87 leaves 2 pixels before the
        // field. The font shrinks by half a point at a time and stops at 6 points even if the text
        // is still too wide. A font sized in pixels reports -1 points and is left alone.
        while (x + QFontMetrics(f).horizontalAdvance(text) > 87 && f.pointSizeF() > 6.0)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        if (f != zwykla)
            l->setFont(f);
        // No layout sizes the captions, so each takes its size from its text, and only after the
        // font is final.
        l->adjustSize();
        return l;
    };
    auto edit = [this](const QString &name, int x, int y, int w) {
        auto *e = new QLineEdit(Panel2);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 21);
        // The card only displays data; a disabled field can still be filled from code.
        e->setEnabled(false);
        // Show the catalogue's whole text, however long (the default limit cuts at 32767).
        e->setMaxLength(std::numeric_limits<int>::max());
        return e;
    };
    // Each caption is its field's label, so the field is named by it.
    QLabel *l = label(QStringLiteral("Id"), 18, 9);
    l->setObjectName(QStringLiteral("Label1"));
    DBText1 = new QLabel(Panel2);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(89, 9, 65, 17);
    DBText1->setAccessibleDescription(QStringLiteral("Id"));
    l->setBuddy(DBText1);
    l = label(QStringLiteral("Nazwa"), 18, 35);
    l->setObjectName(QStringLiteral("Label2"));
    DBEdit1 = edit(QStringLiteral("DBEdit1"), 89, 27, 200);
    l->setBuddy(DBEdit1);
    l = label(QStringLiteral("Typ"), 18, 62);
    l->setObjectName(QStringLiteral("Label3"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), 89, 54, 200);
    l->setBuddy(DBEdit2);
    l = label(QStringLiteral("Producent"), 18, 85);
    l->setObjectName(QStringLiteral("Label4"));
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 89, 77, 200);
    l->setBuddy(DBEdit3);
    l = label(QStringLiteral("Grupa maszyn"), 18, 112);
    l->setObjectName(QStringLiteral("Label5"));
    DBEdit4 = edit(QStringLiteral("DBEdit4"), 89, 104, 200);
    l->setBuddy(DBEdit4);
    l = label(QStringLiteral("Cena (tys.zł)"), 18, 139);
    l->setObjectName(QStringLiteral("Label6"));
    // Shorter than the other fields to leave room for the price date beside it: 89 + 104 = 193,
    // and DBText2 starts at 209.
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 89, 131, 104);
    l->setBuddy(DBEdit5);
    DBText2 = new QLabel(Panel2);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(209, 135, 65, 17);
    DBText2->setAccessibleDescription(QStringLiteral("Data ceny"));
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The right edge is 304 + 201 = 505, shared with DBGrid2 (6 + 499) and DBEdit6 (89 + 416).
    // PokazObrazek decodes the picture to this label's size, so a change here also changes the
    // decoded size.
    Image1->setGeometry(304, 9, 201, 143);
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("Zdjęcie maszyny"));
    // Stays hidden until PokazObrazek has a decoded picture; ukryjObrazek hides it again.
    Image1->hide();
    DBGrid2 = siatka(Panel2, QStringLiteral("DBGrid2"), QStringLiteral("Parametry maszyny"));
    DBGrid2->setGeometry(6, 158, 499, 251);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setModel(UniQuery5->model());
    l = label(QStringLiteral("Uwagi"), 6, 431);
    l->setObjectName(QStringLiteral("Label7"));
    DBEdit6 = edit(QStringLiteral("DBEdit6"), 89, 431, 416);
    l->setBuddy(DBEdit6);

    PoleDBText1 = new PoleDanych(DBText1);
    PoleDBEdit1 = new PoleDanych(DBEdit1);
    PoleDBEdit2 = new PoleDanych(DBEdit2);
    PoleDBEdit3 = new PoleDanych(DBEdit3);
    PoleDBEdit4 = new PoleDanych(DBEdit4);
    PoleDBEdit5 = new PoleDanych(DBEdit5);
    PoleDBEdit6 = new PoleDanych(DBEdit6);
    PoleDBText2 = new PoleDanych(DBText2);
    // PoleDBEdit3 and PoleDBEdit4 are left out because their source changes while browsing: the
    // two list handlers bind them to UniQuery4, and DBGrid1CellClick binds them to UniQuery2 and
    // UniQuery1.
    for (PoleDanych *p :
         {PoleDBText1, PoleDBEdit1, PoleDBEdit2, PoleDBEdit5, PoleDBEdit6, PoleDBText2})
        p->setSource(UniQuery4);
}

// Builds the menu bar from left to right and then connects the entries. The object names are
// separate from the visible texts, so a caption can change without affecting a search by name.
void TMainForm::budujMenu()
{
    QMenuBar *bar = menuBar();
    Pliki1 = bar->addMenu(QStringLiteral("&Pliki"));
    Pliki1->setObjectName(QStringLiteral("Pliki1"));
    Zakocz1 = Pliki1->addAction(QStringLiteral("&Zakończ"));
    Zakocz1->setObjectName(QStringLiteral("Zakocz1"));
    // An action placed directly on the bar, not a menu: choosing it runs Opcje1Click at once.
    Opcje1 = bar->addAction(QStringLiteral("&Opcje"));
    Opcje1->setObjectName(QStringLiteral("Opcje1"));
    PustaPozycja = bar->addAction(QString());
    Maszyny1 = bar->addMenu(QStringLiteral("&Maszyny"));
    Maszyny1->setObjectName(QStringLiteral("Maszyny1"));
    // The mnemonic is c because P already opens Pliki; two entries with the same letter on one bar
    // would compete for the key.
    Pomoc1 = bar->addMenu(QStringLiteral("Pomo&c"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    Jakuywa1 = Pomoc1->addAction(QStringLiteral("&Jak używać"));
    Jakuywa1->setObjectName(QStringLiteral("Jakuywa1"));
    Wskazwki1 = Pomoc1->addAction(QStringLiteral("&Wskazówki"));
    Wskazwki1->setObjectName(QStringLiteral("Wskazwki1"));
    // Disabled, and also the one help entry that gets no handler below.
    Wskazwki1->setEnabled(false);
    Pomoconline1 = Pomoc1->addAction(QStringLiteral("Pomoc &online"));
    Pomoconline1->setObjectName(QStringLiteral("Pomoconline1"));
    Pomoc1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Licencja1 = Pomoc1->addAction(QStringLiteral("&Licencja"));
    Licencja1->setObjectName(QStringLiteral("Licencja1"));
    Zmiany1 = Pomoc1->addAction(QStringLiteral("&Zmiany"));
    Zmiany1->setObjectName(QStringLiteral("Zmiany1"));
    Sprawdwersj1 = Pomoc1->addAction(QStringLiteral("&Sprawdź wersję"));
    Sprawdwersj1->setObjectName(QStringLiteral("Sprawdwersj1"));
    OProgramie1 = Pomoc1->addAction(QStringLiteral("O &programie ..."));
    OProgramie1->setObjectName(QStringLiteral("OProgramie1"));

    podlacz(Zakocz1, &QAction::triggered, this, &TMainForm::Zakocz1Click);
    podlacz(Opcje1, &QAction::triggered, this, &TMainForm::Opcje1Click);
    podlacz(Jakuywa1, &QAction::triggered, this, &TMainForm::Jakuywa1Click);
    podlacz(Pomoconline1, &QAction::triggered, this, &TMainForm::Pomoconline1Click);
    podlacz(Licencja1, &QAction::triggered, this, &TMainForm::Licencja1Click);
    podlacz(Zmiany1, &QAction::triggered, this, &TMainForm::Zmiany1Click);
    podlacz(Sprawdwersj1, &QAction::triggered, this, &TMainForm::Sprawdwersj1Click);
    podlacz(OProgramie1, &QAction::triggered, this, &TMainForm::OProgramie1Click);
}

// Last step of the constructor. Settings that cannot be applied end it with a message, and
// failures while connecting are handled in polaczIOtworzGrupy; in both cases the window stays
// usable.
void TMainForm::FormCreate()
{
    BitBtn1->setVisible(m_trybTransferu);

    UniConnection1->close();
    // The constructor drops an exception from this same ustaw call without a word, so a bad
    // setting is reported once, here.
    try {
        // The start-up connection is the didactic profile's, applied as Options applies one.
        UniConnection1->ustaw(Profile::wbudowany(Profile::Dydaktyczna));
    } catch (const std::exception &) {
        MessageBoxes::plain(QStringLiteral("Nie można połączyć sie z bazą danych"));
        // Nothing is opened after a failed ustaw, so the box is set here before leaving;
        // polaczIOtworzGrupy, which otherwise does it, is not reached.
        CheckBox1->setChecked(UniConnection1->isOpen());
        return;
    }
    polaczIOtworzGrupy();
}

// Works with the settings already given to the connection, so ustaw has to come first. Standard
// exceptions and KorvaloError end here as a message box, and the caller learns the outcome from
// the connection's state.
void TMainForm::polaczIOtworzGrupy()
{
    try {
        UniConnection1->open();
        UniQuery1->open();
        // Leaves the list without a chosen entry. Otherwise a group could look chosen although
        // DBLookupComboBox1Click has not run for it and the manufacturer list is not filled.
        DBLookupComboBox1->setCurrentIndex(-1);
    } catch (const KorvaloError &e) {
        // A refused encryption says why; any other failure is the usual message.
        MessageBoxes::plain(e.kind() == KorvaloError::Kind::Tls
                                ? e.text()
                                : QStringLiteral("Nie można połączyć sie z bazą danych"));
    } catch (const std::exception &) {
        MessageBoxes::plain(QStringLiteral("Nie można połączyć sie z bazą danych"));
    }
    // The state is read from the connection and not concluded from a missing exception: if the
    // connection opens but the group list fails, a message appears, yet the box is ticked and
    // polaczono is emitted for as long as isOpen() is true.
    CheckBox1->setChecked(UniConnection1->isOpen());
    if (UniConnection1->isOpen())
        emit m_nawigacja->polaczono(UniConnection1->kluczBazy());
}

// Reads the whole state anew on each call, so it can be called at any time and repeatedly. Without
// a server name the tooltip is emptied, so the last server does not linger there.
void TMainForm::pokazStanPolaczenia()
{
    CheckBox1->setChecked(UniConnection1->isOpen());
    const QString serwer = UniConnection1->serwerPolaczony();
    CheckBox1->setToolTip(serwer.isEmpty() ? QString() : QStringLiteral("Serwer: ") + serwer);
}

void TMainForm::FormDestroy() {}

// Goes through close(), so the menu entry takes the same path through closeEvent as the window's
// own close button.
void TMainForm::Zakocz1Click()
{
    close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closing is accepted without a question or a condition. By default Qt ends the message loop
    // once the last visible window is closed, and Korvalo4 then destroys the windows.
    event->accept();
    QMainWindow::closeEvent(event);
}
