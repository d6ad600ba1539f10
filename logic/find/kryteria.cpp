/*
 * Turns the texts typed into the find window into a search plan, or into the reason why no search
 * is made. Number fields are all checked first, then the conditions are gathered, and the criteria
 * are handed over only once their bounds and keys have been checked. Nothing is kept between
 * calls, so the plan depends on the arguments alone.
 */
#include "logic/find/kryteria.h"

#include "catalogue/klucze.h"
#include "catalogue/snapshot/slowaszukania.h"

namespace Kryteria
{

QStringList slowa(const QString &tekst)
{
    return SlowaSzukania::slowa(tekst);
}

PoleLiczby czytajLiczbe(const QString &tekst)
{
    PoleLiczby p;
    const QString s = tekst.trimmed();
    if (s.isEmpty())
        return p;
    // Set before parsing, so that each early return below reports a bad number; only the end of
    // the function changes it.
    p.stan = PoleLiczby::Stan::Bledne;
    // Plain decimal notation only: optional sign, digits, one decimal mark.
    QString ascii;
    int cyfry = 0;
    bool znak = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if ((c == u'-' || c == u'+') && i == 0) {
            ascii.append(c);
        } else if (c >= u'0' && c <= u'9') {
            ascii.append(c);
            ++cyfry;
        } else if ((c == u',' || c == u'.') && !znak) {
            ascii.append(u'.');
            znak = true;
        } else {
            return p;
        }
    }
    // Refuses a lone sign or mark, such as "-" or ",".
    if (cyfry == 0 || ascii.size() > 64)
        return p;
    bool ok = false;
    const double v = ascii.toDouble(&ok);
    if (!ok)
        return p;
    p.stan = PoleLiczby::Stan::Liczba;
    p.wartosc = v;
    return p;
}

namespace
{
bool bledne(const QString &tekst)
{
    return czytajLiczbe(tekst).stan == PoleLiczby::Stan::Bledne;
}

// "od" and "do" as bounds; both fields are known to be empty or numbers.
void czytajZakres(const QString &od, const QString &doo, std::optional<double> &from,
                  std::optional<double> &to)
{
    const PoleLiczby a = czytajLiczbe(od);
    const PoleLiczby b = czytajLiczbe(doo);
    // An empty field leaves its bound unset: "" and "50" give a range open below, with only `to` =
    // 50.
    if (a.stan == PoleLiczby::Stan::Liczba)
        from = a.wartosc;
    if (b.stan == PoleLiczby::Stan::Liczba)
        to = b.wartosc;
}
} // namespace

Plan zaplanuj(const Pola &pola, int kolumna, bool malejaco)
{
    Plan plan;
    bool zle = bledne(pola.cenaOd) || bledne(pola.cenaDo);
    for (const Warunek &w : pola.warunki)
        zle = zle || bledne(w.od) || bledne(w.doo);
    if (zle) {
        plan.stan = Plan::Stan::ZlaLiczba;
        return plan;
    }
    FindCriteria k;
    k.orderColumn = kolumna;
    k.descending = malejaco;
    k.words = slowa(pola.tekst);
    k.groupId = pola.grupaId;
    bool pusty = false;
    for (int i = 0; i < pola.warunki.size(); ++i) {
        const Warunek &w = pola.warunki[i];
        if (w.parametrId.isEmpty())
            continue;
        FindRange r;
        r.parameterId = w.parametrId;
        czytajZakres(w.od, w.doo, r.from, r.to);
        // Equal bounds pass, so 5 to 5 asks for exactly 5.
        if (r.from && r.to && *r.from > *r.to)
            pusty = true;
        k.ranges << r;
        // Keeps the row's own index, as skipped rows make the two lists differ: with parameters in
        // rows 0 and 2 only, this holds 0, 2 and ranges[1] comes from row 2.
        plan.aktywne << i;
    }
    k.firmId = pola.firmaId;
    czytajZakres(pola.cenaOd, pola.cenaDo, k.priceFrom, k.priceTo);
    if (k.priceFrom && k.priceTo && *k.priceFrom > *k.priceTo)
        pusty = true;
    if (k.words.isEmpty() && k.ranges.isEmpty() && k.firmId.isEmpty() && !k.priceFrom &&
        !k.priceTo) {
        plan.aktywne.clear();
        return plan;
    }
    if (pusty) {
        plan.stan = Plan::Stan::OdWiekszeNizDo;
        return plan;
    }
    // Keys that are not decimal integers never make a search.
    if (!k.groupId.isEmpty())
        Klucz::sprawdzony(k.groupId);
    if (!k.firmId.isEmpty())
        Klucz::sprawdzony(k.firmId);
    for (const FindRange &r : std::as_const(k.ranges))
        Klucz::sprawdzony(r.parameterId);
    plan.stan = Plan::Stan::Szukaj;
    plan.kryteria = k;
    return plan;
}

} // namespace Kryteria
