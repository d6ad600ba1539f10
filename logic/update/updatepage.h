#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Reading the product's page on the makers' web server. No widgets here: the
// update window only shows what these functions find.

// Product page and download page on the makers' server.
QString adresStronyProduktu(const QString &serwer);
QString adresPobierania(const QString &serwer);

// Lines of a text; CR LF, LF and CR each end a line.
QStringList podzielNaLinie(const QString &tekst);

// The build date as the window shows it: short date, a blank and the long
// time, the time left out at exactly midnight.
QString tekstDatyWersji(const QDateTime &data);

// One version line: "[" version "]" "[" date "]" "[" name "]" "[" remarks "]".
struct WpisWersji {
    QString wersja;
    QString data;
    QString uwagi;
    bool nowsza = false; // published version above the installed one
};

// The version lines that name the program, in page order. The first line of
// the page is never examined.
QList<WpisWersji> wpisyWersji(const QStringList &linie, const QString &nazwaProgramu,
                              const QString &wersjaProgramu);

// Versions compare as decimal numbers (1.9 is above 1.12); text that is not a
// number counts as 0.
bool nowszaWersja(const QString &opublikowana, const QString &zainstalowana);
