#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

// Text form of a database value as the card, the grids, print and export show
// it: NULL is empty text (never "0"), numbers use the locale's decimal
// separator and no group separator.
QString tekstLiczby(double v, const QLocale &locale = QLocale());
QString tekstWartosci(const QVariant &v, const QLocale &locale = QLocale());
// A parameter as lists and tables title it: "zapotrz.mocy [kW]", the name alone without a unit.
QString tytulParametru(const QString &nazwa, const QString &jednostka);
// A range as every window, print and export shows it: "0,5–0,7"; one bound,
// or two equal ones, is that number; empty for none.
QString tekstZakresu(const QVariant &od, const QVariant &doo, const QLocale &locale = QLocale());
// A date as every window, print and export shows it: "02.01.2024".
QString tekstDaty(const QDate &d);
