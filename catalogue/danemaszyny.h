#pragma once

#include <QImage>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

class Polaczenie;
class QNetworkAccessManager;

// Where a machine was found: its key, and the group and firm it was listed
// under (the machine record names neither the firm nor the group's name),
// with the name and type it was listed with.
struct KluczMaszyny {
    QString maszynaId;
    QString grupaId;
    QString firmaId;
    QString grupa;
    QString producent;
    QString nazwa;
    QString typ;
};

// One row of the machine's parameter table; NULL stays a null QVariant.
struct ParametrMaszyny {
    QString nazwa;
    QString jednostka;
    QVariant wartosc;
    QVariant min;
    QVariant max;
    QString uwagi;
};

// Everything the comparison and the printed card show of one machine.
struct DaneMaszyny {
    KluczMaszyny klucz;
    QString nazwa;
    QString typ;
    QVariant cena;
    QVariant cenaData;
    QString uwagi;
    QList<ParametrMaszyny> parametry;
    // The whole picture, null when the machine has none or it could not be fetched.
    QImage obrazek;
};

// Reads the machine with the card's statements (S4, S5, S6, S7) on queries of
// its own and fetches its picture as the card does, so the card and its
// queries stay as they are. A picture that fails is left out silently. Throws
// on a server error, and a Database error when the machine is no longer live.
DaneMaszyny wczytajDaneMaszyny(Polaczenie *polaczenie, QNetworkAccessManager *http,
                               const KluczMaszyny &klucz);
