#include "windows/common/placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace
{
// A window not shown yet takes the size its layout will give it when it is:
// text larger than designed (a larger system font, a higher DPI) widens it
// only then, after it was placed by its smaller size.
void rozmiarUkladu(QWidget *okno)
{
    if (okno->isVisible())
        return;
    if (QLayout *l = okno->layout())
        l->activate();
}
} // namespace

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
    rozmiarUkladu(window);
    window->move(wysrodkowanie(over->frameGeometry(), rozmiarZRamka(window, over)));
    naEkranie(window, over);
}

QPoint obok(const QRect &main, const QSize &size, const QRect &screen)
{
    const auto wEkran = [&screen, &size](int left, int top) {
        return QPoint(std::max(screen.left(), std::min(left, screen.right() + 1 - size.width())),
                      std::max(screen.top(), std::min(top, screen.bottom() + 1 - size.height())));
    };
    if (main.right() + size.width() <= screen.right())
        return wEkran(main.right() + 1, main.top());
    if (main.left() - size.width() >= screen.left())
        return wEkran(main.left() - size.width(), main.top());
    // Under the card, which is the main window's right part; where the screen
    // is too low, as low as it goes, so the card's top stays in sight.
    return wEkran(main.right() + 1 - size.width(), main.bottom() + 1);
}

void postawObok(QWidget *window, const QWidget *main)
{
    rozmiarUkladu(window);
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
    rozmiarUkladu(okno);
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
        okno->setMinimumSize(okno->minimumSize().boundedTo(klient));
        okno->resize(klient);
    }
    okno->move(cel.topLeft());
}
