#pragma once

#include "base/errors.h"
#include "catalogue/client/dbclient.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QVariant>
#include <optional>

class Katalog;
class HttpClient;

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

// Everything the card, the comparison and the printed card show of one
// machine, read once: what the card shows is what the transfer record and
// the search take.
struct DaneMaszyny {
    KluczMaszyny klucz;
    QString nazwa;
    QString typ;
    QVariant cena;
    QVariant cenaData;
    QString uwagi;
    QList<ParametrMaszyny> parametry;
    // The machine record and its parameter rows as the catalogue gave them,
    // for the card's bound fields and grid. The record has no row when the
    // machine is no longer live.
    DbClient::Table rekord;
    DbClient::Table tabelaParametrow;
    // Where the picture is served from; empty when the machine has none.
    QString adresObrazka;
    // The picture, null when there is none or it could not be fetched.
    QImage obrazek;
    // The picture's file as fetched, for a view that decodes it again when the
    // room it is shown in changes; empty for a machine that must still be there
    // (the comparison, the printed card keep only what they show).
    QByteArray plikObrazka;
    // Why there is no picture when that is worth saying: the catalogue's picture
    // rows could not be read as numbers, or the address answered with
    // something that is no JPEG. The rest of the machine is whole all the same.
    std::optional<KorvaloError> bladObrazka;
    // When the rows were taken, for a machine read from the catalogue on disk;
    // invalid for one read from the server. Whatever shows, prints or compares
    // the machine marks it by this.
    QDateTime stanDysku;

    bool jest() const { return !rekord.rows.isEmpty(); }
    // The price in thousands of złoty as a number; 0 when there is none.
    double cenaLiczba() const;
};

// Reads one machine as the card shows it, from the catalogue service in the
// card's order: its record (S4), its parameter rows (S5), its picture's folder
// and file (S6, S7, only for a live machine), then the picture itself, decoded
// to `rozmiarObrazka` when one is given (see obrazJpeg()). Whole or not at all: a server error or
// an abandoned wait throws, and nothing is returned. A picture that cannot be
// fetched is left out silently; one whose rows hold no number (S6 or S7 not
// asked then) or whose body is no JPEG is left out with bladObrazka.
DaneMaszyny wczytajDaneMaszyny(Katalog &katalog, HttpClient *http, const KluczMaszyny &klucz,
                               const QSize &rozmiarObrazka = {},
                               Qt::AspectRatioMode tryb = Qt::IgnoreAspectRatio);

// The same for a machine that must still be there (the comparison, the printed
// card): a Database error when it is no longer live. The picture is decoded
// within `najwiekszyObrazek` at its aspect ratio, when one is given: no more
// pixels than it is ever shown with are kept.
DaneMaszyny wczytajIstniejacaMaszyne(Katalog &katalog, HttpClient *http, const KluczMaszyny &klucz,
                                     const QSize &najwiekszyObrazek = {});
