#pragma once

#include "compare/tabelaporownania.h"

class QPagedPaintDevice;

// The comparison as on screen, onto any paged device: a column per machine
// with its thumbnail, name, type and manufacturer, the rows shown (only those
// that differ when asked), differing titles bold, lowest and highest tinted.
// Returns the page count.
int malujPorownanie(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                    const QString &stopka, const QLocale &locale);

QByteArray pdfPorownania(const TabelaPorownania &t, bool tylkoRoznice, const QString &stopka,
                         const QLocale &locale);
