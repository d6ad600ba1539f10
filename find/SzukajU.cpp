/*
 * Runs a search window that answers while the user types. A change in a field goes to zmiana,
 * which greys the old rows and restarts Timer1; when the pause ends, Szukaj turns the fields into
 * a plan, runs its statement and hands the rows to pokazWyniki, which fills the model behind the
 * sorting proxy. m_polaWynikow remembers which fields the shown rows answer, and BitBtn1Click
 * compares it with the present ones to open the machine at once or to search first. The parameter
 * lists depend on the chosen group and are reloaded when it changes.
 */
#include "find/SzukajU.h"

#include "catalogue/nawigacja.h"
#include "catalogue/query.h"
#include "common/errordisplay.h"
#include "common/errors.h"
#include "common/messagebox.h"
#include "common/placement.h"
#include "find/wyniki.h"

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

#include <utility>

namespace
{
const QString kNieLiczba = QStringLiteral("To nie jest liczba");
const QString kWpisz = QStringLiteral("Wpisz nazwę lub warunek parametru");

// Results of an older search while a newer one is asked for: greyed, never
// taken for the answer to what the fields say now.
void wyszarz(QTableView *widok, bool nieaktualne)
{
    // Starts from the application's palette, not the widget's own, so a call with false brings the
    // normal colours back after a greyed state.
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

void wybierzDane(QComboBox *c, const QString &dane)
{
    // A value no longer in the list gives -1 and falls back to entry 0, which both kinds of list
    // here reserve for no restriction.
    const int i = c->findData(dane);
    c->setCurrentIndex(i < 0 ? 0 : i);
}
} // namespace

TSzukajF::TSzukajF(Nawigacja *nawigacja, QWidget *rodzic)
    : QDialog(rodzic, Qt::Window), m_nawigacja(nawigacja),
      m_zapytanieWynikow(new Zapytanie(nawigacja->polaczenie(), this)),
      m_parametry(new Zapytanie(nawigacja->polaczenie(), this)), m_model(new ModelWynikow(this)),
      m_sortowanie(new SortowanieWynikow(this))
{
    setObjectName(QStringLiteral("SzukajF"));
    setWindowTitle(QStringLiteral("Szukaj maszyny"));
    setModal(false);
    m_sortowanie->setSourceModel(m_model);
    budujOkno();
    resize(780, 480);
}

void TSzukajF::pokaz()
{
    // Beside the main window the first time, so the card stays in sight.
    if (!isVisible() && !m_postawione && parentWidget()) {
        m_postawione = true;
        postawObok(this, parentWidget());
    }
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
    Edit1->selectAll();
}

// Drops what came from the previous database. The "-" mark makes wypelnijParametry load again even
// if the same group id is chosen; a hidden window gets its lists from showEvent instead.
void TSzukajF::nowaBaza()
{
    // Told once the group list's own wait has ended: the parameter list's
    // statement is simply the next one on the connection.
    m_grupaParametrow = QStringLiteral("-");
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
    pola->addWidget(ComboBox1, 1, 1, 1, 5);

    // Condition i sits in grid row 2 + i, below name and group, and its widgets are numbered from
    // one: i = 0 gives ComboBoxParametr1 in row 2.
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
        // zmiana uses DBGrid1, Label1 and Timer1, which are created further down, so no field may
        // change before this method has finished.
        connect(ComboBoxParametr[i], &QComboBox::currentIndexChanged, this, &TSzukajF::zmiana);
        connect(EditOd[i], &QLineEdit::textChanged, this, &TSzukajF::zmiana);
        connect(EditDo[i], &QLineEdit::textChanged, this, &TSzukajF::zmiana);
    }
    pola->setColumnStretch(1, 2);
    pola->setColumnStretch(3, 1);
    pola->setColumnStretch(5, 1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Wyniki"));
    DBGrid1->setModel(m_sortowanie);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    // Has to come before setSortingEnabled, which sorts at once by the current indicator; section
    // -1 leaves the rows in the order they arrive.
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
    dol->addWidget(BitBtn1);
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
    // The lists are refilled first, with their signals blocked, so the search that zmiana
    // schedules sees the new parameters and one group change starts one pause.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        ErrorDisplay::guarded([this] { wypelnijParametry(); });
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
    // Refilled on each show, as the groups may have changed while the window was hidden; the
    // chosen group is kept if it still exists.
    wypelnijGrupy();
    QDialog::showEvent(event);
}

Kryteria::Pola TSzukajF::pola() const
{
    Kryteria::Pola p;
    p.tekst = Edit1->text();
    p.grupaId = ComboBox1->currentData().toString();
    // Every row is passed on, empty ones too, so the position in p.warunki equals the index of the
    // widgets; Szukaj relies on that when it reads plan.aktywne.
    for (int i = 0; i < warunki; ++i)
        p.warunki << Kryteria::Warunek{ComboBoxParametr[i]->currentData().toString(),
                                       EditOd[i]->text(), EditDo[i]->text()};
    return p;
}

void TSzukajF::zmiana()
{
    // A "Pokaż" waiting for the search of what the fields held is for that text only.
    m_pokazPoSzukaniu = false;
    oznaczPola();
    czekaj();
    // Each change restarts the single-shot pause, so quick typing of "abc" ends in one search, not
    // three.
    Timer1->start();
}

void TSzukajF::czekaj()
{
    wyszarz(DBGrid1, true);
    Label1->setText(QStringLiteral("Szukam..."));
}

void TSzukajF::oznaczPola()
{
    for (int i = 0; i < warunki; ++i) {
        for (QLineEdit *e : {EditOd[i], EditDo[i]}) {
            const bool zle =
                Kryteria::czytajLiczbe(e->text()).stan == Kryteria::PoleLiczby::Stan::Bledne;
            e->setStyleSheet(zle ? QStringLiteral("QLineEdit { border: 1px solid red; }")
                                 : QString());
            e->setToolTip(zle ? kNieLiczba : QString());
            e->setProperty("bledne", zle);
        }
    }
}

void TSzukajF::wypelnijGrupy()
{
    const QString wybrana = ComboBox1->currentData().toString();
    // Without the blocker, clear and addItem would emit currentIndexChanged and start a parameter
    // load and a search; the load is therefore called by hand at the end.
    const QSignalBlocker cisza(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Wszystkie grupy"), QString());
    const CatalogueModel *m = m_nawigacja->grupy();
    for (int r = 0; r < m->rowCount(); ++r)
        ComboBox1->addItem(m->text(r, QStringLiteral("nazwa")), m->text(r, QStringLiteral("id")));
    wybierzDane(ComboBox1, wybrana);
    ErrorDisplay::guarded([this] { wypelnijParametry(); });
}

// The loaded group is remembered, so a repeated call for it costs no statement. The chosen ids are
// read before the lists are cleared and set again after the load; one that the new group lacks
// falls back to the blank entry.
void TSzukajF::wypelnijParametry()
{
    const QString grupa = ComboBox1->currentData().toString();
    if (grupa == m_grupaParametrow)
        return;
    m_grupaParametrow = grupa;
    QStringList wybrane;
    for (QComboBox *c : ComboBoxParametr) {
        wybrane << c->currentData().toString();
        const QSignalBlocker cisza(c);
        c->clear();
        c->addItem(QString(), QString());
    }
    if (!m_nawigacja->polaczenie()->isOpen())
        return;
    const Statements::Prepared p = Statements::findParameters(grupa);
    m_parametry->setStatement(p.sql, p.values);
    try {
        m_parametry->open();
    } catch (...) {
        // The group counts as not loaded again, so the next call retries; the exception goes on to
        // the guarded call outside.
        m_grupaParametrow = QStringLiteral("-");
        throw;
    }
    if (!m_parametry->isEmpty()) {
        for (m_parametry->first(); !m_parametry->eof(); m_parametry->next()) {
            const QString nazwa = m_parametry->asText(QStringLiteral("nazwa"));
            const QString jednostka = m_parametry->asText(QStringLiteral("jednostka"));
            for (QComboBox *c : ComboBoxParametr) {
                const QSignalBlocker cisza(c);
                c->addItem(nazwa, m_parametry->asText(QStringLiteral("id")));
                // The id is the entry's data, this second role its column title for Szukaj: "Moc"
                // with "kW" gives "Moc (kW)".
                c->setItemData(c->count() - 1,
                               jednostka.isEmpty()
                                   ? nazwa
                                   : nazwa + QStringLiteral(" (") + jednostka + QStringLiteral(")"),
                               Qt::UserRole + 1);
            }
        }
    }
    m_parametry->close();
    for (int i = 0; i < warunki; ++i) {
        const QSignalBlocker cisza(ComboBoxParametr[i]);
        wybierzDane(ComboBoxParametr[i], wybrane[i]);
    }
}

void TSzukajF::Szukaj()
{
    if (m_nawigacja->polaczenie()->zajete()) {
        Timer1->start();
        return;
    }
    // A direct call from the button or the header can come during the pause, which would otherwise
    // repeat the same search.
    Timer1->stop();
    // A snapshot: m_polaWynikow later gets these fields, not those edited while the statement ran,
    // so such an edit is still seen as unanswered.
    const Kryteria::Pola szukane = pola();
    Kryteria::Plan plan = Kryteria::zaplanuj(szukane);
    if (plan.stan == Kryteria::Plan::Stan::Nic) {
        pokazWyniki({}, {}, false);
        Label1->setText(kWpisz);
        // Set after pokazWyniki, which resets it. An empty result is an answer too, so "Pokaż"
        // does not search again.
        m_polaWynikow = szukane;
        m_pokazPoSzukaniu = false;
        return;
    }
    if (plan.stan == Kryteria::Plan::Stan::OdWiekszeNizDo) {
        pokazWyniki({}, {}, false);
        Label1->setText(QStringLiteral("Znaleziono: 0 (od jest większe niż do)"));
        m_polaWynikow = szukane;
        m_pokazPoSzukaniu = false;
        return;
    }
    QStringList kolumny;
    for (int i : plan.aktywne)
        kolumny << ComboBoxParametr[i]->currentData(Qt::UserRole + 1).toString();
    // The user's sort stays while its column does; a parameter column that
    // changes or goes takes it back to the statement's order (name, type).
    QHeaderView *naglowek = DBGrid1->horizontalHeader();
    // Done before the second plan is made: a section number left from other columns would sort by
    // the wrong parameter.
    if (naglowek->sortIndicatorSection() >= ModelWynikow::kolumnyStale &&
        kolumny != m_kolumnyParametrow)
        naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    // The server sends the first rows of the order shown, whatever their number.
    if (naglowek->sortIndicatorSection() >= 0)
        plan = Kryteria::zaplanuj(szukane, naglowek->sortIndicatorSection(),
                                  naglowek->sortIndicatorOrder() == Qt::DescendingOrder);
    QList<Wynik> wyniki;
    bool wiecej = false;
    QString blad;
    czekaj();
    // The error shows in the count line and once in the general error display.
    const bool ok = ErrorDisplay::guarded([&] {
        try {
            m_zapytanieWynikow->setStatement(plan.zapytanie.sql, plan.zapytanie.values);
            m_zapytanieWynikow->open();
            wyniki = wynikiZapytania(*m_zapytanieWynikow, int(plan.aktywne.size()),
                                     Statements::findShown);
            // More rows than can be shown means a capped result: with a limit of 500, a row count
            // of 501 sets the flag and 500 does not.
            wiecej = m_zapytanieWynikow->rowCount() > Statements::findShown;
            m_zapytanieWynikow->close();
        } catch (const KorvaloError &e) {
            // The text is kept for the label and the query closed before the rethrow lets guarded
            // report it; other exceptions leave blad empty and show "nieznany".
            blad = e.text();
            m_zapytanieWynikow->close();
            throw;
        }
    });
    if (!ok) {
        // Leaves m_polaWynikow reset, so "Pokaż" tries the search again after a failure.
        pokazWyniki({}, {}, false);
        Label1->setText(QStringLiteral("Błąd wyszukiwania: ") +
                        (blad.isEmpty() ? QStringLiteral("nieznany") : blad));
        m_pokazPoSzukaniu = false;
        return;
    }
    pokazWyniki(std::move(wyniki), kolumny, wiecej);
    m_polaWynikow = szukane;
    if (std::exchange(m_pokazPoSzukaniu, false))
        pokazWybrany();
}

void TSzukajF::pokazWyniki(QList<Wynik> wyniki, const QStringList &kolumny, bool wiecej)
{
    const int n = int(wyniki.size());
    QHeaderView *naglowek = DBGrid1->horizontalHeader();
    // Compared before m_kolumnyParametrow is overwritten. Szukaj has done this already for a
    // successful search; the calls with empty lists need it here, or the sort would point at a
    // column that is gone.
    if (naglowek->sortIndicatorSection() >= ModelWynikow::kolumnyStale &&
        kolumny != m_kolumnyParametrow)
        naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    m_kolumnyParametrow = kolumny;
    m_wiecej = wiecej;
    m_polaWynikow.reset();
    m_model->ustaw(std::move(wyniki), kolumny);
    // Capped, the rows are the first of the user's order as the server sorts
    // and stay as they came: sorted here, 500 rows of the server's choice would
    // not be the first of the window's own order (numbers in names, Polish
    // letters). All rows here, the window sorts them itself.
    m_sortowanie->sort(wiecej ? -1 : naglowek->sortIndicatorSection(),
                       naglowek->sortIndicatorOrder());
    wyszarz(DBGrid1, false);
    Label1->setText(wiecej ? QStringLiteral("Znaleziono ponad %1 — pokazano pierwsze %1; zawęź "
                                            "wyszukiwanie")
                                 .arg(Statements::findShown)
                           : QStringLiteral("Znaleziono: %1").arg(n));
    if (n > 0) {
        // Wide enough for what they hold and for the title with its sort arrow.
        DBGrid1->resizeColumnsToContents();
        for (int c = 0; c < m_model->columnCount(); ++c)
            DBGrid1->setColumnWidth(c, std::min(DBGrid1->columnWidth(c), 320));
        DBGrid1->selectRow(0);
        // The index must come from the proxy the view uses, not from m_model; row 0 is the first
        // row shown, so "Pokaż" has a machine to open at once.
        DBGrid1->setCurrentIndex(m_sortowanie->index(0, 0));
    }
}

void TSzukajF::BitBtn1Click()
{
    // Rows of an earlier text are never shown: the pending search runs now.
    if (m_polaWynikow != pola()) {
        // Set before Szukaj, which opens the machine when the rows arrive. If the connection is
        // busy, the flag waits with the timer, and an edit meanwhile clears it.
        m_pokazPoSzukaniu = true;
        Szukaj();
        return;
    }
    pokazWybrany();
}

void TSzukajF::pokazWybrany()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The view's row is a proxy row: after sorting, the first row shown may be row 7 of the model.
    const int wiersz = m_sortowanie->mapToSource(i).row();
    const Wynik w = m_model->wynik(wiersz);
    bool jest = true;
    // Ends here both when an error has already been reported and when the machine was shown; just
    // a call that succeeded with jest false means it is gone.
    if (!ErrorDisplay::guarded(
            [&] { jest = m_nawigacja->pokazMaszyne(w.grupaId, w.firmaId, w.maszynaId); }) ||
        jest)
        return;
    MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już w katalogu"));
    m_model->usun(wiersz);
    // A capped count line names the limit, not the number of rows held, so it stays as it is.
    if (!m_wiecej)
        Label1->setText(QStringLiteral("Znaleziono: %1").arg(m_model->rowCount()));
}
