/*
 * Works out where windows stand and moves them there. wysrodkowanie, obok, wEkranie and
 * miejsceOkna reckon with rectangles alone, while wysrodkujNad and postawObok feed them the frames
 * of live windows. Both then pass the window to naEkranie, which has the last word on place and
 * size.
 */
#include "windows/common/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

QPoint wysrodkowanie(const QRect &over, const QSize &size)
{
    const double left = over.left() + over.width() / 2.0 - size.width() / 2.0;
    const double top = over.top() + over.height() / 2.0 - size.height() / 2.0;
    // Over a width of 101 at 0, a window 50 wide gets 25.5 and lands at 26; over 99 it gets 24.5
    // and lands at 24.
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
    naEkranie(window, over);
}

QPoint obok(const QRect &main, const QSize &size, const QRect &screen)
{
    // right() is the last pixel inside the rectangle, hence the added 1: beside a main window
    // covering 0 to 799 the other starts at 800.
    int left = main.right() + 1;
    if (left + size.width() - 1 > screen.right()) {
        left = main.left() - size.width();
        if (left < screen.left())
            left = screen.right() + 1 - size.width();
    }
    // A window wider than the screen would start left of it; its left edge wins.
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
    naEkranie(window, main);
}

QRect wEkranie(const QRect &ramka, const QRect &ekran)
{
    if (ekran.isEmpty())
        return ramka;
    // Once shrunk to the screen, the rectangle can be pushed in from one side without leaving by
    // the other. At 1800 with width 400 on a screen ending at 1919, it moves to 1520.
    QRect r(ramka.topLeft(), ramka.size().boundedTo(ekran.size()));
    if (r.right() > ekran.right())
        r.moveRight(ekran.right());
    if (r.bottom() > ekran.bottom())
        r.moveBottom(ekran.bottom());
    if (r.left() < ekran.left())
        r.moveLeft(ekran.left());
    if (r.top() < ekran.top())
        r.moveTop(ekran.top());
    return r;
}

QRect miejsceOkna(const QRect &zapamietane, const QRect &projekt, const QList<QRect> &ekrany)
{
    if (!zapamietane.isValid())
        return projekt;
    for (const QRect &e : ekrany) {
        // The centre decides which screen a window belongs to, so one straddling two screens has
        // one owner.
        if (!e.contains(zapamietane.center()))
            continue;
        if (zapamietane.width() > e.width() || zapamietane.height() > e.height())
            return projekt;
        return wEkranie(zapamietane, e);
    }
    return projekt;
}

QRect obszarEkranu(const QWidget *okno, const QWidget *wzor)
{
    const QScreen *s = wzor && wzor->isVisible() ? wzor->screen() : nullptr;
    if (!s && okno)
        s = QGuiApplication::screenAt(okno->frameGeometry().center());
    if (!s && wzor)
        s = wzor->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void naEkranie(QWidget *okno, const QWidget *wzor)
{
    if (!okno)
        return;
    const QRect ekran = obszarEkranu(okno, wzor);
    const QSize ramka = rozmiarZRamka(okno, wzor ? wzor : okno);
    const QRect teraz(okno->pos(), ramka);
    const QRect cel = wEkranie(teraz, ekran);
    if (cel == teraz)
        return;
    if (cel.size() != ramka) {
        // A window never asks for more than the screen has.
        const QSize brzeg = ramka - okno->size();
        const QSize klient = cel.size() - brzeg;
        // The minimum goes down first, as resize would otherwise stop at the old one.
        okno->setMinimumSize(okno->minimumSize().boundedTo(klient));
        okno->resize(klient);
    }
    okno->move(cel.topLeft());
}
