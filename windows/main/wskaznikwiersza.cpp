/*
 * Builds the read-only table grid and its two custom parts: a vertical header that marks the
 * current row, and a delegate that shows cut texts in a tooltip. siatkaDanych puts both into a new
 * table and makes that table their parent. The table shares its selection model with the header,
 * so a move of the current cell reaches currentChanged, which asks for a repaint; paintSection
 * then reads the current index to decide where the triangle goes.
 */
#include "windows/main/wskaznikwiersza.h"

#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

#include <QPainter>
#include <QPolygon>

WskaznikWiersza::WskaznikWiersza(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setFixedWidth(12);
    setSectionResizeMode(QHeaderView::Fixed);
    // In a vertical header the section size is the row height, so this sets the height of the
    // grid's rows too.
    setDefaultSectionSize(18);
}

void WskaznikWiersza::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const QModelIndex biezacy = currentIndex();
    if (!biezacy.isValid() || biezacy.row() != logicalIndex)
        return;
    // For a 12 by 18 section at (0, 0) the centre is (5, 8), giving the points (3, 4), (3, 12) and
    // (7, 8): a triangle pointing right, at the row's cells.
    const QPoint c = rect.center();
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
    // An invalid index has row -1, as when there was no current cell before; such a row has no
    // section to redraw.
    if (wiersz >= 0 && wiersz < count())
        viewport()->update(0, sectionViewportPosition(wiersz), viewport()->width(),
                           sectionSize(wiersz));
}

namespace
{
// A cell whose text the column cuts shows it whole in a tooltip.
class PodpowiedzCietej : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // Measured with the cell's own text and font: a text needing 120 pixels in an 80 pixel
        // column gets the tooltip, one needing 80 does not.
        const QSize potrzeba = sizeHint(o, index);
        if (o.text.isEmpty() || potrzeba.width() <= option.rect.width()) {
            QToolTip::hideText();
            return true;
        }
        // Given the cell's rectangle, the tooltip goes away when the mouse leaves that cell.
        QToolTip::showText(event->globalPos(), o.text, view->viewport(), option.rect);
        return true;
    }
};
} // namespace

QTableView *siatkaDanych(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setAccessibleName(accessibleName);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrow keys move inside it.
    g->setTabKeyNavigation(false);
    g->setVerticalHeader(new WskaznikWiersza(g));
    g->verticalHeader()->setVisible(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setSectionsClickable(false);
    g->setWordWrap(false);
    // A view does not take ownership of its delegate; the parent passed here is what deletes it.
    g->setItemDelegate(new PodpowiedzCietej(g));
    return g;
}
