/*
 * Draws a narrow vertical header that marks the current row with a small triangle. paintSection
 * lays the triangle over the ordinary section, and currentChanged has the affected rows repainted
 * through odswiezWiersz, so the marker follows the current index without a redraw of the whole
 * header.
 */
#include "shell/wskaznikwiersza.h"

#include <QPainter>
#include <QPolygon>

WskaznikWiersza::WskaznikWiersza(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setFixedWidth(12);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(18);
}

void WskaznikWiersza::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const QModelIndex biezacy = currentIndex();
    if (!biezacy.isValid() || biezacy.row() != logicalIndex)
        return;
    const QPoint c = rect.center();
    // Points right: around a centre of (6, 9) the corners are (4, 5), (4, 13) and (8, 9).
    const QPolygon trojkat(
        {QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() - 2, c.y() + 4), QPoint(c.x() + 2, c.y())});
    painter->save();
    // The style leaves the painter clipped away after drawing the section.
    painter->setClipRect(rect);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPolygon(trojkat);
    painter->restore();
}

void WskaznikWiersza::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QHeaderView::currentChanged(current, previous);
    // The marker leaves one row and comes to another: only these two are drawn again.
    if (previous.row() != current.row()) {
        odswiezWiersz(previous.row());
        odswiezWiersz(current.row());
    }
}

void WskaznikWiersza::odswiezWiersz(int wiersz)
{
    // An invalid index has row -1, as when nothing was current before.
    if (wiersz >= 0 && wiersz < count())
        viewport()->update(0, sectionViewportPosition(wiersz), viewport()->width(),
                           sectionSize(wiersz));
}
