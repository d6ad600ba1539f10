/*
 * Stores small texts by key, through a pair of supplied functions or, where a function is empty,
 * in a hash in memory. Window sizes go through the same calls as text. The store is one static
 * object shared by the whole program.
 */
#include "base/stanuzytkownika.h"

#include <QHash>
#include <QStringList>

namespace StanUzytkownika
{
namespace
{
struct Magazyn {
    Czytaj czytaj;
    Zapisz zapisz;
    QHash<QString, QString> wPamieci;
};

Magazyn &magazyn()
{
    static Magazyn m;
    return m;
}
} // namespace

QString wartosc(const QString &klucz)
{
    Magazyn &m = magazyn();
    // Reading and writing each test their own function, so set both or neither.
    return m.czytaj ? m.czytaj(klucz) : m.wPamieci.value(klucz);
}

void zapisz(const QString &klucz, const QString &wartosc)
{
    Magazyn &m = magazyn();
    if (m.zapisz)
        m.zapisz(klucz, wartosc);
    else
        m.wPamieci.insert(klucz, wartosc);
}

QSize rozmiar(const QString &klucz)
{
    // "900x600" gives two parts; a missing key gives one empty part and so an invalid size.
    const QStringList czesci = wartosc(klucz).split(u'x');
    if (czesci.size() != 2)
        return {};
    bool okW = false, okH = false;
    const int w = czesci[0].toInt(&okW);
    const int h = czesci[1].toInt(&okH);
    // Anything beyond a plausible screen is not a size the user left.
    if (!okW || !okH || w < 100 || h < 100 || w > 20000 || h > 20000)
        return {};
    return {w, h};
}

void zapiszRozmiar(const QString &klucz, const QSize &rozmiar)
{
    // An invalid size is skipped, leaving the earlier one kept.
    if (rozmiar.isValid())
        zapisz(klucz, QStringLiteral("%1x%2").arg(rozmiar.width()).arg(rozmiar.height()));
}

void ustawMagazyn(Czytaj czytaj, Zapisz zapisz)
{
    Magazyn &m = magazyn();
    m.czytaj = std::move(czytaj);
    m.zapisz = std::move(zapisz);
    // Values held in memory are dropped, not copied to the new store.
    m.wPamieci.clear();
}
} // namespace StanUzytkownika
