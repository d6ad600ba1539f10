#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a side view of a machine of the given kind ("ciagnik", "kombajn", ...)
// standing on the bottom edge of `r`. Returns false for an unknown kind.
bool drawSilhouette(QPainter &p, const QString &kind, const QRectF &r, const QColor &body);
