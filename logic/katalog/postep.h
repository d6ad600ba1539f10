#pragma once

#include <QLocale>
#include <QString>

// The texts of a long task's progress window: how much is done and how long
// the rest will take, worked out from the pace so far. No widgets.
namespace Postep
{

// "Pozostało około 40 s", "… 3 min", "… 1 h 20 min", from the pace so far;
// "Obliczam pozostały czas..." until there is a pace to go by (a few seconds
// and some work done); empty when the whole is not known.
QString pozostalo(qint64 zrobione, qint64 wszystkie, qint64 uplynieloMs);

// A size for people: "850 B", "12,5 kB", "3,4 MB", "1,25 GB" (the locale's decimal mark).
QString rozmiar(qint64 bajty, const QLocale &locale = QLocale());

// Per mille done, for a progress bar of 0..1000; 0 while the whole is not known.
int promile(qint64 zrobione, qint64 wszystkie);

} // namespace Postep
