#pragma once

#include "catalogue/tabela.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

// A query result as views see it: the whole result of one statement, fetched
// before it is shown; the display text of every cell is tekstWartosci() of its
// value, NULL included. Fields are found by name through column().
class CatalogueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    // Columns are titled by their field names; rows carry an indicator, not a number.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The column of a field, -1 when the result has none.
    int column(const QString &name) const;
    // The shown text of a row's field; empty when either is missing.
    QString text(int row, const QString &name) const;
    // The first row whose field shows this text, -1 when none does.
    int rowWith(const QString &name, const QString &text) const;
    // The value as the server sent it (NULL as a null value of the field's type).
    QVariant raw(int row, int column) const;

    const Tabela &table() const { return m_table; }
    void setTable(Tabela table);
    void clear();

private:
    Tabela m_table;
};
