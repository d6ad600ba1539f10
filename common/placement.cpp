#include "common/placement.h"

#include <QWidget>
#include <cmath>

QPoint wysrodkowanie(const QRect &over, const QSize &size)
{
    const double left = over.left() + over.width() / 2.0 - size.width() / 2.0;
    const double top = over.top() + over.height() / 2.0 - size.height() / 2.0;
    return QPoint(int(std::nearbyint(left)), int(std::nearbyint(top)));
}

QSize rozmiarZRamka(const QWidget *window, const QWidget *like)
{
    QSize outer = window->frameGeometry().size();
    if (outer == window->size())
        outer += like->frameGeometry().size() - like->size();
    return outer;
}

void wysrodkujNad(QWidget *window, const QWidget *over)
{
    window->move(wysrodkowanie(over->frameGeometry(), rozmiarZRamka(window, over)));
}
