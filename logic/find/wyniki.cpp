/*
 * Reads the rows of an open search query into results, holds them as a table model, orders them
 * and lays them out as CSV rows. wynikiZapytania builds the list, ustaw puts such a list into the
 * model, and SortowanieWynikow compares cells by the model's Qt::UserRole values, not by the texts
 * shown. Position ties values to titles: the nth pair in wartosci belongs to the nth parameter
 * title, both in the model, after the fixed columns, and in the CSV. Row numbers given to the
 * model are its own, so a row of the sorting proxy has to be mapped to the source first.
 */
#include "logic/find/wyniki.h"

#include "catalogue/client/query.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace
{
const int kStale = ModelWynikow::kolumnyStale;
} // namespace

QList<Wynik> wynikiZapytania(Zapytanie &q, int warunki, int limit)
{
    QList<Wynik> lista;
    if (q.isEmpty())
        return lista;
    QSet<QPair<QString, QString>> byly;
    // The limit counts rows kept, not rows read: a repeated machine and firm pair is skipped
    // without using up a place.
    for (q.first(); !q.eof() && lista.size() < limit; q.next()) {
        Wynik w;
        w.maszynaId = q.asText(Pola::id);
        w.firmaId = q.asText(Pola::firma);
        w.grupaId = q.asText(Pola::grupa);
        w.nazwa = q.asText(Pola::nazwa);
        w.typ = q.asText(Pola::typ);
        w.producent = q.asText(Pola::producent);
        w.grupa = q.asText(Pola::grupaNazwa);
        w.cena = q.value(Pola::cena);
        // The query numbers its condition columns from 1, the list from 0: with two conditions,
        // w1_od and w1_do land in wartosci[0], w2_od and w2_do in wartosci[1].
        for (int i = 1; i <= warunki; ++i)
            w.wartosci << qMakePair(q.value(QStringLiteral("w%1_od").arg(i)),
                                    q.value(QStringLiteral("w%1_do").arg(i)));
        // Two live manufacturer links between the same machine and firm: one row, as in the lists.
        if (byly.contains({w.maszynaId, w.firmaId}))
            continue;
        byly.insert({w.maszynaId, w.firmaId});
        lista << w;
    }
    // A machine's manufacturers (adjacent rows) by name.
    QCollator polski{QLocale(QLocale::Polish, QLocale::Poland)};
    // Each pass takes one run of rows with the same machine and sorts only inside it, so the
    // query's order of machines stays. For machines A, A, B the first run is rows 0 to 1, the next
    // starts at row 2.
    for (qsizetype i = 0; i < lista.size();) {
        qsizetype j = i + 1;
        while (j < lista.size() && lista[j].maszynaId == lista[i].maszynaId)
            ++j;
        std::stable_sort(lista.begin() + i, lista.begin() + j, [&](const Wynik &a, const Wynik &b) {
            return polski.compare(a.producent, b.producent) < 0;
        });
        i = j;
    }
    return lista;
}

void ModelWynikow::ustaw(QList<Wynik> wyniki, const QStringList &kolumnyParametrow)
{
    // Rows and parameter columns change together inside one reset, because columnCount depends on
    // m_kolumny as much as rowCount does on m_wyniki.
    beginResetModel();
    m_wyniki = std::move(wyniki);
    m_kolumny = kolumnyParametrow;
    endResetModel();
}

void ModelWynikow::usun(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_wyniki.size())
        return;
    // Qt requires this announcement before the list changes, so that proxies and persistent
    // indexes can follow the removal.
    beginRemoveRows({}, wiersz, wiersz);
    m_wyniki.removeAt(wiersz);
    endRemoveRows();
}

int ModelWynikow::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_wyniki.size());
}

int ModelWynikow::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kStale + int(m_kolumny.size());
}

QVariant ModelWynikow::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_wyniki.size())
        return {};
    const Wynik &w = m_wyniki[index.row()];
    const int c = index.column();
    if (role != Qt::DisplayRole && role != Qt::UserRole) {
        if (role == Qt::TextAlignmentRole && c >= 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // Texts sort as shown; numbers (the sort key under UserRole) as numbers.
    switch (c) {
    case 0:
        return w.nazwa;
    case 1:
        return w.typ;
    case 2:
        return w.producent;
    case 3:
        return w.grupa;
    }
    // A null stays null instead of turning into 0, which is how lessThan recognises an empty cell;
    // everything else becomes a double, the type it tests for.
    auto liczba = [](const QVariant &v) {
        return v.isNull() ? QVariant() : QVariant(v.toDouble());
    };
    if (c == 4)
        return role == Qt::UserRole ? liczba(w.cena) : QVariant(tekstWartosci(w.cena));
    // A range sorts by its lower end alone, so 2 to 6 sorts as 2. A result with fewer pairs than
    // there are columns yields a null pair here, not an access past the end.
    const auto &p = w.wartosci.value(c - kStale);
    return role == Qt::UserRole ? liczba(p.first) : QVariant(tekstZakresu(p.first, p.second));
}

namespace
{
const QStringList &tytulyStale()
{
    // The model's header and the CSV title line share this list. Its length must equal
    // kolumnyStale, since headerData indexes it directly for every section below that number.
    static const QStringList stale{QStringLiteral("nazwa"), QStringLiteral("typ"),
                                   QStringLiteral("producent"), QStringLiteral("grupa"),
                                   QStringLiteral("cena (tys.zł)")};
    return stale;
}
} // namespace

QVariant ModelWynikow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < kStale)
        return tytulyStale()[section];
    return m_kolumny.value(section - kStale);
}

QList<WierszCsv> wierszeWynikow(const QList<Wynik> &wyniki, const QStringList &kolumnyParametrow,
                                const QLocale &locale)
{
    QList<WierszCsv> out;
    WierszCsv tytuly;
    for (const QString &t : tytulyStale() + kolumnyParametrow)
        tytuly << PoleCsv{t};
    out << tytuly;
    for (const Wynik &w : wyniki) {
        // A catalogue may keep prices and values as text: a cell is a number
        // only when its text is one. A range ("2–6") is text.
        const QString cena = tekstWartosci(w.cena, locale);
        WierszCsv linia{PoleCsv{w.nazwa}, PoleCsv{w.typ}, PoleCsv{w.producent}, PoleCsv{w.grupa},
                        PoleCsv{cena, tekstLiczby(cena)}};
        // Counting by titles, not by the result's own pairs, gives every line as many cells as the
        // title line.
        for (int i = 0; i < kolumnyParametrow.size(); ++i) {
            const auto p = w.wartosci.value(i);
            const QString tekst = tekstZakresu(p.first, p.second, locale);
            linia << PoleCsv{tekst, tekstLiczby(tekst)};
        }
        out << linia;
    }
    return out;
}

SortowanieWynikow::SortowanieWynikow(QObject *parent)
    : QSortFilterProxyModel(parent), m_collator(QLocale(QLocale::Polish, QLocale::Poland))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits inside a text compare as numbers, so "C 45" comes before "C 360".
    m_collator.setNumericMode(true);
    setSortRole(Qt::UserRole);
}

// For a descending sort the proxy calls this with the arguments swapped. The test for empty values
// looks at sortOrder() to undo that: descending, an empty value counts as less than 7, which puts
// the 7 first.
bool SortowanieWynikow::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(Qt::UserRole);
    const QVariant b = right.data(Qt::UserRole);
    // Empty values after every value, whichever way the column is sorted.
    if (a.isNull() != b.isNull())
        return (sortOrder() == Qt::AscendingOrder) ? b.isNull() : a.isNull();
    if (a.isNull())
        return left.row() < right.row();
    if (a.typeId() == QMetaType::Double)
        return a.toDouble() < b.toDouble();
    const int c = m_collator.compare(a.toString(), b.toString());
    if (c != 0)
        return c < 0;
    // Texts the collator finds equal, such as those differing only in case, fall back on the
    // source row, so their order is definite.
    return left.row() < right.row();
}
