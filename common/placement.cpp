/*
 * Places windows: wysrodkowanie and obok are pure arithmetic on rectangles, while wysrodkujNad and
 * postawObok feed them frame geometry and move the window.
 */
#include "common/placement.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

QPoint wysrodkowanie(const QRect &over, const QSize &size)
{
    // An odd difference gives a half: left 0 with widths 101 and 50 gives 25.5, which rounds to
    // 26.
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

QPoint obok(const QRect &main, const QSize &size, const QRect &screen)
{
    // QRect::right() is left + width - 1: a main window at 0, 100 wide, ends at 99, so the
    // neighbour starts at 100.
    int left = main.right() + 1;
    if (left + size.width() - 1 > screen.right()) {
        left = main.left() - size.width();
        if (left < screen.left())
            left = screen.right() + 1 - size.width();
    }
    // A window wider than the screen keeps its left edge visible.
    left = std::max(left, screen.left());
    const int top =
        std::max(screen.top(), std::min(main.top(), screen.bottom() + 1 - size.height()));
    return {left, top};
}

void postawObok(QWidget *window, const QWidget *main)
{
    const QScreen *s = main->screen();
    const QRect ekran = s ? s->availableGeometry() : main->frameGeometry();
    window->move(obok(main->frameGeometry(), rozmiarZRamka(window, main), ekran));
}
