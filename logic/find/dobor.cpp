#include "logic/find/dobor.h"

#include <algorithm>

namespace Dobor
{
namespace
{
// The parameter's value; of a range the bound that lets the most machines
// match. 0 stands for a value not given, as in the transfer record.
std::optional<double> wartosc(const QList<ParametrMaszyny> &parametry, const QString &nazwa,
                              bool gornaGranica)
{
    for (const ParametrMaszyny &p : parametry) {
        if (p.nazwa.trimmed().compare(nazwa, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant pierwsza = gornaGranica ? p.max : p.min;
        const QVariant druga = gornaGranica ? p.min : p.max;
        for (const QVariant &v : {p.wartosc, pierwsza, druga}) {
            bool ok = false;
            const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
            if (ok && d != 0.0)
                return d;
        }
    }
    return std::nullopt;
}

QString liczba(double v)
{
    return QString::number(v, 'g', 12);
}

// How surely a power-unit group holds tractors, best first: its type says so;
// its cost-program code is a tractor's (4, 12); the code also fits other power
// units or is not given (8 is a garaged one, 0 none), both still written
// "ciągnik" in the transfer record; the code names another kind.
enum Pewnosc { Rodzaj, Kod, MozeKod, InnyKod };

bool rodzajCiagnika(const QString &rodzaj)
{
    return rodzaj.contains(QStringLiteral("ciągnik"), Qt::CaseInsensitive) ||
           rodzaj.contains(QStringLiteral("ciagnik"), Qt::CaseInsensitive);
}

Pewnosc pewnosc(const Grupa &g)
{
    if (rodzajCiagnika(g.rodzaj))
        return Rodzaj;
    bool ok = false;
    const double t = g.typTarnix7.trimmed().toDouble(&ok);
    const int kod = ok ? qRound(t) : 0;
    if (kod == 4 || kod == 12)
        return Kod;
    if (kod == 0 || kod == 8)
        return MozeKod;
    return InnyKod;
}

// The groups to look for tractors in: those the catalogue says are tractors,
// else every power-unit group with the likeliest first.
QList<Grupa> ciagniki(const QList<Grupa> &grupy)
{
    QList<Grupa> silnikowe;
    for (const Grupa &g : grupy) {
        if (g.silnik)
            silnikowe << g;
    }
    std::stable_sort(silnikowe.begin(), silnikowe.end(),
                     [](const Grupa &a, const Grupa &b) { return pewnosc(a) < pewnosc(b); });
    if (!silnikowe.isEmpty() && pewnosc(silnikowe.first()) == Rodzaj) {
        QList<Grupa> wybrane;
        for (const Grupa &g : silnikowe) {
            if (pewnosc(g) == Rodzaj)
                wybrane << g;
        }
        return wybrane;
    }
    return silnikowe;
}

// One group of tractors is certain when it is the only one the type names, or
// the only power unit whose code can be a tractor's.
bool pewna(const QList<Grupa> &kolejne)
{
    if (kolejne.size() == 1)
        return pewnosc(kolejne.first()) != InnyKod;
    return pewnosc(kolejne.first()) != Rodzaj && pewnosc(kolejne.first()) != InnyKod &&
           pewnosc(kolejne.at(1)) == InnyKod;
}
} // namespace

std::optional<Propozycja> zaproponuj(bool silnik, const QList<ParametrMaszyny> &parametry,
                                     const QList<Grupa> &grupy)
{
    Propozycja p;
    if (silnik) {
        const std::optional<double> m = wartosc(parametry, moc, true);
        if (!m)
            return std::nullopt;
        p.tytul = QStringLiteral("Dobierz maszyny");
        p.parametr = zapotrzebowanie;
        p.doo = liczba(*m);
        return p;
    }
    const std::optional<double> z = wartosc(parametry, zapotrzebowanie, false);
    const QList<Grupa> kolejne = ciagniki(grupy);
    if (!z || kolejne.isEmpty())
        return std::nullopt;
    p.tytul = QStringLiteral("Dobierz ciągnik");
    p.parametr = moc;
    p.od = liczba(*z);
    if (pewna(kolejne)) {
        p.grupaId = kolejne.first().id;
    } else {
        for (const Grupa &g : kolejne)
            p.doWyboru << g.id;
    }
    return p;
}

} // namespace Dobor
