#pragma once

#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class BezPolaczenia;
class HttpClient;
class Katalog;
namespace Wait
{
class Indicator;
}

// The pictures of a catalogue saved to disk, before any is fetched: every
// listed machine's picture address, each once, and what fetching them costs.
// Both are long on a large catalogue: the caller is asked between two steps
// whether to go on (its window's "Przerwij").
namespace ZdjeciaKatalogu
{

// Done so far and the whole (0 while the whole is not known); false stops.
using Dalej = std::function<bool(qsizetype zrobione, qsizetype wszystkie)>;

// Every listed machine's picture address (group, manufacturer, machine, in the
// lists' order), each once in the order first met; `dalej` after each machine.
// Nothing when it said stop.
std::optional<QStringList> adresy(Katalog &katalog, const Dalej &dalej);

struct Koszt {
    qint64 razem = 0; // bytes, of those whose size is known
    int nieznane = 0; // the server said nothing of their size
};
// What fetching the pictures would download (rozmiarDoPobrania of each, each
// request's reply gone as soon as it has finished); `dalej` before each.
// Nothing when it said stop.
std::optional<Koszt> koszt(HttpClient *http, const QStringList &adresy, const Dalej &dalej,
                           const BezPolaczenia *bez);

// A moment for the window between two steps of a task that waits on nothing:
// it repaints, its timers run, and `indicator` takes the input as in a wait
// (its "Przerwij"). False when the indicator ended it.
bool chwilaDlaOkna(Wait::Indicator *indicator);

} // namespace ZdjeciaKatalogu
