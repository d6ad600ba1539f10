#pragma once

#include "logic/export/csv.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QList>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>

class Zapytanie;

// One found machine as the results table shows it.
struct Wynik {
    QString maszynaId, firmaId, grupaId;
    QString nazwa, typ, producent, grupa;
    QVariant cena; // null when the catalogue has none
    // Per active parameter condition: lowest and highest value (equal for a plain value).
    QList<QPair<QVariant, QVariant>> wartosci;
};

// Rows of an open machine search (Katalog::znajdz), at most `limit`.
QList<Wynik> wynikiZapytania(Zapytanie &q, int warunki, int limit);

// The results as the rows of a CSV file: the column titles, then one line per
// result in the order given, values as the table shows them in `locale`; a
// price or a single value is a number cell, a range and every name text.
QList<WierszCsv> wierszeWynikow(const QList<Wynik> &wyniki, const QStringList &kolumnyParametrow,
                                const QLocale &locale);

// The results table: "nazwa", "typ", "producent", "grupa", "cena (tys.zł)", then
// one column per parameter condition. Qt::UserRole is the value a column sorts by.
class ModelWynikow : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // nazwa, typ, producent, grupa, cena
    static constexpr int kolumnyStale = 5;
    void ustaw(QList<Wynik> wyniki, const QStringList &kolumnyParametrow);
    const Wynik &wynik(int wiersz) const { return m_wyniki[wiersz]; }
    // A result found gone since the search.
    void usun(int wiersz);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Wynik> m_wyniki;
    QStringList m_kolumny;
};

// Numbers as numbers, texts in Polish order, empty values last.
class SortowanieWynikow : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortowanieWynikow(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QCollator m_collator;
};
