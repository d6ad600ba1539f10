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

// A count of pictures in the right Polish form: "1 zdjęcie", "3 zdjęcia", "5 zdjęć".
QString zdjecia(qint64 ile);

// The pictures' cost before they are fetched: "Zdjęć w katalogu: 12, do pobrania
// razem około 3,4 MB (4 zdjęcia bez podanego rozmiaru)."
QString kosztZdjec(qint64 wszystkie, const QString &rozmiar, qint64 bezRozmiaru);

// After the fetch: "Zdjęcia zapisane na dysku: 10 z 12, nie udało się pobrać: 2";
// ", przerwano" where the user stopped it before the last.
QString wynikZdjec(qint64 pobrane, qint64 nieudane, qint64 wszystkie);

// Per mille done, for a progress bar of 0..1000; 0 while the whole is not known.
int promile(qint64 zrobione, qint64 wszystkie);

} // namespace Postep
