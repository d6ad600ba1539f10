/*
 * Lays out the comparison for a paged device as a heading and one table, both drawn through
 * Drukarz. malujPorownanie() hands the drawing to dwaPrzebiegi(), which supplies wszystkich for
 * Drukarz. pdfPorownania() runs the same path on the device from dokumentPdf() and drops the page
 * count.
 */
#include "compare/drukporownania.h"

#include "export/strona.h"

#include <QPagedPaintDevice>

namespace
{
int malujPorownanieRaz(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                       const QString &stopka, const QLocale &locale, int wszystkich)
{
    Drukarz d(urzadzenie, stopka, QStringLiteral("Porównanie maszyn"), wszystkich);
    d.akapit(QStringLiteral("Porównanie maszyn"), d.czcionka(14, true));
    d.y += d.mm(3);

    // The title column takes 24 % of the width, at most 60 mm, and the machines share the rest
    // equally. With 180 mm and three machines that is 43.2 mm and 45.6 mm each; with 267 mm the
    // cap applies. Without machines the title column takes the full width and nothing is divided
    // by zero.
    const double w = d.szerokosc();
    const qsizetype n = t.maszyny.size();
    const double pierwsza = n > 0 ? std::min(w * 0.24, d.mm(60)) : w;
    QList<double> szer{pierwsza};
    for (qsizetype i = 0; i < n; ++i)
        szer << (w - pierwsza) / n;

    Drukarz::Wiersz naglowek{Drukarz::Komorka{}};
    for (const DaneMaszyny &m : t.maszyny) {
        Drukarz::Komorka k;
        k.tekst = m.nazwa + QStringLiteral("\n") + m.typ + QStringLiteral("\n") + m.klucz.producent;
        k.pogrubiona = true;
        // A thumbnail's worth of pixels: 24 mm at 300 dpi.
        k.obrazek = m.obrazek.isNull() || m.obrazek.height() <= 300
                        ? m.obrazek
                        : m.obrazek.scaledToHeight(300, Qt::SmoothTransformation);
        // The height is fixed whatever the pixel count: a 1200 x 900 picture, shrunk to 400 x 300
        // above, gets the same 24 mm as a smaller one.
        k.wysokoscObrazka = m.obrazek.isNull() ? 0.0 : d.mm(24);
        naglowek << k;
    }
    QList<Drukarz::Wiersz> wiersze;
    for (int i : widoczneWiersze(t, tylkoRoznice)) {
        const WierszPorownania &wp = t.wiersze[i];
        Drukarz::Wiersz r{Drukarz::Komorka{wp.tytul, wp.rozne, {}, {}, 0.0}};
        for (const KomorkaPorownania &k : wp.komorki) {
            Drukarz::Komorka c;
            c.tekst = tekstKomorki(k, locale);
            // A cell flagged both lowest and highest gets the lowest tint, as that is tested
            // first.
            if (k.najnizsza)
                c.tlo = kolorNajnizszej();
            else if (k.najwyzsza)
                c.tlo = kolorNajwyzszej();
            r << c;
        }
        wiersze << r;
    }
    d.tabela(szer, naglowek, wiersze, 9);
    return d.strony();
}
} // namespace

int malujPorownanie(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                    const QString &stopka, const QLocale &locale)
{
    return dwaPrzebiegi(urzadzenie, [&](QPagedPaintDevice &d, int wszystkich) {
        return malujPorownanieRaz(d, t, tylkoRoznice, stopka, locale, wszystkich);
    });
}

QByteArray pdfPorownania(const TabelaPorownania &t, bool tylkoRoznice, const QString &stopka,
                         const QLocale &locale)
{
    return dokumentPdf(QStringLiteral("Porównanie maszyn"), true, [&](QPagedPaintDevice &d) {
        malujPorownanie(d, t, tylkoRoznice, stopka, locale);
    });
}
