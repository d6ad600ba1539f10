#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left corner that centres a window of `size` over `over`, each coordinate
// worked out in floating point and rounded half to even.
QPoint wysrodkowanie(const QRect &over, const QSize &size);

// Outer size of `window`. Before its first showing a window has no frame yet,
// so the frame of `like` (a window of the same kind of decoration) stands in.
QSize rozmiarZRamka(const QWidget *window, const QWidget *like);

// Moves `window` so that it stands centred over `over`'s frame.
void wysrodkujNad(QWidget *window, const QWidget *over);

// Top-left corner of a window of `size` beside `main` on `screen`: right of
// it where it fits, else left of it, its top level with main's; else under
// main, their right edges level. Kept on the screen.
QPoint obok(const QRect &main, const QSize &size, const QRect &screen);

// Moves `window` beside `main`'s frame, on main's screen.
void postawObok(QWidget *window, const QWidget *main);

// The outer rectangle `ramka` moved, and where it is larger shrunk, so that
// it lies wholly inside `ekran` (a screen's available area). A window that
// fits stays where it is.
QRect wEkranie(const QRect &ramka, const QRect &ekran);

// Where a window kept at `zapamietane` (frame position and size) opens on
// screens with these available areas: there, moved inside its screen when it
// sticks out; at `projekt` when nothing is kept, its screen is gone or it is
// larger than its screen.
QRect miejsceOkna(const QRect &zapamietane, const QRect &projekt, const QList<QRect> &ekrany);

// The available area of the screen that shows `wzor` (the main window), else
// of the screen under `okno`'s centre, else the primary screen.
QRect obszarEkranu(const QWidget *okno, const QWidget *wzor);

// Moves and, where needed, shrinks the top-level `okno` (its frame counted, as
// that of `wzor` stands in before its first showing) into the available area
// of `wzor`'s screen. Every window goes through here before it is shown.
void naEkranie(QWidget *okno, const QWidget *wzor);
