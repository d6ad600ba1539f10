/*
 * Wraps text greedily: a word joins the current line after one blank unless the measured result
 * would exceed the width, and then starts a new line.
 */
#include "base/zawijanie.h"

QStringList linieWSpacjach(const QString &akapit,
                           const std::function<double(const QString &)> &miara, double szerokosc)
{
    QStringList linie;
    QString linia;
    for (const QString &s : akapit.split(u' ', Qt::SkipEmptyParts)) {
        const QString dluzsza = linia.isEmpty() ? s : linia + u' ' + s;
        if (!linia.isEmpty() && miara(dluzsza) > szerokosc) {
            linie << linia;
            linia = s;
        } else {
            linia = dluzsza;
        }
    }
    // Unconditional, so a blank paragraph gives one empty line, not an empty list.
    linie << linia;
    return linie;
}
