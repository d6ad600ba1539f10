/*
 * Lays out and paints machine cards, tables and footers on a paged device, and can collect the
 * pages as PDF bytes. Drukarz holds the painter and the position y: its constructor starts the
 * painter and draws the first footer, each paragraph line or table row moves y down, and a page
 * break draws the next footer and sets y back to 0. The page total is not known in advance, so
 * dwaPrzebiegi runs the painting once to count and once for real. The page layout must be set
 * before a Drukarz is created, because the constructor reads the page size.
 */
#include "logic/export/strona.h"

#include "base/errors.h"
#include "base/xq2014.h"
#include "base/zawijanie.h"
#include "catalogue/client/query.h"
#include "catalogue/profiles.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextLayout>

namespace
{
// Used both when a row is measured and when it is drawn; the two must match or the text would not
// fit its frame.
const double padding_mm = 1.2;

QString bezKoncowLinii(QString s)
{
    // CRLF goes first, or it would turn into two breaks. QTextLayout breaks a line at
    // LineSeparator, not at a plain line feed.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(u'\n', QChar::LineSeparator);
    return s;
}

// Where the footer's left text may be cut: before each of its dashes but the
// last, the first first. What follows the first is the catalogue-on-disk mark,
// the program's version and the date of printing; after the second to last,
// the version and the date alone.
QList<qsizetype> ciecia(const QString &lewa)
{
    QList<qsizetype> wynik;
    const qsizetype ostatnia = lewa.lastIndexOf(u'\u2014');
    for (qsizetype i = lewa.indexOf(u'\u2014'); i > 0 && i < ostatnia;
         i = lewa.indexOf(u'\u2014', i + 1)) {
        // The cut moves back over the spaces, so the tail keeps its spacing. With "Baza", "P" and
        // "D" joined by dashes that have three spaces on each side, the first dash is at 7 and the
        // cut at 4; the last dash, at 15, gives none.
        qsizetype od = i;
        while (od > 0 && lewa[od - 1].isSpace())
            --od;
        if (od > 0)
            wynik << od;
    }
    return wynik;
}

// The left text in `szerokosc`: the database's name shortens first, then the
// disk mark; when not even the version and the date fit, the text loses its
// start, so the date stays.
QString skrocLewa(const QString &lewa, const QFontMetricsF &miara, double szerokosc)
{
    if (miara.horizontalAdvance(lewa) <= szerokosc)
        return lewa;
    for (const qsizetype od : ciecia(lewa)) {
        const QString ogon = lewa.mid(od);
        const QString glowa = miara.elidedText(lewa.left(od), Qt::ElideRight,
                                               szerokosc - miara.horizontalAdvance(ogon));
        // A head of one character or none, such as a bare ellipsis, says nothing, so the next cut
        // is tried with a shorter tail.
        if (glowa.size() > 1)
            return glowa + ogon;
    }
    return miara.elidedText(lewa, Qt::ElideLeft, szerokosc);
}

void ustawStrone(QPagedPaintDevice &u, QPageLayout::Orientation o)
{
    // Leaves a printable area of 180 × 267 mm in portrait and 267 × 180 mm in landscape; Drukarz
    // counts its positions from that area's corner.
    u.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(15, 15, 15, 15),
                                QPageLayout::Millimeter));
}
} // namespace

QString tekstDysku(const QDateTime &stan)
{
    if (!stan.isValid())
        return {};
    return QStringLiteral("katalog z dysku, stan z ") +
           stan.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString tekstStopki(const QString &profil, const QString &baza, double wersja, const QDate &data,
                    const QLocale &locale, const QDateTime &stanDysku)
{
    // QString::number writes a point whatever the locale, so 2.5 becomes "2.50" and, where the
    // locale has a comma, "2,50".
    QString numer = QString::number(wersja, 'f', 2);
    numer.replace(u'.', locale.decimalPoint());
    QString nazwa =
        profil.isEmpty() ? baza : profil + QStringLiteral(" (") + baza + QStringLiteral(")");
    if (stanDysku.isValid())
        nazwa += QStringLiteral("   \u2014   ") + tekstDysku(stanDysku);
    // ciecia relies on this order: the last dash stands before the date, the one before it before
    // the version. The three texts go in with one arg call, so a %2 inside the database's name is
    // not replaced.
    return QStringLiteral("Baza danych: %1   \u2014   Korvalo %2   \u2014   %3")
        .arg(nazwa, numer, tekstDaty(data));
}

QString stopkaTeraz(const QString &baza, const QDateTime &stanDysku)
{
    return tekstStopki(Profile::nazwaDlaBazy(baza), baza, WersjaBiezaca.Numer, QDate::currentDate(),
                       QLocale(), stanDysku);
}

TekstyStopki ulozStopke(const QString &lewa, const QString &tytul, const QString &strona,
                        const QFontMetricsF &miara, double szerokosc)
{
    const QString kreska = QStringLiteral("   \u2014   ");
    const double odstep = miara.horizontalAdvance(kreska);
    const double numer = miara.horizontalAdvance(strona);
    const auto prawa = [&](const QString &t) { return t.isEmpty() ? strona : t + kreska + strona; };
    if (miara.horizontalAdvance(lewa) + odstep + miara.horizontalAdvance(prawa(tytul)) <= szerokosc)
        return {lewa, prawa(tytul)};
    // What the left text and the title share, beside the page number and the gaps.
    const double wspolne = std::max(0.0, szerokosc - numer - 2 * odstep);
    QString t;
    if (!tytul.isEmpty()) {
        // The title leaves the left text room for all but the database's name
        // (and a few letters of that), down to a quarter of the line.
        const QList<qsizetype> c = ciecia(lewa);
        const double lewejNajmniej =
            c.isEmpty()
                ? 0.0
                : miara.horizontalAdvance(lewa.mid(c.first())) +
                      miara.horizontalAdvance(lewa.left(std::min<qsizetype>(c.first(), 14)));
        // With 900 to share, a left text of 700 and a title of 500, the title could take max(200,
        // 450) = 450. If the left text needs at least 500, that drops to 400, still above the
        // floor of 225, so the title gets up to 400 and the left text the rest.
        const double naTytul =
            std::max(std::min(std::max(wspolne - miara.horizontalAdvance(lewa), wspolne / 2.0),
                              wspolne - lewejNajmniej),
                     wspolne / 4.0);
        t = miara.elidedText(tytul, Qt::ElideRight, naTytul);
    }
    // Without a title only one gap is needed, so the left text gets the other one back.
    const double naLewa = wspolne - (t.isEmpty() ? -odstep : miara.horizontalAdvance(t));
    return {skrocLewa(lewa, miara, naLewa), prawa(t)};
}

void ustawStroneKarty(QPagedPaintDevice &urzadzenie)
{
    ustawStrone(urzadzenie, QPageLayout::Portrait);
}

void ustawStronePorownania(QPagedPaintDevice &urzadzenie)
{
    ustawStrone(urzadzenie, QPageLayout::Landscape);
}

QSizeF dopasowany(const QSizeF &rozmiar, const QSizeF &pole)
{
    // An empty size has no ratio to keep. Otherwise the result fills the box in at least one
    // direction: 1200 × 800 in 75 × 56 becomes 75 × 50, and a smaller picture is enlarged.
    if (rozmiar.isEmpty())
        return {};
    return rozmiar.scaled(pole, Qt::KeepAspectRatio);
}

Drukarz::Drukarz(QPagedPaintDevice &urzadzenie, const QString &stopka, const QString &tytul,
                 int wszystkich)
    : m_urzadzenie(urzadzenie), m_stopka(stopka), m_tytul(tytul), m_wszystkich(wszystkich)
{
    if (!m_malarz.begin(&m_urzadzenie))
        throw KorvaloError(KorvaloError::Kind::Io, QStringLiteral("Nie można rozpocząć wydruku"));
    m_szerokosc = m_urzadzenie.width();
    const double wysokoscStopki = QFontMetricsF(czcionka(8), &m_urzadzenie).height();
    m_dol = m_urzadzenie.height() - wysokoscStopki - mm(4);
    rysujStopke();
}

Drukarz::~Drukarz()
{
    if (m_malarz.isActive())
        m_malarz.end();
}

QFont Drukarz::czcionka(double punkty, bool pogrubiona) const
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punkty);
    f.setBold(pogrubiona);
    return f;
}

double Drukarz::mm(double milimetry) const
{
    return milimetry * m_urzadzenie.logicalDpiY() / 25.4;
}

void Drukarz::rysujStopke()
{
    const QFont f = czcionka(8);
    // Saved and restored because a page break can come in the middle of a paragraph, whose pen
    // must survive the footer.
    m_malarz.save();
    m_malarz.setFont(f);
    m_malarz.setPen(Qt::darkGray);
    const double h = QFontMetricsF(f, &m_urzadzenie).height();
    const QRectF r(0, m_urzadzenie.height() - h, m_szerokosc, h);
    m_malarz.drawLine(QPointF(0, r.top() - mm(1)), QPointF(m_szerokosc, r.top() - mm(1)));
    // In the counting pass the total is 0 and neither title nor page number is drawn. The footer
    // keeps its height of one line either way, so the pages break at the same places in both
    // passes.
    const QString strona = m_wszystkich > 0
                               ? QStringLiteral("Strona %1 z %2").arg(m_strony).arg(m_wszystkich)
                               : QString();
    const TekstyStopki t =
        strona.isEmpty()
            ? TekstyStopki{skrocLewa(m_stopka, QFontMetricsF(f, &m_urzadzenie), m_szerokosc),
                           QString()}
            : ulozStopke(m_stopka, m_tytul, strona, QFontMetricsF(f, &m_urzadzenie), m_szerokosc);
    m_malarz.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, t.lewa);
    if (!t.prawa.isEmpty())
        m_malarz.drawText(r, Qt::AlignRight | Qt::AlignVCenter, t.prawa);
    m_malarz.restore();
    y = 0.0;
}

void Drukarz::nowaStrona()
{
    m_urzadzenie.newPage();
    // Raised before the footer is drawn, since the footer prints it.
    ++m_strony;
    rysujStopke();
}

bool Drukarz::zmiesc(double wysokosc)
{
    // At y 0 the page is still fresh: something taller than a page is drawn there, as a break
    // would only leave an empty page behind.
    if (y + wysokosc <= m_dol || y == 0.0)
        return false;
    nowaStrona();
    return true;
}

void Drukarz::akapit(const QString &tekst, const QFont &f, double lewo)
{
    QTextLayout uklad(bezKoncowLinii(tekst), f, &m_urzadzenie);
    QTextOption opcje;
    opcje.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    uklad.setTextOption(opcje);
    uklad.beginLayout();
    QList<QTextLine> linie;
    for (QTextLine l = uklad.createLine(); l.isValid(); l = uklad.createLine()) {
        // The width decides where this line ends and so where the next createLine starts.
        l.setLineWidth(m_szerokosc - lewo);
        l.setPosition(QPointF(0, 0));
        linie << l;
    }
    uklad.endLayout();
    m_malarz.save();
    m_malarz.setPen(Qt::black);
    for (const QTextLine &l : std::as_const(linie)) {
        // Each line is placed on its own, so a long paragraph can run on over several pages.
        zmiesc(l.height());
        l.draw(&m_malarz, QPointF(lewo, y));
        y += l.height();
    }
    m_malarz.restore();
}

// Fits a cell's text to its width: the font shrinks until the longest word fits, and only then are
// the lines broken. wysokoscWiersza and rysujWiersz must ask with the same width and size, or the
// measured height would not match the drawn text.
Drukarz::UkladKomorki Drukarz::uklad(const Komorka &k, double szerokosc, double punkty) const
{
    const QStringList akapity = bezKoncowLinii(k.tekst).split(QChar::LineSeparator);
    QStringList slowa;
    for (const QString &a : akapity)
        slowa << a.split(u' ', Qt::SkipEmptyParts);
    UkladKomorki u;
    u.czcionka = czcionka(punkty, k.pogrubiona);
    auto najdluzsze = [&](const QFont &f) {
        const QFontMetricsF fm(f, &m_urzadzenie);
        double n = 0.0;
        for (const QString &s : std::as_const(slowa))
            n = std::max(n, fm.horizontalAdvance(s));
        return n;
    };
    // Goes down in half points while the size is above 60 % of the wanted one: from 9 the limit is
    // 5.4, so 5.5 still takes a step and 5.0 is the smallest.
    for (double p = punkty; najdluzsze(u.czcionka) > szerokosc && p > punkty * 0.6;) {
        p -= 0.5;
        u.czcionka = czcionka(p, k.pogrubiona);
    }
    // Some word is too wide even in the smallest font, so Qt may break it at any letter.
    if (najdluzsze(u.czcionka) > szerokosc) {
        u.tekst = akapity.join(u'\n');
        u.flagi = Qt::TextWordWrap | Qt::TextWrapAnywhere;
        return u;
    }
    const QFontMetricsF fm(u.czcionka, &m_urzadzenie);
    const auto miara = [&fm](const QString &t) { return fm.horizontalAdvance(t); };
    QStringList linie;
    for (const QString &a : akapity)
        linie << linieWSpacjach(a, miara, szerokosc);
    u.tekst = linie.join(u'\n');
    return u;
}

double Drukarz::wysokoscWiersza(const QList<double> &szerokosci, const Wiersz &w, double punkty)
{
    const double pad = mm(padding_mm);
    double h = 0.0;
    for (int i = 0; i < w.size() && i < szerokosci.size(); ++i) {
        const UkladKomorki u = uklad(w[i], szerokosci[i] - 2 * pad, punkty);
        const QRectF r =
            QFontMetricsF(u.czcionka, &m_urzadzenie)
                .boundingRect(QRectF(0, 0, szerokosci[i] - 2 * pad, 1e6), u.flagi, u.tekst);
        // An empty cell still takes one line, so a row of empty cells keeps a normal height.
        double c =
            w[i].tekst.isEmpty() ? QFontMetricsF(u.czcionka, &m_urzadzenie).height() : r.height();
        // Counts the height set aside for the picture, not its scaled height, just as rysujWiersz
        // moves the text down.
        if (!w[i].obrazek.isNull())
            c += w[i].wysokoscObrazka + pad;
        h = std::max(h, c);
    }
    return h + 2 * pad;
}

void Drukarz::rysujWiersz(const QList<double> &szerokosci, const Wiersz &w, double punkty,
                          double wysokosc)
{
    const double pad = mm(padding_mm);
    double x = 0.0;
    m_malarz.save();
    QPen pioro(Qt::gray);
    pioro.setWidthF(mm(0.2));
    for (int i = 0; i < szerokosci.size(); ++i) {
        const QRectF komorka(x, y, szerokosci[i], wysokosc);
        if (i < w.size()) {
            // Background, picture, text, then frame: the fill would cover a frame drawn earlier.
            if (w[i].tlo.isValid())
                m_malarz.fillRect(komorka, w[i].tlo);
            QRectF tekst = komorka.adjusted(pad, pad, -pad, -pad);
            if (!w[i].obrazek.isNull()) {
                const QSizeF s =
                    dopasowany(w[i].obrazek.size(), QSizeF(tekst.width(), w[i].wysokoscObrazka));
                m_malarz.drawImage(QRectF(tekst.topLeft(), s), w[i].obrazek);
                tekst.setTop(tekst.top() + w[i].wysokoscObrazka + pad);
            }
            const UkladKomorki u = uklad(w[i], tekst.width(), punkty);
            m_malarz.setPen(Qt::black);
            m_malarz.setFont(u.czcionka);
            m_malarz.drawText(tekst, Qt::AlignLeft | Qt::AlignTop | u.flagi, u.tekst);
        }
        m_malarz.setPen(pioro);
        m_malarz.setBrush(Qt::NoBrush);
        m_malarz.drawRect(komorka);
        x += szerokosci[i];
    }
    m_malarz.restore();
    y += wysokosc;
}

void Drukarz::tabela(const QList<double> &szerokosci, const Wiersz &naglowek,
                     const QList<Wiersz> &wiersze, double punkty)
{
    const double hn = wysokoscWiersza(szerokosci, naglowek, punkty);
    // The header never stands alone at the foot of a page.
    const double pierwszy =
        wiersze.isEmpty() ? 0.0 : wysokoscWiersza(szerokosci, wiersze[0], punkty);
    zmiesc(hn + pierwszy);
    rysujWiersz(szerokosci, naglowek, punkty, hn);
    for (const Wiersz &w : wiersze) {
        const double h = wysokoscWiersza(szerokosci, w, punkty);
        // A row is not split: one that does not fit goes whole to a new page, under a repeated
        // header.
        if (y + h > m_dol) {
            nowaStrona();
            rysujWiersz(szerokosci, naglowek, punkty, hn);
        }
        rysujWiersz(szerokosci, w, punkty, h);
    }
}

int dwaPrzebiegi(QPagedPaintDevice &urzadzenie,
                 const std::function<int(QPagedPaintDevice &, int wszystkich)> &maluj)
{
    // maluj is called twice, so it must paint the same pages each time and carry nothing over from
    // the first run. A total of 0 tells it that the number is not known yet.
    int wszystkich = 0;
    {
        QBuffer nic;
        nic.open(QIODevice::WriteOnly);
        QPdfWriter liczenie(&nic);
        // The trial device takes over the resolution and page layout, since a difference in either
        // could move the page breaks and make the total wrong.
        liczenie.setResolution(urzadzenie.logicalDpiX());
        liczenie.setPageLayout(urzadzenie.pageLayout());
        wszystkich = maluj(liczenie, 0);
    }
    return maluj(urzadzenie, wszystkich);
}

namespace
{
int malujKarteRaz(QPagedPaintDevice &urzadzenie, const DaneMaszyny &m, const QString &stopka,
                  const QLocale &locale, int wszystkich)
{
    const QString naglowek = m.typ.isEmpty() ? m.nazwa : m.nazwa + QStringLiteral(" ") + m.typ;
    Drukarz d(urzadzenie, stopka, naglowek, wszystkich);
    QPainter &p = d.malarz();
    const double w = d.szerokosc();

    // Title: name and type.
    const QFont tytul = d.czcionka(16, true);
    d.akapit(naglowek, tytul);
    d.y += d.mm(3);

    // The picture on the right, at its own aspect ratio.
    const double gora = d.y;
    double prawy = w;
    if (!m.obrazek.isNull()) {
        const QSizeF s = dopasowany(m.obrazek.size(), QSizeF(d.mm(75), d.mm(56)));
        const QRectF r(w - s.width(), gora, s.width(), s.height());
        p.drawImage(r, m.obrazek);
        prawy = r.left() - d.mm(5);
    }

    // Manufacturer, group, price and its date, left of the picture.
    const QFont etykieta = d.czcionka(10, true);
    const QFont wartosc = d.czcionka(10);
    const double wl = QFontMetricsF(etykieta, &urzadzenie).height() * 1.3;
    const double kolumna = d.mm(32);
    // Draws one line of label and value at d.y and moves down by its height. A value too long for
    // the space ends in an ellipsis, so it cannot run into the picture.
    auto pole = [&](const QString &nazwa, const QString &tekst) {
        p.setPen(Qt::black);
        p.setFont(etykieta);
        p.drawText(QRectF(0, d.y, kolumna, wl), Qt::AlignLeft | Qt::AlignVCenter, nazwa);
        p.setFont(wartosc);
        p.drawText(
            QRectF(kolumna, d.y, prawy - kolumna, wl),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(wartosc, &urzadzenie).elidedText(tekst, Qt::ElideRight, prawy - kolumna));
        d.y += wl;
    };
    pole(QStringLiteral("Producent"), m.klucz.producent);
    pole(QStringLiteral("Grupa maszyn"), m.klucz.grupa);
    pole(QStringLiteral("Cena (tys.zł)"), tekstWartosci(m.cena, locale));
    pole(QStringLiteral("Data ceny"), tekstWartosci(m.cenaData, locale));
    // The four fields may end above the picture's foot; what follows must start below whichever
    // reaches lower.
    if (!m.obrazek.isNull())
        d.y =
            std::max(d.y, gora + dopasowany(m.obrazek.size(), QSizeF(d.mm(75), d.mm(56))).height());
    d.y += d.mm(4);

    // The remarks, whole.
    if (!m.uwagi.isEmpty()) {
        // Asks for two lines, so that the heading is not left alone at the foot of a page.
        d.zmiesc(wl * 2);
        p.setFont(etykieta);
        p.drawText(QRectF(0, d.y, w, wl), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Uwagi"));
        d.y += wl;
        d.akapit(m.uwagi, wartosc);
        d.y += d.mm(4);
    }

    // The parameter table.
    // The range as one text, as the comparison reads it ("0,5–0,7").
    const QList<double> szer{w * 0.28, w * 0.12, w * 0.16, w * 0.12, w * 0.32};
    // The column shares add up to 1, so the table fills the page's width; a new column needs a
    // share, a title and a cell in each row.
    Drukarz::Wiersz tytuly;
    for (const char *t : {"parametr", "wartość", "zakres", "jednostka", "uwagi"})
        tytuly << Drukarz::Komorka{QString::fromUtf8(t), true, QColor(0xee, 0xee, 0xee), {}, 0.0};
    QList<Drukarz::Wiersz> wiersze;
    for (const ParametrMaszyny &par : m.parametry) {
        // A value of 0 beside a real range stands for that range (as the search reads it).
        const bool zakres = !par.min.isNull() && !par.max.isNull() &&
                            par.max.toDouble() > par.min.toDouble() &&
                            (par.wartosc.isNull() || par.wartosc.toDouble() == 0.0);
        // With value 0 and bounds 0.5 and 0.7 the value cell stays empty and the range cell shows
        // the bounds.
        wiersze << Drukarz::Wiersz{
            {par.nazwa, false, {}, {}, 0.0},
            {zakres ? QString() : tekstWartosci(par.wartosc, locale), false, {}, {}, 0.0},
            {tekstZakresu(par.min, par.max, locale), false, {}, {}, 0.0},
            {par.jednostka, false, {}, {}, 0.0},
            {par.uwagi, false, {}, {}, 0.0}};
    }
    d.tabela(szer, tytuly, wiersze, 9);
    return d.strony();
}
} // namespace

int malujKarte(QPagedPaintDevice &urzadzenie, const DaneMaszyny &m, const QString &stopka,
               const QLocale &locale)
{
    return dwaPrzebiegi(urzadzenie, [&](QPagedPaintDevice &d, int wszystkich) {
        return malujKarteRaz(d, m, stopka, locale, wszystkich);
    });
}

QByteArray dokumentPdf(const QString &tytul, bool pozioma,
                       const std::function<void(QPagedPaintDevice &)> &maluj)
{
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    {
        // The writer must be gone before the bytes are returned, and the buffer, declared first,
        // outlives it.
        QPdfWriter pdf(&bufor);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Korvalo"));
        pdf.setTitle(tytul);
        if (pozioma)
            ustawStronePorownania(pdf);
        else
            ustawStroneKarty(pdf);
        maluj(pdf);
    }
    return dane;
}

QByteArray pdfKarty(const DaneMaszyny &m, const QString &stopka, const QLocale &locale)
{
    const QString tytul = m.typ.isEmpty() ? m.nazwa : m.nazwa + QStringLiteral(" ") + m.typ;
    return dokumentPdf(tytul, false,
                       [&](QPagedPaintDevice &d) { malujKarte(d, m, stopka, locale); });
}

QSize najwiekszyObrazekKarty()
{
    // The card's picture box, 75 × 56 mm, at the 300 dots per inch set in dokumentPdf: 75 * 300 /
    // 25.4 = 885.8 and 56 * 300 / 25.4 = 661.4, rounded. A change to the box or the resolution has
    // to be carried over here.
    return {886, 661};
}
