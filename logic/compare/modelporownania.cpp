/*
 * Serves a comparison table to Qt views, with machines as columns and a filtered selection of the
 * table's rows. ustaw stores the table, the thumbnails and m_wiersze, the list of row indexes to
 * show; data and headerData translate a view row through that list before they touch m_tabela. The
 * reference column is separate state that ustawOdniesienie sets and that decides which cells carry
 * a difference. Both setters reset the model, so views drop their indexes and read everything
 * again.
 */
#include "logic/compare/modelporownania.h"

#include "logic/compare/opisy.h"
#include "logic/export/strona.h"

#include <QFont>

void ModelPorownania::ustaw(const TabelaPorownania &t, const QList<QPixmap> &miniatury,
                            bool tylkoRoznice)
{
    beginResetModel();
    m_tabela = t;
    m_miniatury = miniatury;
    // These are indexes into m_tabela.wiersze, so they must be replaced together with the table,
    // inside the same reset.
    m_wiersze = widoczneWiersze(t, tylkoRoznice);
    // The reference is kept by column number. With column 2 as reference, a new table of two
    // machines clears it, while one of three keeps it.
    if (m_odniesienie >= m_tabela.maszyny.size())
        m_odniesienie = -1;
    endResetModel();
}

void ModelPorownania::ustawOdniesienie(int kolumna)
{
    beginResetModel();
    // Any column outside the table, negative ones included, becomes -1.
    m_odniesienie = kolumna >= 0 && kolumna < m_tabela.maszyny.size() ? kolumna : -1;
    endResetModel();
}

int ModelPorownania::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_wiersze.size());
}

int ModelPorownania::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tabela.maszyny.size());
}

QVariant ModelPorownania::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_wiersze.size())
        return {};
    const WierszPorownania &w = m_tabela.wiersze[m_wiersze[index.row()]];
    if (index.column() >= w.komorki.size())
        return {};
    const KomorkaPorownania &k = w.komorki[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // The reference must have a cell in this row and does not get compared with itself. A
        // plain 50 against a reference of 40 gains "+10 (+25 %)" after its value.
        if (m_odniesienie >= 0 && m_odniesienie < w.komorki.size() &&
            index.column() != m_odniesienie)
            return OpisyPorownania::tekstZRoznica(
                tekstKomorki(k, QLocale()),
                OpisyPorownania::roznicaKomorek(k, w.komorki[m_odniesienie], QLocale()));
        return tekstKomorki(k, QLocale());
    case Qt::TextAlignmentRole:
        // Numbers line up on the right, as in the find window.
        if (k.rodzaj == KomorkaPorownania::Rodzaj::Liczba ||
            k.rodzaj == KomorkaPorownania::Rodzaj::Zakres)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // The lowest mark is tested first, here and for the tooltip, so that tint and words agree
        // if both marks are set.
        if (k.najnizsza)
            return kolorNajnizszej();
        if (k.najwyzsza)
            return kolorNajwyzszej();
        return {};
    case Qt::ForegroundRole:
        // Tinted cells keep dark text whatever the colour scheme.
        if (k.najnizsza || k.najwyzsza)
            return QColor(Qt::black);
        return {};
    case Qt::ToolTipRole:
    // The same words go to assistive technology, since a tint alone says nothing to a screen
    // reader.
    case Qt::AccessibleDescriptionRole:
        if (k.najnizsza)
            return QStringLiteral("Najniższa wartość");
        if (k.najwyzsza)
            return QStringLiteral("Najwyższa wartość");
        return {};
    default:
        return {};
    }
}

QVariant ModelPorownania::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= m_wiersze.size())
            return {};
        const WierszPorownania &w = m_tabela.wiersze[m_wiersze[section]];
        if (role == Qt::DisplayRole)
            return w.tytul;
        // Regular as well as bold said outright: left to the header, a
        // style's own header font may be bold for every row.
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(w.rozne);
            return f;
        }
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && w.rozne)
            return QStringLiteral("Wartości się różnią");
        return {};
    }
    if (section < 0 || section >= m_tabela.maszyny.size())
        return {};
    const DaneMaszyny &m = m_tabela.maszyny[section];
    if (role == Qt::DisplayRole) {
        QString tytul =
            m.nazwa + QStringLiteral("\n") + m.typ + QStringLiteral("\n") + m.klucz.producent;
        // Read from the catalogue on disk: said until the column is read again.
        if (m.stanDysku.isValid())
            tytul += u'\n' + tekstDysku(m.stanDysku);
        return section == m_odniesienie ? tytul + QStringLiteral("\n(odniesienie)") : tytul;
    }
    // The thumbnail list may be shorter than the table or hold null pictures; such a column
    // answers with an empty value.
    if (role == RolaMiniatury && section < m_miniatury.size() && !m_miniatury[section].isNull())
        return m_miniatury[section];
    return {};
}
