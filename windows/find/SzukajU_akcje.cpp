// The find window's actions beside "Pokaż": the keyboard way through the
// window, Ctrl+D and the result's context menu into the comparison, the
// results as CSV, and the manufacturer list.
#include "windows/find/SzukajU.h"

#include "logic/export/csv.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"
#include "logic/find/wyniki.h"
#include "windows/common/errordisplay.h"
#include "windows/export/dialogi.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

void TSzukajF::budujAkcje()
{
    // Tab goes from the results to "Pokaż", not from cell to cell.
    DBGrid1->setTabKeyNavigation(false);
    // Each call places its second widget right after its first, so the pairs must run in this
    // order. All these widgets must already exist when this function is called.
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    QWidget *poprzedni = ComboBox2;
    // With three conditions the chain runs ComboBox2, then parameter, "od" and "do" of row 0, the
    // same for rows 1 and 2, and leaves EditDo[2] for the price.
    for (int i = 0; i < warunki; ++i) {
        setTabOrder(poprzedni, ComboBoxParametr[i]);
        setTabOrder(ComboBoxParametr[i], EditOd[i]);
        setTabOrder(EditOd[i], EditDo[i]);
        poprzedni = EditDo[i];
    }
    setTabOrder(poprzedni, EditCenaOd);
    setTabOrder(EditCenaOd, EditCenaDo);
    setTabOrder(EditCenaDo, DBGrid1);
    setTabOrder(DBGrid1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn2);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    DodajDoPorownania1 = new QAction(QStringLiteral("Dodaj do porównania"), this);
    DodajDoPorownania1->setObjectName(QStringLiteral("DodajDoPorownania1"));
    DodajDoPorownania1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // The shortcut works only once the action belongs to a widget; added to the window, it answers
    // from whichever field has the focus.
    addAction(DodajDoPorownania1);
    connect(DodajDoPorownania1, &QAction::triggered, this, &TSzukajF::dodajDoPorownania);

    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { ErrorDisplay::guarded([this] { BitBtn3Click(); }); });

    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is in the coordinates of the table's viewport, which indexAt expects too, so
    // the same viewport maps it to the screen. A click below the last row gives an invalid index
    // and no menu.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex i = DBGrid1->indexAt(pos);
        if (i.isValid())
            menuWyniku(i.row())->popup(DBGrid1->viewport()->mapToGlobal(pos));
    });

    m_komunikat = new QTimer(this);
    m_komunikat->setSingleShot(true);
    m_komunikat->setInterval(5000);
    connect(m_komunikat, &QTimer::timeout, Label2, &QLabel::clear);
}

bool TSzukajF::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiekt, zdarzenie);
    const auto *k = static_cast<QKeyEvent *>(zdarzenie);
    // Only a plain Down is taken; with a modifier it stays with the field. The key counts as
    // handled even while the search is pending or when it ends with no rows.
    if (obiekt == Edit1 && k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier) {
        // Into the results of what is typed now, at the chosen row.
        naBiezacychWynikach([this] {
            if (m_sortowanie->rowCount() == 0)
                return;
            // A row that is already current is kept; otherwise the first one is taken, so the
            // arrows have somewhere to start.
            if (!DBGrid1->currentIndex().isValid())
                DBGrid1->setCurrentIndex(m_sortowanie->index(0, 0));
            DBGrid1->setFocus(Qt::TabFocusReason);
        });
        return true;
    }
    // Both Enter keys count, the main one and the keypad's. Returning true keeps the key from the
    // table and from the dialog's default button, which would otherwise act on it too.
    if (obiekt == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TSzukajF::zWybranym(const std::function<void(const Wynik &)> &akcja)
{
    // The action is captured by copy because it may run after this function has returned, when a
    // pending search shows its rows. The current index is read inside for the same reason: rows
    // present now may be replaced by then.
    naBiezacychWynikach([this, akcja] {
        const QModelIndex i = DBGrid1->currentIndex();
        // The view counts rows as sorted, the model as found, so the row is mapped back first.
        // Without a current row the action is not run.
        if (i.isValid())
            akcja(m_model->wynik(m_sortowanie->mapToSource(i).row()));
    });
}

void TSzukajF::pokazKomunikat(const QString &tekst)
{
    Label2->setText(tekst);
    // Starting a running timer begins its 5 seconds anew: a message at 0 s followed by another at
    // 3 s leaves the second one up until 8 s.
    m_komunikat->start();
}

void TSzukajF::dodajDoPorownania()
{
    if (!m_dodawanie)
        return;
    zWybranym([this](const Wynik &w) {
        // The guard sits inside the action, since a delayed action runs outside any guard its
        // caller had.
        ErrorDisplay::guarded([&] {
            const KluczMaszyny k{w.maszynaId, w.grupaId, w.firmaId, w.grupa,
                                 w.producent, w.nazwa,   w.typ};
            pokazKomunikat(m_dodawanie(k));
        });
    });
}

QMenu *TSzukajF::menuWyniku(int wiersz)
{
    // The menu deletes itself when closed, so a caller must not keep the pointer after that; the
    // table owns it until then. `wiersz` is a row as shown, not a row of the model.
    auto *menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("MenuWyniku"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu acts on the row under the pointer: it becomes the chosen one.
    DBGrid1->setCurrentIndex(m_sortowanie->index(wiersz, 0));
    QAction *pokaz = menu->addAction(QStringLiteral("Pokaż"));
    pokaz->setObjectName(QStringLiteral("PokazWynik"));
    QAction *dodaj = menu->addAction(QStringLiteral("Dodaj do porównania"));
    dodaj->setObjectName(QStringLiteral("DodajWynik"));
    dodaj->setShortcut(DodajDoPorownania1->shortcut());
    menu->setDefaultAction(pokaz);
    connect(pokaz, &QAction::triggered, this, [this] { BitBtn1Click(); });
    connect(dodaj, &QAction::triggered, this, &TSzukajF::dodajDoPorownania);
    return menu;
}

QList<Wynik> TSzukajF::wynikiJakPokazane() const
{
    QList<Wynik> lista;
    // Walking the sorted rows gives the order on screen: if model rows 0, 1, 2 are shown as 2, 0,
    // 1, the list comes out as 2, 0, 1.
    for (int r = 0; r < m_sortowanie->rowCount(); ++r)
        lista << m_model->wynik(m_sortowanie->mapToSource(m_sortowanie->index(r, 0)).row());
    return lista;
}

void TSzukajF::zapiszCsv(const QString &sciezka) const
{
    QList<WierszCsv> wiersze = wierszeWynikow(wynikiJakPokazane(), m_kolumnyParametrow, QLocale());
    // Found in the catalogue on disk: the file says so under its rows, as a page's footer would.
    if (m_stanPokazanych.isValid())
        wiersze << WierszCsv{PoleCsv{tekstDysku(m_stanPokazanych)}};
    zapiszAtomowo(sciezka, tekstCsv(wiersze));
}

void TSzukajF::BitBtn3Click()
{
    // The file is asked for only once the rows match the fields, and not at all when there are
    // none. An empty path from the dialog writes nothing.
    naBiezacychWynikach([this] {
        if (m_model->rowCount() == 0)
            return;
        ErrorDisplay::guarded([this] {
            const QString sciezka = DialogiZapisu::zapytajOPlik(
                this, QStringLiteral("Zapisz wyniki wyszukiwania jako CSV"),
                QStringLiteral("Wyniki wyszukiwania.csv"), QStringLiteral("CSV (*.csv)"));
            if (!sciezka.isEmpty())
                zapiszCsv(sciezka);
        });
    });
}

void TSzukajF::wypelnijProducentow()
{
    const QString grupa = ComboBox1->currentData().toString();
    if (grupa == m_grupaProducentow)
        return;
    // Taken as read only when the list comes: a failure asks again next time.
    m_grupaProducentow = QStringLiteral("-");
    // Remembered before clear() drops it, so that ustawProducentow can choose it again by its id.
    m_wybranyProducent = ComboBox2->currentData().toString();
    const QSignalBlocker cisza(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("Wszyscy producenci"), QString());
    if (!m_zrodlo)
        return;
    if (const std::optional<QList<Pozycja>> lista = m_zrodlo->producenci(grupa))
        ustawProducentow(grupa, *lista);
}

void TSzukajF::ustawProducentow(const QString &grupaId, const QList<Pozycja> &producenci)
{
    // Marks the group as read, so wypelnijProducentow returns early until the group changes. The
    // entries are appended, so the box should hold only "Wszyscy producenci" at this point, which
    // is also index 0, the fallback below.
    m_grupaProducentow = grupaId;
    const QSignalBlocker cisza(ComboBox2);
    for (const Pozycja &p : producenci)
        ComboBox2->addItem(p.nazwa, p.id);
    // A manufacturer the new group lacks falls back to every manufacturer.
    const int i = ComboBox2->findData(m_wybranyProducent);
    ComboBox2->setCurrentIndex(i < 0 ? 0 : i);
}
