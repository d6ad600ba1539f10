#include "logic/compare/opisy.h"

#include "catalogue/client/query.h"
#include "logic/compare/tabelaporownania.h"

#include <cmath>

namespace OpisyPorownania
{

QString tekstDodania(Dodanie wynik, const QString &maszyna, int ile, int najwiecej)
{
    const QString licznik = QStringLiteral(" (%1 z %2)").arg(ile).arg(najwiecej);
    // Which machine: the card and the list's highlighted row need not be the same one.
    const QString ktora = maszyna.isEmpty() ? QString() : QStringLiteral(": ") + maszyna;
    switch (wynik) {
    case Dodanie::Dodano:
        return QStringLiteral("Dodano do porównania") + ktora + licznik;
    case Dodanie::JuzJest:
        return QStringLiteral("Ta maszyna jest już w porównaniu") + ktora + licznik;
    case Dodanie::Pelne:
        return QStringLiteral("Porównanie jest pełne") + licznik;
    }
    return QString();
}

QString tekstMenu(int ile)
{
    const QString tekst = QStringLiteral("&Porównaj maszyny...");
    return ile > 0 ? tekst + QStringLiteral(" (%1)").arg(ile) : tekst;
}

namespace
{
// A signed number: "+" before a positive one, the minus sign before a negative one.
QString zeZnakiem(double v, const QLocale &locale)
{
    if (v > 0)
        return u'+' + tekstLiczby(v, locale);
    if (v < 0)
        return QChar(0x2212) + tekstLiczby(-v, locale);
    // Takes the literal 0.0 and not v, because rounding a tiny negative difference gives -0.0,
    // which could print with a minus sign.
    return tekstLiczby(0.0, locale);
}
} // namespace

QString tekstRoznicy(double wartosc, double odniesienie, const QLocale &locale)
{
    // Rounded where binary fractions would show ("0,30000000000000004").
    const double roznica = std::round((wartosc - odniesienie) * 1e6) / 1e6;
    QString tekst = zeZnakiem(roznica, locale);
    // A percentage of 0 would divide by zero, so the amount stands alone.
    if (odniesienie == 0.0)
        return tekst;
    // Dividing by the absolute value keeps the sign of the percentage equal to that of the
    // difference, also for a negative reference. For 60 against 45 this gives 15 / 45 * 100 =
    // 33.3, shown as +33; for 1004 against 1000 it gives 0.4, which keeps its decimal.
    double procent = roznica / std::fabs(odniesienie) * 100.0;
    // Whole per cent; one decimal where a real difference would round to none.
    procent = std::fabs(procent) < 1.0 && roznica != 0.0 ? std::round(procent * 10.0) / 10.0
                                                         : std::round(procent);
    return tekst + QStringLiteral(" (") + zeZnakiem(procent, locale) + QStringLiteral(" %)");
}

QString roznicaKomorek(const KomorkaPorownania &k, const KomorkaPorownania &odniesienie,
                       const QLocale &locale)
{
    using Rodzaj = KomorkaPorownania::Rodzaj;
    // A range has no single difference; a gap none at all.
    if (k.rodzaj != Rodzaj::Liczba || odniesienie.rodzaj != Rodzaj::Liczba)
        return QString();
    return tekstRoznicy(k.od, odniesienie.od, locale);
}

QString tekstZRoznica(const QString &wartosc, const QString &roznica)
{
    return roznica.isEmpty() ? wartosc : wartosc + QStringLiteral("   ") + roznica;
}

QString tekstLegendy(const QColor &najnizsza, const QColor &najwyzsza, const QString &odniesienie)
{
    // Rich text collapses ordinary spaces, so non-breaking ones give the colour sample its width.
    const auto probka = [](const QColor &c) {
        return QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;"
                              "</span>&nbsp;")
            .arg(c.name());
    };
    QString t = probka(najnizsza) + QStringLiteral("najniższa wartość &nbsp;&nbsp; ") +
                probka(najwyzsza) + QStringLiteral("najwyższa wartość &nbsp;&nbsp; ") +
                QStringLiteral("<b>pogrubiony tytuł</b>: wartości się różnią");
    // The machine's title is plain text inside rich text; unescaped, a "<" or "&" in it would be
    // read as markup.
    if (!odniesienie.isEmpty())
        t += QStringLiteral(" &nbsp;&nbsp; różnice względem: <b>%1</b>")
                 .arg(odniesienie.toHtmlEscaped());
    return t;
}

} // namespace OpisyPorownania
