/*
 * Drives the chain of choices from group to firm to machine to the card. The current row of one
 * query gives the key for the next request, so a row must be set before its handler is called. A
 * choice higher up closes what lies below it and empties the card. User clicks, przywroc and
 * pokazMaszyne all go through the same three handlers; the last two set the combo boxes and rows
 * themselves, because a combo box does not emit activated when its index is set from code.
 */
#include "windows/main/przegladanie.h"

#include "base/kolumnalisty.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "windows/common/errordisplay.h"
#include "windows/common/kolumnysiatki.h"
#include "windows/main/karta.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>

#include <functional>

namespace
{
// Runs its action when Enter is pressed in the watched control.
class KlawiszEnter : public QObject
{
public:
    KlawiszEnter(QObject *parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    // Returning true keeps the key from the control, so the table does not handle Enter as well.
    // Both the main and the keypad Enter count.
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

Przegladanie::Przegladanie(Katalog *katalog, QObject *parent) : QObject(parent), m_katalog(katalog)
{
    setObjectName(QStringLiteral("Przegladanie"));
    UniQuery1 = new Zapytanie(katalog, this);
    // The group list depends on no choice, so its request is set once here. The handlers set those
    // of the firms and machines.
    UniQuery1->setRequest(Prosba::grupy());
    UniQuery2 = new Zapytanie(katalog, this);
    UniQuery3 = new Zapytanie(katalog, this);
    UniQuery7 = new Zapytanie(katalog, this);
    // Named, so that other windows' tests find them as they find the controls.
    for (auto [q, nazwa] : {std::pair{UniQuery1, "UniQuery1"}, std::pair{UniQuery2, "UniQuery2"},
                            std::pair{UniQuery3, "UniQuery3"}, std::pair{UniQuery7, "UniQuery7"}})
        q->setObjectName(QLatin1String(nazwa));
}

void Przegladanie::powiaz(const Kontrolki &k)
{
    m_k = k;
    m_k.maszyny->setModel(UniQuery3->model());
    connect(m_k.grupy, &QComboBox::activated, this, [this](int index) {
        UniQuery1->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox1Click(); });
    });
    connect(m_k.firmy, &QComboBox::activated, this, [this](int index) {
        UniQuery2->setRow(index);
        ErrorDisplay::guarded([this] { DBLookupComboBox2Click(); });
    });
    auto klikniecie = [this](const QModelIndex &index) {
        UniQuery3->setRow(index.row());
        // The signal goes out only when the guarded call reports success, so listeners are not
        // told of a machine whose loading failed.
        if (ErrorDisplay::guarded([this] { DBGrid1CellClick(); }))
            emit maszynaPokazana();
    };
    connect(m_k.maszyny, &QTableView::clicked, this, klikniecie);
    // Arrow keys move in the list without touching the card; Enter shows the
    // current row's machine, as a click on it does.
    QTableView *lista = m_k.maszyny;
    lista->installEventFilter(new KlawiszEnter(lista, [lista, klikniecie] {
        if (lista->currentIndex().isValid())
            klikniecie(lista->currentIndex());
    }));
}

void Przegladanie::ustawKolumnyListy()
{
    const CatalogueModel *rec = UniQuery3->model();
    ustawKolumne(m_k.maszyny, rec, Pola::id, 20);
    // The id stays in the model although its column is hidden: rowWith and kluczWiersza look
    // machines up by it.
    ukryjKolumne(m_k.maszyny, rec, Pola::id);
    ustawKolumne(m_k.maszyny, rec, Pola::nazwa, 150);
    ustawKolumne(m_k.maszyny, rec, Pola::typ, 70);
}

void Przegladanie::DBLookupComboBox1Click()
{
    UniQuery2->close();
    const QString grupa = UniQuery1->asText(Pola::id);
    UniQuery2->setRequest(Prosba::firmy(grupa));
    // Shown field "nazwa", key field "id" (the list's data source), source UniQuery2.
    m_k.listaFirm->setSourceModel(UniQuery2->model());
    UniQuery2->open();
    // Done after the query opens, since a combo box can select its first entry by itself when rows
    // arrive. No firm may look chosen before the user picks one.
    m_k.firmy->setCurrentIndex(-1);
    UniQuery3->close();
    m_maszyna.clear();
    m_k.karta->oproznij();
    m_k.maszyny->setEnabled(false);
}

void Przegladanie::DBLookupComboBox2Click()
{
    // Without a firm id there is nothing to ask for, and the machine list and the card stay as
    // they are.
    const QString firma = UniQuery2->asText(Pola::id);
    if (firma.isEmpty())
        return;
    UniQuery3->close();
    const QString grupa = UniQuery1->asText(Pola::id);
    UniQuery3->setRequest(Prosba::maszyny(grupa, firma));
    m_k.maszyny->setModel(UniQuery3->model());
    UniQuery3->open();
    m_maszyna.clear();
    m_k.karta->oproznij();
    m_k.maszyny->setEnabled(true);
    ustawKolumnyListy();
}

KluczMaszyny Przegladanie::kluczWiersza(int wiersz) const
{
    KluczMaszyny k;
    // An empty id means the row holds no machine, and the key goes back without the group and firm
    // filled in.
    k.maszynaId = UniQuery3->model()->text(wiersz, Pola::id);
    if (k.maszynaId.isEmpty())
        return k;
    k.nazwa = UniQuery3->model()->text(wiersz, Pola::nazwa);
    k.typ = UniQuery3->model()->text(wiersz, Pola::typ);
    // The list holds the machines of the chosen group and firm.
    k.grupaId = UniQuery1->asText(Pola::id);
    k.grupa = UniQuery1->asText(Pola::nazwa);
    k.firmaId = UniQuery2->asText(Pola::id);
    k.producent = UniQuery2->asText(Pola::nazwa);
    return k;
}

void Przegladanie::DBGrid1CellClick()
{
    // Without a row there is no machine id and no request to make.
    if (!UniQuery3->isActive() || UniQuery3->eof())
        return;
    const KluczMaszyny klucz = kluczWiersza(UniQuery3->row());
    // Noted first: a source changing under the request takes this machine along.
    m_maszyna = klucz.maszynaId;
    // If loading throws, the note goes back to the machine the card holds. For example, asking for
    // 42 sets m_maszyna to 42, and a failure with 17 still on the card makes it 17 again.
    try {
        m_k.karta->wczytaj(klucz);
    } catch (...) {
        m_maszyna = m_k.karta->klucz().maszynaId;
        throw;
    }
}

// The combo box is asked as well as the query, because a query can have a current row while
// nothing is chosen. Group 5 without a firm gives "5" and two empty ids.
Przegladanie::Miejsce Przegladanie::miejsce() const
{
    Miejsce m;
    if (m_k.grupy->currentIndex() < 0 || !UniQuery1->isActive())
        return m;
    m.grupaId = UniQuery1->asText(Pola::id);
    if (m_k.firmy->currentIndex() < 0 || !UniQuery2->isActive())
        return m;
    m.firmaId = UniQuery2->asText(Pola::id);
    if (UniQuery3->isActive())
        m.maszynaId = m_maszyna;
    return m;
}

// Empties everything below the group list, then repeats the choices from the top. When one is not
// found, those above it stay chosen and the returned text names the missing one.
QString Przegladanie::przywroc(const Miejsce &m, const QString &gdzie)
{
    UniQuery2->close();
    UniQuery3->close();
    m_maszyna.clear();
    m_k.karta->oproznij();
    m_k.maszyny->setEnabled(false);
    if (!UniQuery1->isActive())
        UniQuery1->open();
    m_k.grupy->setCurrentIndex(-1);
    if (m.grupaId.isEmpty())
        return {};
    const int grupa = UniQuery1->model()->rowWith(Pola::id, m.grupaId);
    if (grupa < 0)
        return QStringLiteral("Wybranej grupy maszyn nie ma ") + gdzie;
    m_k.grupy->setCurrentIndex(grupa);
    UniQuery1->setRow(grupa);
    DBLookupComboBox1Click();
    if (m.firmaId.isEmpty())
        return {};
    const int firma = UniQuery2->model()->rowWith(Pola::id, m.firmaId);
    if (firma < 0)
        return QStringLiteral("Wybranego producenta nie ma w tej grupie ") + gdzie;
    m_k.firmy->setCurrentIndex(firma);
    UniQuery2->setRow(firma);
    DBLookupComboBox2Click();
    if (m.maszynaId.isEmpty())
        return {};
    const int maszyna = UniQuery3->model()->rowWith(Pola::id, m.maszynaId);
    if (maszyna < 0)
        return QStringLiteral("Wybranej maszyny nie ma ") + gdzie;
    const int nazwa = UniQuery3->model()->column(Pola::nazwa);
    // Without a name column, column() gives a negative number and qMax turns it into column 0. The
    // current index matters later too: the Enter key acts only when it is valid.
    m_k.maszyny->setCurrentIndex(UniQuery3->model()->index(maszyna, qMax(nazwa, 0)));
    m_k.maszyny->selectRow(maszyna);
    // DBGrid1CellClick reads the row from the query, not from the table, so selecting the row in
    // the table alone would not be enough.
    UniQuery3->setRow(maszyna);
    DBGrid1CellClick();
    return {};
}

bool Przegladanie::pokazMaszyne(const QString &grupaId, const QString &firmaId,
                                const QString &maszynaId)
{
    int grupa = UniQuery1->model()->rowWith(Pola::id, grupaId);
    const bool wybrana = m_k.grupy->currentIndex() >= 0;
    // The group is remembered by id because a fresh reading can move it: one in row 2 may be in
    // row 3 afterwards.
    const QString dotad = wybrana ? UniQuery1->asText(Pola::id) : QString();
    bool odczytana = false;
    // Not shown after all: the user's own choice stays as it was.
    auto zostaw = [&] {
        // Only a second reading of the group list disturbs the choice, so without one there is
        // nothing to put back. If the old group is gone, the box is left with no choice.
        if (odczytana) {
            const int r = wybrana ? UniQuery1->model()->rowWith(Pola::id, dotad) : -1;
            m_k.grupy->setCurrentIndex(r);
            if (r >= 0)
                UniQuery1->setRow(r);
        }
        return false;
    };
    if (grupa < 0) {
        // A group made since the list was read: read the list (S1) again, once.
        UniQuery1->open();
        odczytana = true;
        grupa = UniQuery1->model()->rowWith(Pola::id, grupaId);
        if (grupa < 0)
            return zostaw();
    }
    // Asked first: while the answer is no, the lists, their current rows and
    // the card stay as the user left them.
    if (!m_katalog->naLiscie(grupaId, firmaId, maszynaId))
        return zostaw();
    m_k.grupy->setCurrentIndex(grupa);
    UniQuery1->setRow(grupa);
    DBLookupComboBox1Click();

    const int firma = UniQuery2->model()->rowWith(Pola::id, firmaId);
    if (firma < 0)
        return false;
    m_k.firmy->setCurrentIndex(firma);
    UniQuery2->setRow(firma);
    DBLookupComboBox2Click();

    const int maszyna = UniQuery3->model()->rowWith(Pola::id, maszynaId);
    if (maszyna < 0)
        return false;
    const int nazwa = UniQuery3->model()->column(Pola::nazwa);
    m_k.maszyny->setCurrentIndex(UniQuery3->model()->index(maszyna, qMax(nazwa, 0)));
    m_k.maszyny->selectRow(maszyna);
    UniQuery3->setRow(maszyna);
    DBGrid1CellClick();
    // Comes after the card has loaded; an exception from the handler skips it and goes to the
    // caller.
    emit maszynaPokazana();
    return true;
}
