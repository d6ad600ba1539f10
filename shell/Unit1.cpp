// Unit1, the main window (TMainForm): menu, toolbar, lists and the machine card.
#include "shell/Unit1.h"

#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/errordisplay.h"
#include "common/messagebox.h"
#include "shell/dbfield.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QSplitter>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace
{
QToolButton *przyciskZObrazkiem(QWidget *parent, const QString &name, const QString &icon,
                                const QString &hint, int left)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(icon));
    b->setToolTip(hint);
    b->setGeometry(left, 6, 49, 21);
    b->setAutoRaise(true);
    return b;
}

QTableView *siatka(QWidget *parent, const QString &name)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row indicator: a narrow strip of fixed width, so long lists need no measuring.
    g->verticalHeader()->setVisible(true);
    g->verticalHeader()->setFixedWidth(12);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setSectionsClickable(false);
    g->setWordWrap(false);
    return g;
}
} // namespace

TMainForm::TMainForm(bool trybTransferu, QWidget *parent)
    : QMainWindow(parent), m_trybTransferu(trybTransferu)
{
    setObjectName(QStringLiteral("MainForm"));
    UniConnection1 = new Polaczenie(QStringLiteral("UniConnection1"), this);
    UniQuery1 = new Zapytanie(UniConnection1, this);
    UniQuery1->setStatement(Statements::S1());
    UniQuery2 = new Zapytanie(UniConnection1, this);
    UniQuery3 = new Zapytanie(UniConnection1, this);
    UniQuery4 = new Zapytanie(UniConnection1, this);
    UniQuery5 = new Zapytanie(UniConnection1, this);
    UniQuery7 = new Zapytanie(UniConnection1, this);
    IdHTTP1 = new QNetworkAccessManager(this);
    IdHTTP1->setCookieJar(new QNetworkCookieJar(IdHTTP1));
    IdHTTP1->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    IdHTTP1->setProxy(QNetworkProxy::NoProxy);

    budujOkno();
    budujMenu();
    budujPorownanie();
    // The designed client area excludes the menu bar.
    resize(794, 529 + menuBar()->sizeHint().height());
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    // Closing the connection closes its queries, whose signals reach this
    // window's handlers: they must run while the window is still whole, not
    // from the base class's destructor when it deletes the connection.
    UniConnection1->close();
}

void TMainForm::budujOkno()
{
    setWindowTitle(QStringLiteral("Korvalo"));
    move(66, 103);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QFrame(central);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setFrameShape(QFrame::StyledPanel);
    toolbar->setFixedHeight(33);
    ToolBar1 = toolbar;
    DBLookupComboBox1 = new QComboBox(ToolBar1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(0, 5, 163, 23);
    DBLookupComboBox1->setMaxVisibleItems(20);
    DBLookupComboBox1->setModel(UniQuery1->model());
    DBLookupComboBox2 = new QComboBox(ToolBar1);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(178, 5, 163, 23);
    DBLookupComboBox2->setMaxVisibleItems(20);
    DBLookupComboBox2->setModel(UniQuery2->model());
    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setGeometry(341, 6, 9, 21);
    ToolButton1->setAutoRaise(true);
    BitBtn2 = przyciskZObrazkiem(ToolBar1, QStringLiteral("BitBtn2"),
                                 QStringLiteral(":/icons/search.png"),
                                 QStringLiteral("Szukaj w internecie"), 417);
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
    DBGrid1 = siatka(Splitter1, QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setModel(UniQuery3->model());
    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Panel2);
    Splitter1->setSizes({272, 794 - 272 - 6});
    Splitter1->setStretchFactor(1, 1);
    panelLayout->addWidget(Splitter1);
    layout->addWidget(Panel1, 1);
    setCentralWidget(central);
    budujKarte();

    auto *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFixedHeight(25);
    status->setSizeGripEnabled(true);
    auto *panel0 = new QWidget(status);
    panel0->setFixedWidth(100);
    auto *panel1 = new QWidget(status);
    panel1->setFixedWidth(50);
    status->addWidget(panel0);
    status->addWidget(panel1);
    CheckBox1 = new QCheckBox(QStringLiteral("Baza danych"), panel0);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(0, 2, 97, 17);
    CheckBox1->setEnabled(false);

    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int index) {
        UniQuery1->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox1Click(); });
    });
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) {
        UniQuery2->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox2Click(); });
    });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) {
        UniQuery3->setRow(index.row());
        if (ErrorDisplay::guarded([this] { DBGrid1CellClick(); }))
            emit maszynaPokazana();
    });
    connect(BitBtn2, &QToolButton::clicked, this,
            [this] { ErrorDisplay::guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn1, &QToolButton::clicked, this,
            [this] { ErrorDisplay::guarded([this] { BitBtn1Click(); }); });
}

void TMainForm::budujKarte()
{
    auto label = [this](const QString &text, int x, int y) {
        auto *l = new QLabel(text, Panel2);
        l->move(x, y);
        // The captions were laid out for a narrow font: shrink one that would run
        // under its field (which starts at 89) until it fits.
        QFont f = l->font();
        while (x + l->fontMetrics().horizontalAdvance(text) > 87 && f.pointSizeF() > 6.0) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            l->setFont(f);
        }
        l->adjustSize();
        return l;
    };
    auto edit = [this](const QString &name, int x, int y, int w) {
        auto *e = new QLineEdit(Panel2);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 21);
        e->setEnabled(false);
        // Show the catalogue's whole text, however long (the default limit cuts at 32767).
        e->setMaxLength(std::numeric_limits<int>::max());
        return e;
    };
    label(QStringLiteral("Id"), 18, 9)->setObjectName(QStringLiteral("Label1"));
    DBText1 = new QLabel(Panel2);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(89, 9, 65, 17);
    label(QStringLiteral("Nazwa"), 18, 35)->setObjectName(QStringLiteral("Label2"));
    DBEdit1 = edit(QStringLiteral("DBEdit1"), 89, 27, 200);
    label(QStringLiteral("Typ"), 18, 62)->setObjectName(QStringLiteral("Label3"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), 89, 54, 200);
    label(QStringLiteral("Producent"), 18, 85)->setObjectName(QStringLiteral("Label4"));
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 89, 77, 200);
    label(QStringLiteral("Grupa maszyn"), 18, 112)->setObjectName(QStringLiteral("Label5"));
    DBEdit4 = edit(QStringLiteral("DBEdit4"), 89, 104, 200);
    label(QStringLiteral("Cena (tys.zł)"), 18, 139)->setObjectName(QStringLiteral("Label6"));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 89, 131, 104);
    DBText2 = new QLabel(Panel2);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(209, 135, 65, 17);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(304, 9, 201, 143);
    Image1->setScaledContents(true);
    Image1->hide();
    DBGrid2 = siatka(Panel2, QStringLiteral("DBGrid2"));
    DBGrid2->setGeometry(6, 158, 499, 251);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setModel(UniQuery5->model());
    label(QStringLiteral("Uwagi"), 6, 431)->setObjectName(QStringLiteral("Label7"));
    DBEdit6 = edit(QStringLiteral("DBEdit6"), 89, 431, 416);

    PoleDBText1 = new PoleDanych(DBText1);
    PoleDBEdit1 = new PoleDanych(DBEdit1);
    PoleDBEdit2 = new PoleDanych(DBEdit2);
    PoleDBEdit3 = new PoleDanych(DBEdit3);
    PoleDBEdit4 = new PoleDanych(DBEdit4);
    PoleDBEdit5 = new PoleDanych(DBEdit5);
    PoleDBEdit6 = new PoleDanych(DBEdit6);
    PoleDBText2 = new PoleDanych(DBText2);
    for (PoleDanych *p :
         {PoleDBText1, PoleDBEdit1, PoleDBEdit2, PoleDBEdit5, PoleDBEdit6, PoleDBText2})
        p->setSource(UniQuery4);
}

void TMainForm::budujMenu()
{
    QMenuBar *bar = menuBar();
    Pliki1 = bar->addMenu(QStringLiteral("Pliki"));
    Pliki1->setObjectName(QStringLiteral("Pliki1"));
    Zakocz1 = Pliki1->addAction(QStringLiteral("Zakończ"));
    Zakocz1->setObjectName(QStringLiteral("Zakocz1"));
    Opcje1 = bar->addAction(QStringLiteral("Opcje"));
    Opcje1->setObjectName(QStringLiteral("Opcje1"));
    PustaPozycja = bar->addAction(QString());
    Maszyny1 = bar->addMenu(QStringLiteral("Maszyny"));
    Maszyny1->setObjectName(QStringLiteral("Maszyny1"));
    Pomoc1 = bar->addMenu(QStringLiteral("Pomoc"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    Jakuywa1 = Pomoc1->addAction(QStringLiteral("Jak używać"));
    Jakuywa1->setObjectName(QStringLiteral("Jakuywa1"));
    Wskazwki1 = Pomoc1->addAction(QStringLiteral("Wskazówki"));
    Wskazwki1->setObjectName(QStringLiteral("Wskazwki1"));
    Wskazwki1->setEnabled(false);
    Pomoconline1 = Pomoc1->addAction(QStringLiteral("Pomoc online"));
    Pomoconline1->setObjectName(QStringLiteral("Pomoconline1"));
    Pomoc1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Licencja1 = Pomoc1->addAction(QStringLiteral("Licencja"));
    Licencja1->setObjectName(QStringLiteral("Licencja1"));
    Zmiany1 = Pomoc1->addAction(QStringLiteral("Zmiany"));
    Zmiany1->setObjectName(QStringLiteral("Zmiany1"));
    Sprawdwersj1 = Pomoc1->addAction(QStringLiteral("Sprawdź wersję"));
    Sprawdwersj1->setObjectName(QStringLiteral("Sprawdwersj1"));
    OProgramie1 = Pomoc1->addAction(QStringLiteral("O programie ..."));
    OProgramie1->setObjectName(QStringLiteral("OProgramie1"));

    auto bind = [this](QAction *a, void (TMainForm::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] {
            ErrorDisplay::guarded([this, handler] { (this->*handler)(); });
        });
    };
    bind(Zakocz1, &TMainForm::Zakocz1Click);
    bind(Opcje1, &TMainForm::Opcje1Click);
    bind(Jakuywa1, &TMainForm::Jakuywa1Click);
    bind(Pomoconline1, &TMainForm::Pomoconline1Click);
    bind(Licencja1, &TMainForm::Licencja1Click);
    bind(Zmiany1, &TMainForm::Zmiany1Click);
    bind(Sprawdwersj1, &TMainForm::Sprawdwersj1Click);
    bind(OProgramie1, &TMainForm::OProgramie1Click);
}

void TMainForm::FormCreate()
{
    BitBtn1->setVisible(m_trybTransferu);

    UniConnection1->close();
    UniConnection1->setServer(DeploymentSettings::value(QStringLiteral("catalogue/server")));
    UniConnection1->setDatabase(QStringLiteral("korvalo3a"));
    UniConnection1->setUser(DeploymentSettings::value(QStringLiteral("profiles/didactic_user")));
    UniConnection1->setPassword(
        DeploymentSettings::value(QStringLiteral("profiles/didactic_password")));
    UniConnection1->setPort(DeploymentSettings::intValue(QStringLiteral("catalogue/port"), 3306));
    polaczIOtworzGrupy();
}

void TMainForm::polaczIOtworzGrupy()
{
    try {
        UniConnection1->open();
        UniQuery1->open();
        DBLookupComboBox1->setModelColumn(
            UniQuery1->model()->record().indexOf(QStringLiteral("nazwa")));
        DBLookupComboBox1->setCurrentIndex(-1);
    } catch (const std::exception &) {
        MessageBoxes::plain(QStringLiteral("Nie można połączyć sie z bazą danych"));
    }
    CheckBox1->setChecked(UniConnection1->isOpen());
    if (UniConnection1->isOpen())
        emit polaczono(kluczBazy());
}

void TMainForm::FormDestroy() {}

void TMainForm::Zakocz1Click()
{
    close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    QMainWindow::closeEvent(event);
}
