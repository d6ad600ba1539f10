/*
 * Builds a side-by-side comparison of machines and turns it into text lines for export.
 * zbudujTabele reads the machines' values into typed cells, one row per property and one cell per
 * machine in the order of the input list, then adds prices worked out from those cells.
 * Differences and extremes are marked last, once the rows are complete. widoczneWiersze and
 * wierszeTekstu only read the finished table, and tekstKomorki gives the wording both for the
 * export and for deciding whether two cells differ.
 */
#include "logic/compare/tabelaporownania.h"

#include "catalogue/client/query.h"
#include "logic/export/strona.h"

#include <QHash>
#include <QPair>
#include <cmath>
#include <optional>

namespace
{
using Rodzaj = KomorkaPorownania::Rodzaj;

// Goes by the conversion's own success flag, so a stored 0 stays a number, while a null or a text
// that is not a number gives nothing.
std::optional<double> liczba(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

KomorkaPorownania komorkaLiczby(const QVariant &v)
{
    KomorkaPorownania k;
    if (const auto d = liczba(v)) {
        k.rodzaj = Rodzaj::Liczba;
        k.od = *d;
    }
    return k;
}

// Both bounds make a range (equal bounds are one number); otherwise the value.
KomorkaPorownania komorkaParametru(const ParametrMaszyny &p)
{
    const auto lo = liczba(p.min);
    const auto hi = liczba(p.max);
    if (lo && hi) {
        KomorkaPorownania k;
        // Bounds 5 and 5 become the single number 5, and p.wartosc is ignored once both bounds are
        // there. The order of the bounds is kept as given.
        k.rodzaj = *lo == *hi ? Rodzaj::Liczba : Rodzaj::Zakres;
        k.od = *lo;
        k.doo = *hi;
        return k;
    }
    return komorkaLiczby(p.wartosc);
}

KomorkaPorownania komorkaTekstu(const QString &s)
{
    KomorkaPorownania k;
    if (!s.isEmpty()) {
        k.rodzaj = Rodzaj::Tekst;
        k.tekst = s;
    }
    return k;
}

KomorkaPorownania komorkaDaty(const QVariant &v)
{
    KomorkaPorownania k;
    if (!v.isValid() || v.isNull())
        return k;
    const QDate d = v.toDate();
    if (d.isValid()) {
        k.rodzaj = Rodzaj::Data;
        k.data = d;
    } else {
        // A value that is no date is shown as the text it holds rather than dropped.
        return komorkaTekstu(v.toString());
    }
    return k;
}

// The price in złoty over a machine's amount (power, width): a range over a
// range; nothing where either is missing or the amount is not above 0.
KomorkaPorownania cenaZa(const KomorkaPorownania &cena, const KomorkaPorownania &ilosc)
{
    KomorkaPorownania k;
    if (cena.rodzaj != Rodzaj::Liczba || cena.od <= 0.0)
        return k;
    // The price is kept in thousands of złoty, hence the factor. A price of 250 over 100–125 kW is
    // 250000 / 125 = 2000 up to 250000 / 100 = 2500.
    const double zl = cena.od * 1000.0;
    if (ilosc.rodzaj == Rodzaj::Liczba && ilosc.od > 0.0) {
        k.rodzaj = Rodzaj::Liczba;
        k.od = std::round(zl / ilosc.od);
    } else if (ilosc.rodzaj == Rodzaj::Zakres && ilosc.od > 0.0 && ilosc.doo > 0.0) {
        k.rodzaj = Rodzaj::Zakres;
        // The larger amount gives the lower price, so the bounds swap; min and max keep od the
        // smaller one even when the amount's bounds came in reverse.
        k.od = std::round(zl / std::max(ilosc.od, ilosc.doo));
        k.doo = std::round(zl / std::min(ilosc.od, ilosc.doo));
        if (k.od == k.doo)
            k.rodzaj = Rodzaj::Liczba;
    }
    return k;
}

// The machine's cell of the first of these parameters it has (by name, unit kW or m).
KomorkaPorownania parametr(const DaneMaszyny &m, const QStringList &nazwy, const QString &jednostka)
{
    // The names are in order of preference: the next one is tried when the machine has no row of
    // the current name in this unit, or when its last such row gave an empty cell.
    for (const QString &n : nazwy) {
        // A later row of the same parameter wins, as in the parameter lookup.
        std::optional<KomorkaPorownania> k;
        for (const ParametrMaszyny &p : m.parametry) {
            if (p.nazwa == n && p.jednostka == jednostka)
                k = komorkaParametru(p);
        }
        if (k && k->rodzaj != Rodzaj::Pusta)
            return *k;
    }
    return {};
}

// Middle of a range: where a range stands among plain numbers.
double wartoscPorownania(const KomorkaPorownania &k)
{
    // 80–120 is ranked as 100, so it ties with a plain 100.
    return k.rodzaj == Rodzaj::Zakres ? (k.od + k.doo) / 2.0 : k.od;
}

// Needs the whole row: it sets rozne first, then the tints. With fewer than two machines there is
// nothing to compare and both stay as they were.
void oznacz(WierszPorownania &w)
{
    const QLocale c = QLocale::c();
    if (w.komorki.size() < 2)
        return;
    // Cells are compared by their printed text, so values that print alike count as equal, and a
    // gap differs from a filled cell. The fixed C locale keeps the result independent of the
    // user's settings.
    const QString pierwsza = tekstKomorki(w.komorki.first(), c);
    for (const KomorkaPorownania &k : std::as_const(w.komorki)) {
        if (tekstKomorki(k, c) != pierwsza)
            w.rozne = true;
    }
    if (!w.rozne)
        return;

    // Only a row of numbers (and gaps) has a lowest and a highest value.
    std::optional<double> lo, hi;
    for (const KomorkaPorownania &k : std::as_const(w.komorki)) {
        if (k.rodzaj == Rodzaj::Pusta)
            continue;
        if (k.rodzaj != Rodzaj::Liczba && k.rodzaj != Rodzaj::Zakres)
            return;
        const double v = wartoscPorownania(k);
        lo = lo ? std::min(*lo, v) : v;
        hi = hi ? std::max(*hi, v) : v;
    }
    // A row can differ and still have no extremes: one filled cell beside gaps, or 100 beside
    // 80–120, leaves lo equal to hi.
    if (!lo || *lo == *hi)
        return;
    for (KomorkaPorownania &k : w.komorki) {
        if (k.rodzaj == Rodzaj::Pusta)
            continue;
        const double v = wartoscPorownania(k);
        // Ties share the tint: in 5, 5, 8 both fives are lowest. lo and hi came from the same
        // calculation, so the exact comparison finds them.
        k.najnizsza = v == *lo;
        k.najwyzsza = v == *hi;
    }
}
} // namespace

QString tekstKomorki(const KomorkaPorownania &k, const QLocale &locale)
{
    switch (k.rodzaj) {
    case Rodzaj::Pusta:
        return QString();
    case Rodzaj::Tekst:
        return k.tekst;
    case Rodzaj::Liczba:
        return tekstLiczby(k.od, locale);
    case Rodzaj::Zakres:
        return tekstZakresu(k.od, k.doo, locale);
    case Rodzaj::Data:
        return tekstDaty(k.data);
    }
    return QString();
}

QString tytulCenyZaKw()
{
    return QStringLiteral("cena za kW [zł/kW] (obliczona)");
}

QString tytulCenyZaMetr()
{
    return QStringLiteral("cena za metr szerokości roboczej [zł/m] (obliczona)");
}

QString tytulMaszyny(const DaneMaszyny &m)
{
    return m.typ.isEmpty() ? m.nazwa : m.nazwa + QStringLiteral(" ") + m.typ;
}

QDateTime stanDyskuTabeli(const TabelaPorownania &t)
{
    for (const DaneMaszyny &m : t.maszyny) {
        if (m.stanDysku.isValid())
            return m.stanDysku;
    }
    return {};
}

TabelaPorownania zbudujTabele(const QList<DaneMaszyny> &maszyny)
{
    TabelaPorownania t;
    t.maszyny = maszyny;
    const qsizetype n = maszyny.size();

    WierszPorownania grupa{QStringLiteral("Grupa"), {}, false};
    WierszPorownania cena{QStringLiteral("Cena (tys.zł)"), {}, false};
    WierszPorownania data{QStringLiteral("Data ceny"), {}, false};
    for (const DaneMaszyny &m : maszyny) {
        grupa.komorki << komorkaTekstu(m.klucz.grupa);
        cena.komorki << komorkaLiczby(m.cena);
        data.komorki << komorkaDaty(m.cenaData);
    }
    t.wiersze << grupa << cena << data;

    // A parameter is one row per name and unit; a machine's later row of the
    // same parameter wins, as in the parameter lookup.
    QHash<QPair<QString, QString>, qsizetype> wiersz;
    // wiersz holds indexes into t.wiersze, not pointers, since appending a row may move the rows
    // already there.
    for (qsizetype i = 0; i < n; ++i) {
        for (const ParametrMaszyny &p : maszyny[i].parametry) {
            const QPair<QString, QString> klucz(p.nazwa, p.jednostka);
            auto it = wiersz.find(klucz);
            if (it == wiersz.end()) {
                WierszPorownania w;
                w.tytul = tytulParametru(p.nazwa, p.jednostka);
                // One cell per machine from the start, so a machine without this parameter keeps a
                // Pusta cell and the columns stay aligned.
                w.komorki.resize(n);
                // The size before the append is the index the new row will get.
                it = wiersz.insert(klucz, t.wiersze.size());
                t.wiersze << w;
            }
            t.wiersze[*it].komorki[i] = komorkaParametru(p);
        }
    }

    // Value for money: the price over power and over working width.
    WierszPorownania zaKw{tytulCenyZaKw(), {}, false, true};
    WierszPorownania zaMetr{tytulCenyZaMetr(), {}, false, true};
    bool saKw = false, saMetry = false;
    for (qsizetype i = 0; i < n; ++i) {
        const KomorkaPorownania &c = cena.komorki[i];
        // Divides by moc, or by zapotrz.mocy when moc is missing or empty.
        zaKw.komorki << cenaZa(c, parametr(maszyny[i],
                                           {QStringLiteral("moc"), QStringLiteral("zapotrz.mocy")},
                                           QStringLiteral("kW")));
        zaMetr.komorki << cenaZa(
            c, parametr(maszyny[i], {QStringLiteral("szerokość robocza")}, QStringLiteral("m")));
        saKw = saKw || zaKw.komorki.last().rodzaj != Rodzaj::Pusta;
        saMetry = saMetry || zaMetr.komorki.last().rodzaj != Rodzaj::Pusta;
    }
    if (saKw)
        t.wiersze << zaKw;
    if (saMetry)
        t.wiersze << zaMetr;

    // Runs after the computed rows are in, so that they are marked as well.
    for (WierszPorownania &w : t.wiersze)
        oznacz(w);
    return t;
}

QList<int> widoczneWiersze(const TabelaPorownania &t, bool tylkoRoznice)
{
    QList<int> r;
    for (int i = 0; i < t.wiersze.size(); ++i) {
        if (!tylkoRoznice || t.wiersze[i].rozne)
            r << i;
    }
    return r;
}

QList<WierszCsv> wierszeTekstu(const TabelaPorownania &t, bool tylkoRoznice, const QLocale &locale)
{
    QList<WierszCsv> out;
    WierszCsv naglowek{PoleCsv{}};
    WierszCsv producenci{PoleCsv{QStringLiteral("Producent")}};
    for (const DaneMaszyny &m : t.maszyny) {
        naglowek << PoleCsv{tytulMaszyny(m)};
        producenci << PoleCsv{m.klucz.producent};
    }
    out << naglowek << producenci;
    if (stanDyskuTabeli(t).isValid()) {
        // Like the other lines, this one has a title cell and one cell per machine; a machine
        // without a disk time gets an empty cell, which keeps the columns in line.
        WierszCsv zrodlo{PoleCsv{QStringLiteral("Źródło danych")}};
        for (const DaneMaszyny &m : t.maszyny)
            zrodlo << PoleCsv{tekstDysku(m.stanDysku)};
        out << zrodlo;
    }
    for (int i : widoczneWiersze(t, tylkoRoznice)) {
        const WierszPorownania &w = t.wiersze[i];
        WierszCsv linia{PoleCsv{w.tytul}};
        for (const KomorkaPorownania &k : w.komorki)
            linia << PoleCsv{tekstKomorki(k, locale), k.rodzaj == Rodzaj::Liczba};
        out << linia;
    }
    return out;
}
