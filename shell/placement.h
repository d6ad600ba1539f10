#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left corner that centres a window of `size` over `over`, each coordinate
// worked out in floating point and rounded half to even.
QPoint wysrodkowanie(const QRect &over, const QSize &size);

// Moves `window` so that it stands centred over `over`'s frame.
void wysrodkujNad(QWidget *window, const QWidget *over);
