#pragma once

#include "logic/compare/tabelaporownania.h"

class QPagedPaintDevice;

// The comparison as on screen, onto any paged device: a column per machine
// with its thumbnail, name, type and manufacturer, the rows shown (only those
// that differ when asked), differing titles bold, lowest and highest tinted,
// with the reference machine (-1: none) each other value's difference to it;
// under the table the legend of the tints and which machine is the reference.
// Returns the page count.
int malujPorownanie(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                    const QString &stopka, const QLocale &locale, int odniesienie = -1);

// The most pixels a compared machine's picture is shown with: the print's 24 mm
// high at 300 dpi, on a column at most three times as wide.
QSize najwiekszyObrazekPorownania();

QByteArray pdfPorownania(const TabelaPorownania &t, bool tylkoRoznice, const QString &stopka,
                         const QLocale &locale, int odniesienie = -1);
