#pragma once

#include "catalogue/danemaszyny.h"
#include "logic/export/csv.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// One cell of the comparison: what a machine has in one row.
struct KomorkaPorownania {
    enum class Rodzaj { Pusta, Tekst, Liczba, Zakres, Data };
    Rodzaj rodzaj = Rodzaj::Pusta;
    QString tekst;
    double od = 0.0;  // the number, or a range's lower bound
    double doo = 0.0; // a range's upper bound
    QDate data;
    // Tinted: the row's lowest or highest number.
    bool najnizsza = false;
    bool najwyzsza = false;
};

struct WierszPorownania {
    QString tytul;
    QList<KomorkaPorownania> komorki; // one per machine
    bool rozne = false;               // not the same for all machines
    bool obliczony = false;           // worked out from other rows, not in the catalogue
};

struct TabelaPorownania {
    QList<DaneMaszyny> maszyny;
    QList<WierszPorownania> wiersze;
};

// Rows "Grupa", "Cena (tys.zł)", "Data ceny", then every parameter any machine
// has, by name and unit in the order of first appearance, titled "name [unit]",
// then the price per kW of power and per metre of working width, where any
// machine has both numbers.
TabelaPorownania zbudujTabele(const QList<DaneMaszyny> &maszyny);

// Titles of the computed rows, each marked as worked out.
QString tytulCenyZaKw();
QString tytulCenyZaMetr();

// Indexes of the rows shown: all, or only those that differ.
QList<int> widoczneWiersze(const TabelaPorownania &t, bool tylkoRoznice);

QString tekstKomorki(const KomorkaPorownania &k, const QLocale &locale);

// A machine's column title: "name type".
QString tytulMaszyny(const DaneMaszyny &m);

// The catalogue on disk a comparison's footer names: the time of its first
// column read from there; invalid when every column came from the server.
QDateTime stanDyskuTabeli(const TabelaPorownania &t);

// The comparison as rows of cells: "" and each machine's title, the
// manufacturers, where any column came from the catalogue on disk a line
// "Źródło danych" with each such column's mark, then one line per shown row;
// a single number is a number cell, anything else text.
QList<WierszCsv> wierszeTekstu(const TabelaPorownania &t, bool tylkoRoznice, const QLocale &locale);

// Tints of a row's lowest and highest number, on screen and on paper.
inline QColor kolorNajnizszej()
{
    return QColor(0xcf, 0xe4, 0xf7);
}
inline QColor kolorNajwyzszej()
{
    return QColor(0xf9, 0xd6, 0xc4);
}
