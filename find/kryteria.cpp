/*
 * Turns what was typed into a search statement, or into the reason for not running one. zaplanuj
 * splits the text with slowa, reads both limits of each chosen condition with czytajLiczbe, and
 * gathers what is usable in a FindCriteria. Only a plan that passes the checks at the end reaches
 * Statements::findMachines. No function here keeps state between calls.
 */
#include "find/kryteria.h"

#include <QSet>

namespace Kryteria
{

// Words keep the order of their first use and are compared with case: "TUB  32 TUB" gives "TUB",
// "32".
QStringList slowa(const QString &tekst)
{
    QStringList wynik;
    QSet<QString> byly;
    QString slowo;
    auto dodaj = [&] {
        if (!slowo.isEmpty() && !byly.contains(slowo)) {
            byly.insert(slowo);
            wynik << slowo;
        }
        slowo.clear();
    };
    for (QChar c : tekst) {
        if (c.isSpace())
            dodaj();
        else
            slowo.append(c);
    }
    // The last word has no blank after it, so it is added here.
    dodaj();
    return wynik;
}

PoleLiczby czytajLiczbe(const QString &tekst)
{
    PoleLiczby p;
    const QString s = tekst.trimmed();
    if (s.isEmpty())
        return p;
    // Set before parsing, so every early return below reports a bad field.
    p.stan = PoleLiczby::Stan::Bledne;
    // Plain decimal notation only: optional sign, digits, one decimal mark.
    QString ascii;
    int cyfry = 0;
    bool znak = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A sign counts only in first place: "-5" passes, "1-2" is bad.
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
    // A lone "-" or "," has no digit and stays bad.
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

Plan zaplanuj(const Pola &pola, int kolumna, bool malejaco)
{
    Plan plan;
    Statements::FindCriteria k;
    k.orderColumn = kolumna;
    k.descending = malejaco;
    k.words = slowa(pola.tekst);
    k.groupId = pola.grupaId;
    bool pusty = false;
    for (int i = 0; i < pola.warunki.size(); ++i) {
        const Warunek &w = pola.warunki[i];
        if (w.parametrId.isEmpty())
            continue;
        const PoleLiczby od = czytajLiczbe(w.od);
        const PoleLiczby doo = czytajLiczbe(w.doo);
        // One bad limit drops the whole condition; the other conditions still count.
        if (od.stan == PoleLiczby::Stan::Bledne || doo.stan == PoleLiczby::Stan::Bledne)
            continue;
        Statements::FindRange r;
        r.parameterId = w.parametrId;
        if (od.stan == PoleLiczby::Stan::Liczba)
            r.from = od.wartosc;
        if (doo.stan == PoleLiczby::Stan::Liczba)
            r.to = doo.wartosc;
        // From 10 to 5 can match nothing; equal limits are allowed.
        if (r.from && r.to && *r.from > *r.to)
            pusty = true;
        k.ranges << r;
        // Added together with the range, so position n in both lists means the same condition:
        // with only 0 and 2 usable, aktywne is 0, 2.
        plan.aktywne << i;
    }
    // A group alone starts no search: stan stays Nic.
    if (k.words.isEmpty() && k.ranges.isEmpty()) {
        plan.aktywne.clear();
        return plan;
    }
    if (pusty) {
        plan.stan = Plan::Stan::OdWiekszeNizDo;
        return plan;
    }
    plan.stan = Plan::Stan::Szukaj;
    plan.zapytanie = Statements::findMachines(k);
    return plan;
}

} // namespace Kryteria
