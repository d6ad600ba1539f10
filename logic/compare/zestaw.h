#pragma once

#include "catalogue/danemaszyny.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A comparison set as a small text file a person can read and mail: the
// database it came from and its machines, one line each. Nothing here touches
// a widget, a file or the server.
namespace ZestawPorownania
{

inline QString rozszerzenie()
{
    return QStringLiteral("korvalo-porownanie");
}

struct Zestaw {
    QString kluczBazy;
    QList<KluczMaszyny> maszyny;
};

QByteArray zapis(const Zestaw &zestaw);

struct Odczyt {
    // False when the text is not a set at all (another file, an unknown version):
    // nothing else is filled.
    bool rozpoznany = false;
    Zestaw zestaw;
    // Machine lines that could not be read (missing fields, a key that is not a number).
    int uszkodzone = 0;
};
Odczyt odczyt(const QByteArray &tekst);

// What opening a set did, in Polish, one line per kind of trouble; empty when
// every machine was opened. `brakujace`: machines no longer in the catalogue
// (or, from another database, not there under the same name and type).
QString opisOtwarcia(const Odczyt &odczyt, const QString &kluczBazy,
                     const QList<KluczMaszyny> &brakujace, int pominiete);

} // namespace ZestawPorownania
