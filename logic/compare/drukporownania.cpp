/*
 * Lays out a machine comparison on a paged device and can deliver it as PDF bytes.
 * malujPorownanieRaz does the drawing through one Drukarz: title, then the table with its header
 * row, then the legend, each moving the shared position d.y further down. malujPorownanie passes
 * it as a callback to dwaPrzebiegi, which supplies the number wszystkich that a single run cannot
 * work out itself. pdfPorownania runs the same painting inside dokumentPdf.
 */
#include "logic/compare/drukporownania.h"

#include "logic/compare/opisy.h"
#include "logic/export/strona.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace
{
// The tints and the bold titles explained, as under the table on screen.
void legenda(Drukarz &d, const QString &odniesienie)
{
    const QFont f = d.czcionka(8);
    QFont gruba = f;
    gruba.setBold(true);
    QPainter &p = d.malarz();
    const QFontMetricsF fm(f, p.device());
    const double h = fm.height();
    d.y += d.mm(2);
    d.zmiesc(h);
    p.save();
    p.setPen(Qt::black);
    double x = 0.0;
    // drawText places the baseline, so the ascent is added to make d.y the top of the line. Widths
    // are measured on the painter's own device in the font being drawn, because bold text is wider
    // and the next piece starts at x.
    const auto tekst = [&](const QString &t, const QFont &czcionka) {
        p.setFont(czcionka);
        p.drawText(QPointF(x, d.y + fm.ascent()), t);
        x += QFontMetricsF(czcionka, p.device()).horizontalAdvance(t);
    };
    // With h = 10 a swatch is 16 wide, its text starts 20 from the swatch's left edge, and 20 more
    // follow the text.
    for (const auto &[kolor, opis] :
         {std::pair{kolorNajnizszej(), QStringLiteral("najniższa wartość")},
          std::pair{kolorNajwyzszej(), QStringLiteral("najwyższa wartość")}}) {
        p.fillRect(QRectF(x, d.y, h * 1.6, h), kolor);
        x += h * 2.0;
        tekst(opis, f);
        x += h * 2.0;
    }
    tekst(QStringLiteral("pogrubiony tytuł"), gruba);
    tekst(QStringLiteral(": wartości się różnią"), f);
    p.restore();
    d.y += h;
    if (!odniesienie.isEmpty())
        d.akapit(QStringLiteral("Różnice względem: ") + odniesienie, f);
}

int malujPorownanieRaz(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                       const QString &stopka, const QLocale &locale, int odniesienie,
                       int wszystkich)
{
    Drukarz d(urzadzenie, stopka, QStringLiteral("Porównanie maszyn"), wszystkich);
    d.akapit(QStringLiteral("Porównanie maszyn"), d.czcionka(14, true));
    d.y += d.mm(3);

    const double w = d.szerokosc();
    const qsizetype n = t.maszyny.size();
    // The title column gets 24 % of the width but at most 60 mm: at 180 mm it takes 43.2, and
    // three machines share the remaining 136.8 as 45.6 each. Without machines it takes the full
    // width.
    const double pierwsza = n > 0 ? std::min(w * 0.24, d.mm(60)) : w;
    QList<double> szer{pierwsza};
    for (qsizetype i = 0; i < n; ++i)
        szer << (w - pierwsza) / n;

    // A reference past the last machine counts as none, which keeps the lookups by odniesienie
    // below within t.maszyny.
    if (odniesienie >= n)
        odniesienie = -1;
    // The empty first cell stands above the row titles, so that machine cells line up with szer.
    Drukarz::Wiersz naglowek{Drukarz::Komorka{}};
    for (qsizetype i = 0; i < n; ++i) {
        const DaneMaszyny &m = t.maszyny[i];
        Drukarz::Komorka k;
        k.tekst = m.nazwa + QStringLiteral("\n") + m.typ + QStringLiteral("\n") + m.klucz.producent;
        if (m.stanDysku.isValid())
            k.tekst += u'\n' + tekstDysku(m.stanDysku);
        if (i == odniesienie)
            k.tekst += QStringLiteral("\n(odniesienie)");
        k.pogrubiona = true;
        // A thumbnail's worth of pixels: 24 mm at 300 dpi (najwiekszyObrazekPorownania()).
        k.obrazek = m.obrazek.isNull() || m.obrazek.height() <= 300
                        ? m.obrazek
                        : m.obrazek.scaledToHeight(300, Qt::SmoothTransformation);
        k.wysokoscObrazka = m.obrazek.isNull() ? 0.0 : d.mm(24);
        naglowek << k;
    }
    QList<Drukarz::Wiersz> wiersze;
    for (int i : widoczneWiersze(t, tylkoRoznice)) {
        const WierszPorownania &wp = t.wiersze[i];
        Drukarz::Wiersz r{Drukarz::Komorka{wp.tytul, wp.rozne, {}, {}, 0.0}};
        for (qsizetype i = 0; i < wp.komorki.size(); ++i) {
            const KomorkaPorownania &k = wp.komorki[i];
            Drukarz::Komorka c;
            c.tekst = tekstKomorki(k, locale);
            // The reference's own column keeps its plain value. Cells that are not both plain
            // numbers yield an empty difference, which leaves the text unchanged.
            if (odniesienie >= 0 && i != odniesienie)
                c.tekst = OpisyPorownania::tekstZRoznica(
                    c.tekst, OpisyPorownania::roznicaKomorek(k, wp.komorki[odniesienie], locale));
            if (k.najnizsza)
                c.tlo = kolorNajnizszej();
            else if (k.najwyzsza)
                c.tlo = kolorNajwyzszej();
            r << c;
        }
        wiersze << r;
    }
    d.tabela(szer, naglowek, wiersze, 9);
    legenda(d, odniesienie >= 0 ? tytulMaszyny(t.maszyny[odniesienie]) : QString());
    return d.strony();
}
} // namespace

int malujPorownanie(QPagedPaintDevice &urzadzenie, const TabelaPorownania &t, bool tylkoRoznice,
                    const QString &stopka, const QLocale &locale, int odniesienie)
{
    return dwaPrzebiegi(urzadzenie, [&](QPagedPaintDevice &d, int wszystkich) {
        return malujPorownanieRaz(d, t, tylkoRoznice, stopka, locale, odniesienie, wszystkich);
    });
}

QByteArray pdfPorownania(const TabelaPorownania &t, bool tylkoRoznice, const QString &stopka,
                         const QLocale &locale, int odniesienie)
{
    return dokumentPdf(QStringLiteral("Porównanie maszyn"), true, [&](QPagedPaintDevice &d) {
        malujPorownanie(d, t, tylkoRoznice, stopka, locale, odniesienie);
    });
}

QSize najwiekszyObrazekPorownania()
{
    // The height matches the 300 pixel limit in malujPorownanieRaz, so the two must change
    // together.
    return {900, 300};
}
