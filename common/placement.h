#pragma once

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
// it where it fits, else left of it, else against the screen's right edge;
// its top level with main's, kept on the screen.
QPoint obok(const QRect &main, const QSize &size, const QRect &screen);

// Moves `window` beside `main`'s frame, on main's screen.
void postawObok(QWidget *window, const QWidget *main);
