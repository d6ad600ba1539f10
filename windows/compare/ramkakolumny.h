#pragma once

#include <QStyledItemDelegate>

// Cells of the comparison: the chosen machine's column is drawn as a frame,
// never as the selection colour, so the row tints stay visible under it.
class RamkaKolumny : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    static constexpr int grubosc = 2;
};
