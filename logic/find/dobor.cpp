/*
 * Proposes a find condition that matches power units with implements. zaproponuj() reads one
 * parameter of the card's machine through wartosc() and turns it into a one-sided range on the
 * opposite parameter.
 */
#include "logic/find/dobor.h"

namespace Dobor
{
namespace
{
// The parameter's value; of a range the bound that lets the most machines match.
std::optional<double> wartosc(const QList<ParametrMaszyny> &parametry, const QString &nazwa,
                              bool gornaGranica)
{
    for (const ParametrMaszyny &p : parametry) {
        // A matching name without a readable number does not end the search; a later parameter of
        // the same name may still supply one.
        if (p.nazwa.trimmed().compare(nazwa, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant pierwsza = gornaGranica ? p.max : p.min;
        const QVariant druga = gornaGranica ? p.min : p.max;
        // The parameter's own value comes first, then the preferred bound, then the other. For 60
        // to 80 with no value, a power unit counts as 80 and an implement as 60.
        for (const QVariant &v : {p.wartosc, pierwsza, druga}) {
            bool ok = false;
            const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
            if (ok)
                return d;
        }
    }
    return std::nullopt;
}

QString liczba(double v)
{
    return QString::number(v, 'g', 12);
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
    if (!z)
        return std::nullopt;
    p.tytul = QStringLiteral("Dobierz ciągnik");
    p.parametr = moc;
    p.od = liczba(*z);
    QStringList silnikowe;
    for (const Grupa &g : grupy) {
        if (g.silnik)
            silnikowe << g.id;
    }
    // Only one group id fits in the proposal, so with several power-unit groups it stays empty and
    // every group is searched.
    if (silnikowe.size() == 1)
        p.grupaId = silnikowe.first();
    return p;
}

} // namespace Dobor
