/*
 * Works out the figures and Polish sentences for the progress of a long task and for fetching
 * pictures. Every function depends on its arguments alone and keeps no state, so they can be
 * called in any order. The picture sentences take ready counts, and kosztZdjec also takes a size
 * already formatted as text.
 */
#include "logic/snapshot/postep.h"

#include <algorithm>
#include <cmath>

namespace Postep
{

QString pozostalo(qint64 zrobione, qint64 wszystkie, qint64 uplynieloMs)
{
    if (wszystkie <= 0)
        return {};
    // A pace read off the first moments swings too much to be worth showing.
    if (zrobione <= 0 || uplynieloMs < 2000)
        return QStringLiteral("Obliczam pozostały czas...");
    // More done than announced counts as nothing left, not as a negative time.
    const qint64 reszta = std::max<qint64>(0, wszystkie - zrobione);
    // With 25 of 100 done in 10000 ms, the remaining 75 take 75 * 10000 / 25 / 1000 = 30 s.
    const double sekundy = double(reszta) * double(uplynieloMs) / double(zrobione) / 1000.0;
    if (sekundy < 60) {
        // Rounded up to 5 s, never "0 s" while work is left.
        const qint64 s = std::max<qint64>(5, qint64(std::ceil(sekundy / 5.0)) * 5);
        // Rounding up can reach the full minute: 56 s becomes 60, which is worded as 1 min.
        return s >= 60 ? QStringLiteral("Pozostało około 1 min")
                       : QStringLiteral("Pozostało około %1 s").arg(s);
    }
    // Also rounded up: 61 s gives 2 min, and 3541 s gives 60 minutes, shown as 1 h 0 min.
    const qint64 minuty = qint64(std::ceil(sekundy / 60.0));
    if (minuty < 60)
        return QStringLiteral("Pozostało około %1 min").arg(minuty);
    return QStringLiteral("Pozostało około %1 h %2 min").arg(minuty / 60).arg(minuty % 60);
}

QString rozmiar(qint64 bajty, const QLocale &locale)
{
    // Units change at 1000 though they divide by 1024, which avoids four-digit figures such as
    // 1010 kB: 1000 bytes already show as 1.0 kB.
    if (bajty < 1000)
        return QStringLiteral("%1 B").arg(bajty);
    const double kb = double(bajty) / 1024.0;
    if (kb < 1000)
        return locale.toString(kb, 'f', 1) + QStringLiteral(" kB");
    const double mb = kb / 1024.0;
    if (mb < 1000)
        return locale.toString(mb, 'f', 1) + QStringLiteral(" MB");
    return locale.toString(mb / 1024.0, 'f', 2) + QStringLiteral(" GB");
}

int promile(qint64 zrobione, qint64 wszystkie)
{
    if (wszystkie <= 0 || zrobione <= 0)
        return 0;
    // The division rounds down, so 1999 of 2000 gives 999 and the bar fills only when all is done.
    return int(std::min<qint64>(1000, zrobione * 1000 / wszystkie));
}

QString zdjecia(qint64 ile)
{
    // The last digit picks the form except for 12 to 14: 22 takes "zdjęcia", 12 takes "zdjęć".
    // Only 1 itself is singular, so 21 takes "zdjęć".
    const qint64 jednosci = ile % 10, setki = ile % 100;
    const bool kilka = jednosci >= 2 && jednosci <= 4 && (setki < 12 || setki > 14);
    const QString slowo = ile == 1 ? QStringLiteral("zdjęcie")
                          : kilka  ? QStringLiteral("zdjęcia")
                                   : QStringLiteral("zdjęć");
    return QString::number(ile) + u' ' + slowo;
}

QString kosztZdjec(qint64 wszystkie, const QString &rozmiar, qint64 bezRozmiaru)
{
    QString t = QStringLiteral("Zdjęć w katalogu: %1, do pobrania razem około %2")
                    .arg(wszystkie)
                    .arg(rozmiar);
    if (bezRozmiaru > 0)
        t += QStringLiteral(" (%1 bez podanego rozmiaru)").arg(zdjecia(bezRozmiaru));
    return t + u'.';
}

QString wynikZdjec(qint64 pobrane, qint64 nieudane, qint64 wszystkie)
{
    QString t = QStringLiteral("Zdjęcia zapisane na dysku: %1 z %2").arg(pobrane).arg(wszystkie);
    if (nieudane > 0)
        t += QStringLiteral(", nie udało się pobrać: %1").arg(nieudane);
    // Pictures neither fetched nor failed were not reached: 9 fetched and 1 failed of 12 means the
    // task was interrupted.
    if (pobrane + nieudane < wszystkie)
        t += QStringLiteral(", przerwano");
    return t;
}

} // namespace Postep
