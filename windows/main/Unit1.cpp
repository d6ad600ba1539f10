// Unit1, the main window (TMainForm): menu, toolbar, lists and the machine card.
#include "windows/main/Unit1.h"

#include "base/errors.h"
#include "base/folderstanu.h"
#include "base/httpget.h"
#include "base/kolumnalisty.h"
#include "base/stanuzytkownika.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogprzelaczany.h"
#include "catalogue/katalogserwera.h"
#include "catalogue/profiles.h"
#include "catalogue/settings.h"
#include "logic/start/brakustawien.h"
#include "windows/common/errordisplay.h"
#include "windows/common/ikona.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/common/placement.h"
#include "windows/common/podlacz.h"
#include "windows/common/przegladarka.h"
#include "windows/common/waitindicator.h"
#include "windows/main/glownedlamenu.h"
#include "windows/main/karta.h"
#include "windows/main/przegladanie.h"
#include "windows/main/wskaznikwiersza.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace
{
QToolButton *przyciskZObrazkiem(QWidget *parent, const QString &name, const QString &icon,
                                const QString &hint, int left)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ikonaPng(icon));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setGeometry(left, 6, 49, 21);
    b->setAutoRaise(true);
    return b;
}

// The toolbar: lines at its top and bottom edges, none at the sides.
class PasekNarzedzi : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A shade line is two pixels high, centred on the given y.
        qDrawShadeLine(&p, 0, 1, width() - 1, 1, palette(), true, 1, 0);
        qDrawShadeLine(&p, 0, height() - 1, width() - 1, height() - 1, palette(), true, 1, 0);
    }

    // Wider than designed, the two lists take a share of the room, up to twice
    // their width, and the buttons move right with them.
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        const int g = std::clamp((width() - 794) / 4, 0, 163);
        const auto poloz = [this](const char *nazwa, int x, int szerokosc) {
            if (auto *w = findChild<QWidget *>(QLatin1String(nazwa)))
                w->setGeometry(x, w->y(), szerokosc, w->height());
        };
        poloz("DBLookupComboBox1", 0, 163 + g);
        poloz("DBLookupComboBox2", 178 + g, 163 + g);
        poloz("ToolButton1", 341 + 2 * g, 9);
        poloz("BitBtn2", 417 + 2 * g, 49);
        poloz("BitBtn1", 466 + 2 * g, 49);
    }
};

// With no settings file anywhere the program cannot connect: the status bar
// says so, and its tooltip where the file was looked for.
void pokazBrakUstawien(QStatusBar *status)
{
    const BrakUstawien brak = opisBrakuUstawien();
    if (brak.tekst.isEmpty())
        return;
    auto *etykieta = new QLabel(brak.tekst, status);
    etykieta->setObjectName(QStringLiteral("BrakUstawien1"));
    // In the window's own text colour: a system's tooltip colour can be a pale grey.
    etykieta->setToolTip(
        QStringLiteral("<p style=\"white-space:pre; color:%1\">%2</p>")
            .arg(status->palette().color(QPalette::Active, QPalette::WindowText).name(),
                 brak.podpowiedz.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
    etykieta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(etykieta, 1);
}

// A portable copy where nothing can be written says so once, rather than
// losing every recent machine and picture without a word.
void pokazUwageOZapisie(QStatusBar *status)
{
    const QString uwaga = FolderStanu::uwagaOZapisie();
    if (uwaga.isEmpty())
        return;
    auto *etykieta = new QLabel(uwaga, status);
    etykieta->setObjectName(QStringLiteral("UwagaOZapisie1"));
    etykieta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(etykieta, 1);
}
} // namespace

TMainForm::TMainForm(bool trybTransferu, WaitIndicator *oczekiwanie, QWidget *parent)
    : QMainWindow(parent), m_trybTransferu(trybTransferu), m_oczekiwanie(oczekiwanie)
{
    setObjectName(QStringLiteral("MainForm"));
    m_kontekst = new QObject(this);
    UniConnection1 = new Polaczenie(QStringLiteral("UniConnection1"), this);
    UniConnection1->setIndicator(oczekiwanie);
    // Named, so that other windows' tests find it as they find the controls.
    UniConnection1->setObjectName(UniConnection1->name());
    // The window connects; everything it shows it asks of the service.
    m_katalog = new KatalogPrzelaczany(UniConnection1, this);
    m_katalog->setObjectName(QStringLiteral("Katalog"));
    // Owned by the service that answers through it: when the connection goes,
    // the service hears nothing of it any more.
    UniConnection1->setParent(m_katalog);
    // The server's error (or a snapshot's refusal) is shown as any other, then the disk answers.
    connect(m_katalog, &KatalogPrzelaczany::zgloszenie, this,
            [](const KorvaloError &e) { ErrorDisplay::guarded([&e] { throw e; }); });
    przegladanie = new Przegladanie(m_katalog, this);
    // A wait on the server can be cut short for the copy on disk, when there is one.
    oczekiwanie->dyskDostepny = [this] { return !m_katalog->zDysku() && m_katalog->migawka(); };
    oczekiwanie->pracujZDysku = [this] { m_katalog->wybierzDysk(); };
    IdHTTP1 = new HttpClient(oczekiwanie, this);
    IdHTTP1->setCookieJar(new QNetworkCookieJar(IdHTTP1));
    IdHTTP1->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    IdHTTP1->setProxy(QNetworkProxy::NoProxy);
    // The start-up connection and its group list (FormCreate) set off now, so a
    // far server's round trips pass while the window is built; FormCreate then
    // takes them in its own order and waits for what has not come yet. A bad
    // setting starts nothing here: FormCreate reports it.
    try {
        UniConnection1->configure(Profile::wbudowany(Profile::Dydaktyczna));
        m_katalog->serwer()->zacznij();
    } catch (const std::exception &) {
    }

    budujOkno();
    m_nawigacja = utworzNawigacje();
    m_dlaMenu = utworzDlaMenu();
    budujMenu();
    budujPorownanie();
    // The designed client area excludes the menu bar.
    resize(794, 529 + menuBar()->sizeHint().height());
    // The designed size is the smallest, unless the screen is smaller still.
    m_rozmiarBazowy = size();
    setMinimumSize(size());
    przywrocMiejsce();
    naEkranie(this, nullptr);
    pokazUwageOZapisie(statusBar());
    FormCreate();
}

TMainForm::~TMainForm()
{
    m_oczekiwanie->dyskDostepny = {};
    m_oczekiwanie->pracujZDysku = {};
    FormDestroy();
    // The queries close themselves while the children are destroyed, after this
    // object has stopped being a main window: what the window and its units
    // hear from the parts goes first.
    delete m_kontekst;
}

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
    ListaGrup = new KolumnaListy(Pola::nazwa, Pola::id, DBLookupComboBox1);
    ListaGrup->setSourceModel(przegladanie->UniQuery1->model());
    DBLookupComboBox1->setModel(ListaGrup);
    DBLookupComboBox2 = new QComboBox(ToolBar1);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(178, 5, 163, 23);
    DBLookupComboBox2->setMaxVisibleItems(20);
    DBLookupComboBox2->setAccessibleName(QStringLiteral("Producent"));
    ListaFirm = new KolumnaListy(Pola::nazwa, Pola::id, DBLookupComboBox2);
    ListaFirm->setSourceModel(przegladanie->UniQuery2->model());
    DBLookupComboBox2->setModel(ListaFirm);
    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setGeometry(341, 6, 9, 21);
    ToolButton1->setAutoRaise(true);
    ToolButton1->setAccessibleName(QStringLiteral("Pusty przycisk"));
    // It has no action: the keyboard passes it by.
    ToolButton1->setFocusPolicy(Qt::NoFocus);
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
    DBGrid1 = siatkaDanych(Splitter1, QStringLiteral("DBGrid1"), QStringLiteral("Lista maszyn"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The type, the last column, takes the list's width beside the name.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // On a screen smaller than the designed window the card keeps its layout
    // and scrolls, rather than losing its last rows under the status bar.
    auto *przewijanie = new QScrollArea(Splitter1);
    przewijanie->setObjectName(QStringLiteral("PrzewijanieKarty"));
    przewijanie->setFrameShape(QFrame::NoFrame);
    przewijanie->setFocusPolicy(Qt::NoFocus);
    przewijanie->setWidgetResizable(true);
    karta = new Karta(m_katalog, IdHTTP1, przegladanie->UniQuery1, przegladanie->UniQuery2,
                      przewijanie);
    przewijanie->setWidget(karta);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(przewijanie);
    Splitter1->setSizes({272, 794 - 272 - 6});
    // Made larger, the machine list takes a third of the new width, the card the rest.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);
    panelLayout->addWidget(Splitter1);
    layout->addWidget(Panel1, 1);
    setCentralWidget(central);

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
    CheckBox1->setGeometry(8, 510 - 504, 97, 17);
    CheckBox1->setEnabled(false);
    CheckBox1->raise();

    // Left to right along the toolbar, then the machine list and the parameter grid.
    setTabOrder(DBLookupComboBox1, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, DBGrid1);
    setTabOrder(DBGrid1, karta->DBGrid2);
    CheckBox1->setAccessibleName(QStringLiteral("Baza danych"));
    // The box follows the connection as it is lost and found again, not only at connecting.
    connect(UniConnection1, &Polaczenie::stateChanged, m_kontekst,
            [this] { pokazStanPolaczenia(); });
    m_oczekiwanie->attach(status);

    przegladanie->powiaz({DBLookupComboBox1, DBLookupComboBox2, ListaFirm, DBGrid1, karta});
    podlacz(BitBtn2, &QToolButton::clicked, this, &TMainForm::BitBtn2Click);
    podlacz(BitBtn1, &QToolButton::clicked, przegladanie, &Przegladanie::BitBtn1Click);
}

void TMainForm::budujMenu()
{
    // The menu bar's places, then "Maszyny"'s: the units add to them by id.
    QMenuBar *bar = menuBar();
    m_miejsca.dodajMiejsce(MiejsceMenu::PasekGlowny, bar);
    m_miejsca.dodajMiejsce(MiejsceMenu::PasekKatalog, bar);
    m_miejsca.dodajMiejsce(MiejsceMenu::PasekPomoc, bar);
    Pliki1 = new QMenu(QStringLiteral("&Pliki"), bar);
    Pliki1->setObjectName(QStringLiteral("Pliki1"));
    m_miejsca.dodaj(MiejsceMenu::PasekGlowny, Pliki1->menuAction());
    Zakocz1 = Pliki1->addAction(QStringLiteral("&Zakończ"));
    Zakocz1->setObjectName(QStringLiteral("Zakocz1"));
    Opcje1 = new QAction(QStringLiteral("&Opcje"), bar);
    Opcje1->setObjectName(QStringLiteral("Opcje1"));
    m_miejsca.dodaj(MiejsceMenu::PasekGlowny, Opcje1);
    PustaPozycja = new QAction(QString(), bar);
    PustaPozycja->setObjectName(QStringLiteral("PustaPozycja"));
    m_miejsca.dodaj(MiejsceMenu::PasekGlowny, PustaPozycja);
    Maszyny1 = new QMenu(QStringLiteral("&Maszyny"), bar);
    Maszyny1->setObjectName(QStringLiteral("Maszyny1"));
    m_miejsca.dodaj(MiejsceMenu::PasekGlowny, Maszyny1->menuAction());
    m_miejsca.dodajMiejsce(MiejsceMenu::MaszynySzukanie, Maszyny1);
    m_miejsca.dodajMiejsce(MiejsceMenu::MaszynyDobor, Maszyny1);
    m_miejsca.dodajMiejsce(MiejsceMenu::MaszynyPorownanie, Maszyny1);
    Pomoc1 = new QMenu(QStringLiteral("Pomo&c"), bar);
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    m_miejsca.dodaj(MiejsceMenu::PasekPomoc, Pomoc1->menuAction());
    Jakuywa1 = Pomoc1->addAction(QStringLiteral("&Jak używać"));
    Jakuywa1->setObjectName(QStringLiteral("Jakuywa1"));
    Jakuywa1->setShortcut(QKeySequence(Qt::Key_F1));
    Wskazwki1 = Pomoc1->addAction(QStringLiteral("&Wskazówki"));
    Wskazwki1->setObjectName(QStringLiteral("Wskazwki1"));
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

void TMainForm::FormCreate()
{
    BitBtn1->setVisible(m_trybTransferu);

    UniConnection1->close();
    try {
        // The start-up connection is the didactic profile's, applied as Options applies one.
        UniConnection1->configure(Profile::wbudowany(Profile::Dydaktyczna));
    } catch (const std::exception &) {
        MessageBoxes::plain(QStringLiteral("Nie można połączyć sie z bazą danych"));
        pokazStanPolaczenia();
        pokazBrakUstawien(statusBar());
        return;
    }
    polaczIOtworzGrupy();
    pokazBrakUstawien(statusBar());
}

void TMainForm::polaczIOtworzGrupy()
{
    try {
        UniConnection1->open();
        // The group list is the server's, not the disk's it may have answered from.
        m_katalog->wrocNaSerwer();
        otworzGrupy();
    } catch (const KorvaloError &e) {
        // A refused encryption or a wrong setting says why; any other failure is the usual message.
        const bool powod =
            e.kind() == KorvaloError::Kind::Tls || e.kind() == KorvaloError::Kind::Settings;
        MessageBoxes::plain(powod ? e.text()
                                  : QStringLiteral("Nie można połączyć sie z bazą danych"));
    } catch (const std::exception &) {
        MessageBoxes::plain(QStringLiteral("Nie można połączyć sie z bazą danych"));
    }
    pokazStanPolaczenia();
    if (UniConnection1->isOpen()) {
        m_katalog->wrocNaSerwer();
        ogloszBaze();
    } else if (m_katalog->przejdzNaDysk()) {
        // No server, but this database's catalogue on disk: the lists fill from there.
        ErrorDisplay::guarded([this] { otworzGrupy(); });
        ogloszBaze();
    }
}

void TMainForm::otworzGrupy()
{
    przegladanie->UniQuery1->open();
    DBLookupComboBox1->setCurrentIndex(-1);
}

QString TMainForm::otworzListyPonownie(const Przegladanie::Miejsce &miejsce, const QString &gdzie)
{
    const QString brak = przegladanie->przywroc(miejsce, gdzie);
    ogloszBaze();
    return brak;
}

void TMainForm::ogloszBaze()
{
    emit m_nawigacja->nowaBaza(UniConnection1->databaseKey());
}

void TMainForm::pokazStanPolaczenia()
{
    CheckBox1->setChecked(UniConnection1->isOpen());
    const QString serwer = UniConnection1->connectedServer();
    QStringList podpowiedz;
    if (!serwer.isEmpty())
        podpowiedz << QStringLiteral("Serwer: ") + serwer;
    // A misspelt setting elsewhere only loses its own value: said, not refused.
    const QStringList nieznane = DeploymentSettings::unknownKeys();
    if (!nieznane.isEmpty())
        podpowiedz << QStringLiteral("Nieznane ustawienia w pliku %1: %2")
                          .arg(QDir::toNativeSeparators(DeploymentSettings::sourcePath()),
                               nieznane.join(QStringLiteral(", ")));
    const QString tekst = podpowiedz.join(u'\n');
    CheckBox1->setToolTip(tekst);
    statusBar()->setToolTip(tekst);
}

void TMainForm::FormDestroy() {}

void TMainForm::BitBtn2Click()
{
    const QString zapytanie = karta->nazwaDoSzukania();
    if (zapytanie == QLatin1String("  ")) {
        MessageBoxes::plain(QStringLiteral("Wybierz maszynę"));
        return;
    }
    const QByteArray adres = DeploymentSettings::value(QStringLiteral("web/search")).toUtf8() +
                             "/search?q=" + QUrl::toPercentEncoding(zapytanie);
    otworzWPrzegladarce(QUrl::fromEncoded(adres));
}

void TMainForm::Zakocz1Click()
{
    close();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // At the designed size and above the card fills its pane exactly as
    // designed, whatever the style's few pixels more or less; only a window
    // smaller than designed keeps the card whole, to be scrolled.
    const bool mniejsze = width() < m_rozmiarBazowy.width() || height() < m_rozmiarBazowy.height();
    karta->setMinimumSize(mniejsze ? QSize(Karta::szerokoscBazowa, Karta::wysokoscBazowa)
                                   : QSize(0, 0));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !isMaximized())
        QTimer::singleShot(0, this, [this] { naEkranie(this, nullptr); });
}

namespace
{
// The main window's place in the user's state: its frame's position, its size
// and whether it was maximised, as "x,y,width,height,0|1".
const QString kMiejsceOkna = QStringLiteral("okno/glowne");
} // namespace

void TMainForm::przywrocMiejsce()
{
    const QStringList c = StanUzytkownika::wartosc(kMiejsceOkna).split(u',');
    QRect kept;
    bool maks = false;
    if (c.size() == 5) {
        bool ok[5] = {};
        const int x = c[0].toInt(&ok[0]), y = c[1].toInt(&ok[1]), w = c[2].toInt(&ok[2]),
                  h = c[3].toInt(&ok[3]), m = c[4].toInt(&ok[4]);
        if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) &&
            w >= minimumWidth() && h >= minimumHeight() && (m == 0 || m == 1)) {
            kept = QRect(x, y, w, h);
            maks = m == 1;
        }
    }
    QList<QRect> ekrany;
    for (const QScreen *s : QGuiApplication::screens())
        ekrany << s->availableGeometry();
    const QRect r = miejsceOkna(kept, QRect(pos(), size()), ekrany);
    resize(r.size());
    move(r.topLeft());
    if (maks)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::zapamietajMiejsce() const
{
    // Maximised, the place it goes back to, its frame where it is now.
    const QPoint ramka = geometry().topLeft() - pos();
    const QRect r = isMaximized() || isFullScreen()
                        ? QRect(normalGeometry().topLeft() - ramka, normalGeometry().size())
                        : QRect(pos(), size());
    StanUzytkownika::zapisz(kMiejsceOkna, QStringLiteral("%1,%2,%3,%4,%5")
                                              .arg(r.x())
                                              .arg(r.y())
                                              .arg(r.width())
                                              .arg(r.height())
                                              .arg(isMaximized() ? 1 : 0));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    zapamietajMiejsce();
    event->accept();
    QMainWindow::closeEvent(event);
}
