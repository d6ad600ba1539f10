/*
 * Filters the source down to the column titled m_pole and answers Qt::UserRole from the one titled
 * m_klucz. Both are found by kolumnaZrodla(), which uses the source model unchecked, so its
 * callers test for one first.
 */
#include "base/kolumnalisty.h"

KolumnaListy::KolumnaListy(const QString &pole, const QString &klucz, QObject *parent)
    : QSortFilterProxyModel(parent), m_pole(pole), m_klucz(klucz)
{
}

QVariant KolumnaListy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::UserRole && index.isValid() && sourceModel()) {
        const int kolumna = kolumnaZrodla(m_klucz);
        if (kolumna < 0)
            return QVariant();
        // Asks the source directly, because the proxy has no index for a column it filters out.
        return sourceModel()->index(mapToSource(index).row(), kolumna).data(Qt::EditRole);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool KolumnaListy::filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent);
    return sourceModel() && sourceColumn == kolumnaZrodla(m_pole);
}

int KolumnaListy::kolumnaZrodla(const QString &nazwa) const
{
    for (int c = 0; c < sourceModel()->columnCount(); ++c) {
        if (sourceModel()->headerData(c, Qt::Horizontal).toString() == nazwa)
            return c;
    }
    return -1;
}
