#include "windows/find/SzukajU.h"

#include "logic/export/strona.h"
#include "logic/find/wyniki.h"
#include "windows/common/messagebox.h"
#include "windows/common/placement.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace
{
const QString kNieLiczba = QStringLiteral("Wpisz liczbę, np. 12,5");
const QString kWpisz = QStringLiteral("Wpisz nazwę lub warunek parametru");

// Results of an older search while a newer one is asked for: greyed, never
// taken for the answer to what the fields say now.
void wyszarz(QTableView *widok, bool nieaktualne)
{
    // A new palette reaches every part of the view and repaints it: only on a change.
    const QVariant bylo = widok->property("nieaktualne");
    if (bylo.isValid() && bylo.toBool() == nieaktualne)
        return;
    QPalette p = QApplication::palette(widok);
    if (nieaktualne) {
        for (auto rola : {QPalette::Text, QPalette::Highlight, QPalette::HighlightedText}) {
            p.setColor(QPalette::Active, rola, p.color(QPalette::Disabled, rola));
            p.setColor(QPalette::Inactive, rola, p.color(QPalette::Disabled, rola));
        }
    }
    widok->setPalette(p);
    widok->setProperty("nieaktualne", nieaktualne);
}

// The results table, whose columns fit what they hold without measuring every
// cell: the delegate lays each text out, which over 500 rows costs more than
// the search itself, and the widest text of a column is among its longest.
class TabelaWynikow : public QTableView
{
public:
    using QTableView::QTableView;

    // Each column as wide as its title (with the sort arrow) and its widest
    // text, at most `najwiecej`.
    void dopasujKolumny(int najwiecej)
    {
        constexpr int kandydaci = 8;
        const QAbstractItemModel *m = model();
        QStyleOptionViewItem opcje;
        initViewItemOption(&opcje);
        const int siatka = showGrid() ? 1 : 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            // The rows of the longest texts, longest first.
            QList<QPair<qsizetype, int>> najdluzsze;
            for (int r = 0; r < m->rowCount(); ++r) {
                const qsizetype n = m->index(r, c).data().toString().size();
                if (najdluzsze.size() == kandydaci && n <= najdluzsze.last().first)
                    continue;
                auto gdzie = std::find_if(najdluzsze.begin(), najdluzsze.end(),
                                          [n](const auto &k) { return k.first < n; });
                najdluzsze.insert(gdzie, {n, r});
                if (najdluzsze.size() > kandydaci)
                    najdluzsze.removeLast();
            }
            int szerokosc = horizontalHeader()->sectionSizeHint(c);
            for (const auto &k : std::as_const(najdluzsze))
                szerokosc = std::max(szerokosc, itemDelegateForIndex(m->index(k.second, c))
                                                        ->sizeHint(opcje, m->index(k.second, c))
                                                        .width() +
                                                    siatka);
            setColumnWidth(c, std::min(szerokosc, najwiecej));
        }
    }
};

void wybierzDane(QComboBox *c, const QString &dane)
{
    const int i = c->findData(dane);
    c->setCurrentIndex(i < 0 ? 0 : i);
}
} // namespace

TSzukajF::TSzukajF(QWidget *rodzic, std::unique_ptr<ZrodloSzukania> zrodlo)
    : QDialog(rodzic, Qt::Window), m_zrodlo(std::move(zrodlo)), m_model(new ModelWynikow(this)),
      m_sortowanie(new SortowanieWynikow(this))
{
    setObjectName(QStringLiteral("SzukajF"));
    setWindowTitle(QStringLiteral("Szukaj maszyny"));
    setModal(false);
    m_sortowanie->setSourceModel(m_model);
    budujOkno();
    budujAkcje();
    resize(780, 480);
}

void TSzukajF::pokaz()
{
    // Beside the main window the first time, so the card stays in sight.
    if (!isVisible() && !m_postawione && parentWidget()) {
        m_postawione = true;
        postawObok(this, parentWidget());
    } else if (!isVisible()) {
        // The main window may have gone to a smaller screen since.
        naEkranie(this, parentWidget());
    }
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TSzukajF::nowaBaza()
{
    // Told once the group list's own wait has ended: the parameter list's
    // request is simply the next one on the catalogue.
    m_grupaParametrow = QStringLiteral("-");
    m_grupaProducentow = QStringLiteral("-");
    pokazWyniki({}, {}, false);
    if (isVisible())
        wypelnijGrupy();
    zmiana();
}

void TSzukajF::budujOkno()
{
    auto *layout = new QVBoxLayout(this);
    auto *pola = new QGridLayout;
    layout->addLayout(pola);

    auto opis = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Nazwa lub typ"));
    pola->addWidget(opis(QStringLiteral("Nazwa lub typ"), Edit1), 0, 0);
    pola->addWidget(Edit1, 0, 1, 1, 5);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Grupa"));
    ComboBox1->setMaxVisibleItems(20);
    pola->addWidget(opis(QStringLiteral("Grupa"), ComboBox1), 1, 0);
    pola->addWidget(ComboBox1, 1, 1);

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setAccessibleName(QStringLiteral("Producent"));
    ComboBox2->setMaxVisibleItems(20);
    ComboBox2->addItem(QStringLiteral("Wszyscy producenci"), QString());
    pola->addWidget(opis(QStringLiteral("Producent"), ComboBox2), 1, 2);
    pola->addWidget(ComboBox2, 1, 3, 1, 3);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TSzukajF::zmiana);

    for (int i = 0; i < warunki; ++i) {
        const QString n = QString::number(i + 1);
        ComboBoxParametr[i] = new QComboBox(this);
        ComboBoxParametr[i]->setObjectName(QStringLiteral("ComboBoxParametr") + n);
        ComboBoxParametr[i]->setAccessibleName(QStringLiteral("Parametr ") + n);
        ComboBoxParametr[i]->setMaxVisibleItems(20);
        ComboBoxParametr[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ComboBoxParametr[i]->setMinimumContentsLength(20);
        EditOd[i] = new QLineEdit(this);
        EditOd[i]->setObjectName(QStringLiteral("EditOd") + n);
        EditOd[i]->setAccessibleName(QStringLiteral("od ") + n);
        EditDo[i] = new QLineEdit(this);
        EditDo[i]->setObjectName(QStringLiteral("EditDo") + n);
        EditDo[i]->setAccessibleName(QStringLiteral("do ") + n);
        pola->addWidget(opis(QStringLiteral("Parametr"), ComboBoxParametr[i]), 2 + i, 0);
        pola->addWidget(ComboBoxParametr[i], 2 + i, 1);
        pola->addWidget(opis(QStringLiteral("od"), EditOd[i]), 2 + i, 2);
        pola->addWidget(EditOd[i], 2 + i, 3);
        pola->addWidget(opis(QStringLiteral("do"), EditDo[i]), 2 + i, 4);
        pola->addWidget(EditDo[i], 2 + i, 5);
        connect(ComboBoxParametr[i], &QComboBox::currentIndexChanged, this, [this] {
            bezParametruBezZakresu();
            zmiana();
        });
        connect(EditOd[i], &QLineEdit::textChanged, this, &TSzukajF::zmiana);
        connect(EditDo[i], &QLineEdit::textChanged, this, &TSzukajF::zmiana);
    }
    // The price as one more range, on the machine's own price.
    const int wierszCeny = 2 + warunki;
    EditCenaOd = new QLineEdit(this);
    EditCenaOd->setObjectName(QStringLiteral("EditCenaOd"));
    EditCenaOd->setAccessibleName(QStringLiteral("cena od"));
    EditCenaDo = new QLineEdit(this);
    EditCenaDo->setObjectName(QStringLiteral("EditCenaDo"));
    EditCenaDo->setAccessibleName(QStringLiteral("cena do"));
    pola->addWidget(new QLabel(QStringLiteral("cena (tys.zł)"), this), wierszCeny, 1);
    pola->addWidget(opis(QStringLiteral("od"), EditCenaOd), wierszCeny, 2);
    pola->addWidget(EditCenaOd, wierszCeny, 3);
    pola->addWidget(opis(QStringLiteral("do"), EditCenaDo), wierszCeny, 4);
    pola->addWidget(EditCenaDo, wierszCeny, 5);
    connect(EditCenaOd, &QLineEdit::textChanged, this, &TSzukajF::zmiana);
    connect(EditCenaDo, &QLineEdit::textChanged, this, &TSzukajF::zmiana);
    budujDysk(pola, wierszCeny + 1);
    pola->setColumnStretch(1, 2);
    pola->setColumnStretch(3, 1);
    pola->setColumnStretch(5, 1);

    DBGrid1 = new TabelaWynikow(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Wyniki"));
    DBGrid1->setModel(m_sortowanie);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBGrid1->setSortingEnabled(true);
    layout->addWidget(DBGrid1, 1);

    auto *dol = new QHBoxLayout;
    Label1 = new QLabel(kWpisz, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    dol->addWidget(Label1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Pokaż"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Zamknij"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    dol->addWidget(Label2);
    BitBtn3 = new QPushButton(QStringLiteral("CSV..."), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    BitBtn3->setEnabled(false);
    dol->addWidget(BitBtn1);
    dol->addWidget(BitBtn3);
    dol->addWidget(BitBtn2);
    layout->addLayout(dol);

    // The typing pause may end inside another wait (a statement of the main
    // window, a picture): Szukaj then waits for the connection by starting the
    // pause again, so the search never queues behind a running statement.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(pauzaMs);
    connect(Timer1, &QTimer::timeout, this, &TSzukajF::Szukaj);
    connect(Edit1, &QLineEdit::textChanged, this, &TSzukajF::zmiana);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        wypelnijParametry();
        wypelnijProducentow();
        zmiana();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    // A capped result sorted anew is a new search: its first rows are others.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        if (m_wiecej)
            Szukaj();
    });
    // Enter reaches "Pokaż" as the default button; a double click does the same.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn1Click(); });
}

void TSzukajF::showEvent(QShowEvent *event)
{
    wypelnijGrupy();
    QDialog::showEvent(event);
}

Kryteria::Pola TSzukajF::pola() const
{
    Kryteria::Pola p;
    p.tekst = Edit1->text();
    p.grupaId = ComboBox1->currentData().toString();
    p.firmaId = ComboBox2->currentData().toString();
    p.cenaOd = EditCenaOd->text();
    p.cenaDo = EditCenaDo->text();
    for (int i = 0; i < warunki; ++i)
        p.warunki << Kryteria::Warunek{ComboBoxParametr[i]->currentData().toString(),
                                       EditOd[i]->text(), EditDo[i]->text()};
    return p;
}

void TSzukajF::zmiana()
{
    // An action waiting for the search of what the fields held is for that text only.
    m_poSzukaniu = {};
    oznaczPola();
    czekaj();
    Timer1->start();
}

void TSzukajF::czekaj()
{
    wyszarz(DBGrid1, true);
    Label1->setText(QStringLiteral("Szukam..."));
}

QList<QLineEdit *> TSzukajF::polaLiczb() const
{
    QList<QLineEdit *> liczby;
    for (int i = 0; i < warunki; ++i)
        liczby << EditOd[i] << EditDo[i];
    return liczby << EditCenaOd << EditCenaDo;
}

void TSzukajF::oznaczPola()
{
    for (QLineEdit *e : polaLiczb()) {
        const bool zle =
            Kryteria::czytajLiczbe(e->text()).stan == Kryteria::PoleLiczby::Stan::Bledne;
        e->setStyleSheet(zle ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
        e->setToolTip(zle ? kNieLiczba : QString());
        e->setProperty("bledne", zle);
    }
}

TSzukajF::~TSzukajF() = default;

void TSzukajF::wypelnijGrupy()
{
    if (!m_zrodlo)
        return;
    odswiezDysk();
    ustawGrupy(m_zrodlo->grupy());
}

void TSzukajF::ustawGrupy(const QList<Pozycja> &grupy)
{
    const QString wybrana = ComboBox1->currentData().toString();
    {
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItem(QStringLiteral("Wszystkie grupy"), QString());
        for (const Pozycja &g : grupy)
            ComboBox1->addItem(g.nazwa, g.id);
        wybierzDane(ComboBox1, wybrana);
    }
    wypelnijParametry();
    wypelnijProducentow();
}

void TSzukajF::wypelnijParametry()
{
    const QString grupa = ComboBox1->currentData().toString();
    if (grupa == m_grupaParametrow)
        return;
    // Taken as read only when the list comes: a failure asks again next time.
    m_grupaParametrow = QStringLiteral("-");
    m_wybraneParametry.clear();
    for (QComboBox *c : ComboBoxParametr) {
        m_wybraneParametry << c->currentData().toString();
        const QSignalBlocker cisza(c);
        c->clear();
        c->addItem(QString(), QString());
    }
    if (!m_zrodlo)
        return;
    if (const std::optional<QList<Pozycja>> lista = m_zrodlo->parametry(grupa))
        ustawParametry(grupa, *lista);
}

void TSzukajF::ustawParametry(const QString &grupaId, const QList<Pozycja> &parametry)
{
    m_grupaParametrow = grupaId;
    for (QComboBox *c : ComboBoxParametr) {
        const QSignalBlocker cisza(c);
        for (const Pozycja &p : parametry) {
            // Listed and titled with the unit, as the card and the comparison title it.
            c->addItem(p.nazwa, p.id);
            c->setItemData(c->count() - 1, p.nazwa, Qt::UserRole + 1);
        }
    }
    for (int i = 0; i < warunki; ++i) {
        const QSignalBlocker cisza(ComboBoxParametr[i]);
        wybierzDane(ComboBoxParametr[i], m_wybraneParametry.value(i));
    }
    bezParametruBezZakresu();
}

void TSzukajF::bezParametruBezZakresu()
{
    // Bounds left behind by no parameter would be read as soon as one is chosen.
    for (int i = 0; i < warunki; ++i) {
        if (ComboBoxParametr[i]->currentData().toString().isEmpty()) {
            EditOd[i]->clear();
            EditDo[i]->clear();
        }
    }
}

void TSzukajF::Szukaj()
{
    Timer1->stop();
    const Kryteria::Pola szukane = pola();
    Kryteria::Plan plan = Kryteria::zaplanuj(szukane);
    if (plan.stan == Kryteria::Plan::Stan::ZlaLiczba) {
        // The older results stay greyed: none of them answers these fields.
        Label1->setText(kNieLiczba);
        if (std::exchange(m_poSzukaniu, {}))
            bezWyniku();
        return;
    }
    if (plan.stan == Kryteria::Plan::Stan::Nic ||
        plan.stan == Kryteria::Plan::Stan::OdWiekszeNizDo) {
        pokazWyniki({}, {}, false);
        Label1->setText(plan.stan == Kryteria::Plan::Stan::Nic
                            ? kWpisz
                            : QStringLiteral("Znaleziono: 0 (od jest większe niż do)"));
        m_polaWynikow = szukane;
        // A waiting action finds no result and says why.
        if (const auto akcja = std::exchange(m_poSzukaniu, {}))
            akcja();
        return;
    }
    QStringList kolumny;
    for (int i : plan.aktywne)
        kolumny << ComboBoxParametr[i]->currentData(Qt::UserRole + 1).toString();
    // The user's sort stays while its column does; a parameter column that
    // changes or goes takes it back to the statement's order (name, type).
    QHeaderView *naglowek = DBGrid1->horizontalHeader();
    if (naglowek->sortIndicatorSection() >= ModelWynikow::kolumnyStale &&
        kolumny != m_kolumnyParametrow)
        naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    // The server sends the first rows of the order shown, whatever their number.
    if (naglowek->sortIndicatorSection() >= 0)
        plan = Kryteria::zaplanuj(szukane, naglowek->sortIndicatorSection(),
                                  naglowek->sortIndicatorOrder() == Qt::DescendingOrder);
    // Results of other fields are greyed already (each change greys them);
    // those of these very fields (a new order asked for) stay as they are
    // while the answer comes, so the table is not painted twice.
    if (m_polaWynikow == szukane)
        Label1->setText(QStringLiteral("Szukam..."));
    else
        czekaj();
    if (!m_zrodlo)
        return;
    odswiezDysk();
    ZrodloSzukania::Odpowiedz odpowiedz =
        m_zrodlo->szukaj(plan.kryteria, int(plan.aktywne.size()), szukajNaDysku());
    // The catalogue was busy: the pause runs again.
    if (odpowiedz.stan == ZrodloSzukania::Odpowiedz::Stan::Pozniej) {
        Timer1->start();
        return;
    }
    if (odpowiedz.stan == ZrodloSzukania::Odpowiedz::Stan::Blad) {
        pokazWyniki({}, {}, false);
        Label1->setText(QStringLiteral("Błąd wyszukiwania: ") +
                        (odpowiedz.powod.isEmpty() ? QStringLiteral("nieznany") : odpowiedz.powod));
        m_poSzukaniu = {};
        return;
    }
    pokazWyniki(std::move(odpowiedz.wyniki), kolumny, odpowiedz.wiecej, odpowiedz.stanDysku);
    m_polaWynikow = szukane;
    if (const auto akcja = std::exchange(m_poSzukaniu, {}))
        akcja();
}

QString TSzukajF::liniaLiczby(int n) const
{
    const QString linia = m_wiecej ? QStringLiteral("Znaleziono ponad %1 — pokazano pierwsze %1; "
                                                    "zawęź wyszukiwanie")
                                         .arg(findShown)
                                   : QStringLiteral("Znaleziono: %1").arg(n);
    if (!m_stanPokazanych.isValid())
        return linia;
    return linia + QStringLiteral(" (") + tekstDysku(m_stanPokazanych) + u')';
}

void TSzukajF::pokazWyniki(QList<Wynik> wyniki, const QStringList &kolumny, bool wiecej,
                           const QDateTime &stanDysku)
{
    const int n = int(wyniki.size());
    QHeaderView *naglowek = DBGrid1->horizontalHeader();
    if (naglowek->sortIndicatorSection() >= ModelWynikow::kolumnyStale &&
        kolumny != m_kolumnyParametrow)
        naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    m_kolumnyParametrow = kolumny;
    m_wiecej = wiecej;
    m_stanPokazanych = stanDysku;
    m_polaWynikow.reset();
    m_model->ustaw(std::move(wyniki), kolumny);
    BitBtn3->setEnabled(n > 0);
    // Capped, the rows are the first of the user's order as the server sorts
    // and stay as they came: sorted here, 500 rows of the server's choice would
    // not be the first of the window's own order (numbers in names, Polish
    // letters). All rows here, the window sorts them itself.
    m_sortowanie->sort(wiecej ? -1 : naglowek->sortIndicatorSection(),
                       naglowek->sortIndicatorOrder());
    wyszarz(DBGrid1, false);
    Label1->setText(liniaLiczby(n));
    if (n > 0) {
        // Wide enough for what they hold and for the title with its sort arrow.
        static_cast<TabelaWynikow *>(DBGrid1)->dopasujKolumny(320);
        DBGrid1->selectRow(0);
        DBGrid1->setCurrentIndex(m_sortowanie->index(0, 0));
    }
}

void TSzukajF::naBiezacychWynikach(std::function<void()> akcja)
{
    // Rows of an earlier text are never acted on: the pending search runs now.
    if (m_polaWynikow != pola()) {
        m_poSzukaniu = std::move(akcja);
        Szukaj();
        return;
    }
    akcja();
}

void TSzukajF::BitBtn1Click()
{
    naBiezacychWynikach([this] { pokazWybrany(); });
}

void TSzukajF::bezWyniku()
{
    QString powod;
    switch (Kryteria::zaplanuj(pola()).stan) {
    case Kryteria::Plan::Stan::Nic:
        powod = kWpisz;
        break;
    case Kryteria::Plan::Stan::OdWiekszeNizDo:
        powod = QStringLiteral("Nic nie znaleziono: od jest większe niż do");
        break;
    case Kryteria::Plan::Stan::ZlaLiczba:
        powod = kNieLiczba;
        // Straight to the field that holds the search up.
        for (QLineEdit *e : polaLiczb()) {
            if (e->property("bledne").toBool()) {
                e->setFocus(Qt::OtherFocusReason);
                e->selectAll();
                break;
            }
        }
        break;
    case Kryteria::Plan::Stan::Szukaj:
        powod = m_model->rowCount() == 0 ? QStringLiteral("Nic nie znaleziono")
                                         : QStringLiteral("Wybierz maszynę z listy wyników");
        break;
    }
    // The count line may say it already: once on the line is enough.
    if (powod == Label1->text()) {
        Label2->clear();
        return;
    }
    pokazKomunikat(powod);
}

void TSzukajF::pokazWybrany()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) {
        bezWyniku();
        return;
    }
    const int wiersz = m_sortowanie->mapToSource(i).row();
    const Wynik w = m_model->wynik(wiersz);
    m_wybrany = wiersz;
    const KluczMaszyny klucz{w.maszynaId, w.grupaId, w.firmaId, w.grupa,
                             w.producent, w.nazwa,   w.typ};
    if (m_zrodlo && !m_zrodlo->pokaz(klucz)) {
        MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już w katalogu"));
        wybranegoNieMa();
    }
    // Shown, the main window came up with the card beneath this window, which
    // stays in front of it, and active, for the next machine until the user
    // closes it.
    m_wybrany = -1;
}

void TSzukajF::wybranegoNieMa()
{
    if (m_wybrany < 0)
        return;
    m_model->usun(std::exchange(m_wybrany, -1));
    if (!m_wiecej)
        Label1->setText(liniaLiczby(m_model->rowCount()));
}
