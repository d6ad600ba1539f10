#include "windows/compare/ramkakolumny.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>

void RamkaKolumny::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem o(option);
    // No selection, hover or focus colour covers a tint (a cell is never
    // chosen alone: the frame shows the chosen column).
    o.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    // Some styles have filled a chosen row's panel with that colour already,
    // which a tint would hide and a plain cell show: the cell starts plain.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    QStyledItemDelegate::paint(painter, o, index);

    const auto *widok = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!widok || !widok->selectionModel() ||
        !widok->selectionModel()->isColumnSelected(index.column(), index.parent()))
        return;
    const QRect r = option.rect;
    const QColor kolor = option.palette.color(QPalette::Active, QPalette::Highlight);
    painter->save();
    painter->fillRect(QRect(r.left(), r.top(), grubosc, r.height()), kolor);
    painter->fillRect(QRect(r.right() - grubosc + 1, r.top(), grubosc, r.height()), kolor);
    if (index.row() == 0)
        painter->fillRect(QRect(r.left(), r.top(), r.width(), grubosc), kolor);
    if (index.row() == index.model()->rowCount(index.parent()) - 1)
        painter->fillRect(QRect(r.left(), r.bottom() - grubosc + 1, r.width(), grubosc), kolor);
    painter->restore();
}
