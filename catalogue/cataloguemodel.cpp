/*
 * Holds one fetched result table and answers Qt's views and named lookups from it. Views go
 * through data(), which turns the value from raw() into text; callers that know a field name go
 * through column() first. That table is the only state, replaced whole by setTable() or clear(),
 * so a row or column number found earlier means nothing after either call.
 */
#include "catalogue/cataloguemodel.h"

#include "catalogue/wartosci.h"

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.names.size());
}

QVariant CatalogueModel::raw(int row, int column) const
{
    if (row < 0 || row >= m_table.rows.size() || column < 0 || column >= m_table.names.size())
        return QVariant();
    return m_table.rows[row][column];
}

QVariant CatalogueModel::data(const QModelIndex &item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return tekstWartosci(raw(item.row(), item.column()));
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_table.names.size())
        return m_table.names[section];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

int CatalogueModel::column(const QString &name) const
{
    // The match is exact and case-sensitive: "ID" does not find "id".
    return int(m_table.names.indexOf(name));
}

QString CatalogueModel::text(int row, const QString &name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rowCount())
        return QString();
    return tekstWartosci(raw(row, c));
}

int CatalogueModel::rowWith(const QString &name, const QString &text) const
{
    const int c = column(name);
    if (c < 0)
        return -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (tekstWartosci(raw(r, c)) == text)
            return r;
    }
    return -1;
}

void CatalogueModel::setTable(Tabela table)
{
    // Views drop their indexes and selection on a reset, so the swap must stay between the begin
    // and end calls.
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void CatalogueModel::clear()
{
    beginResetModel();
    m_table = Tabela();
    endResetModel();
}
