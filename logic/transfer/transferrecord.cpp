#include "logic/transfer/transferrecord.h"

#include "base/platform/codepage.h"
#include "base/xq2014.h"

#include <QByteArray>

namespace
{
QString dwaMiejsca(double x)
{
    return LiczbaNaTekst(x, 2, 2);
}

QString calosc(double x)
{
    return LiczbaNaTekst(x, 0, 0);
}

// The record is one line: a line break, tab, NUL or any other control character
// in a text would split it or cut it short, so each is written as a blank. The
// separators stay as they are; the record has always carried them unchanged.
QString jednaLinia(QString tekst)
{
    for (QChar &c : tekst) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line ||
            k == QChar::Separator_Paragraph)
            c = u' ';
    }
    return tekst;
}

// The sister program has always received these words as Windows-1250 bytes
// read in the system's code page.
QString slowoStale(const char *bajtyCp1250)
{
    return Platform::fromAnsi(QByteArray(bajtyCp1250));
}
} // namespace

qint32 kodTypu(ZrodloRekordu &zrodlo)
{
    const double kod = zrodlo.parametr(QStringLiteral("typ_tarnix7"));
    if (kod != 0.0)
        return ZaokraglijBankowo(kod);
    return zrodlo.kodGrupy();
}

QString rekordTransferu(const KartaMaszyny &karta, ZrodloRekordu &zrodlo)
{
    const qint32 t = kodTypu(zrodlo);
    const auto p = [&zrodlo](const char *nazwa) {
        return zrodlo.parametr(QString::fromUtf8(nazwa));
    };

    QString r = QStringLiteral("m#0|");
    r += jednaLinia(karta.grupa) + u'@' + jednaLinia(karta.producent) + u'-' +
         jednaLinia(karta.nazwa) + u'-' + jednaLinia(karta.typ) + u'|';

    double cena = karta.cena * 1000.0;
    if (!(cena > 0.0))
        cena = p("cena") * 1000.0;
    r += dwaMiejsca(cena) + u'|';

    const bool silnik = zrodlo.silnik();
    r += dwaMiejsca(silnik ? p("moc") : p("zapotrz.mocy")) + u'|';
    r += dwaMiejsca(p("wydajność")) + u'/';
    r += dwaMiejsca(p("wydajność (2)")) + u'|';
    r += QStringLiteral("0|");

    double powierzchnia = p("powierzchnia garażu");
    if (powierzchnia == 0.0) {
        const double szerokosc = p("szerokość");
        powierzchnia = szerokosc * p("długość");
    }
    if (t == 15)
        powierzchnia *= 1.3;
    r += dwaMiejsca(powierzchnia) + u'|';

    r += dwaMiejsca(p("opłaty stałe")) + u'|';
    r += dwaMiejsca(p("kns")) + u'|';
    r += (silnik ? dwaMiejsca(p("g") / 840.0) : QStringLiteral("1")) + u'|';
    r += calosc(p("n")) + u'|';
    r += CalkowitaNaTekst(t) + u'|';
    r += (t == 5 || t == 8 || t == 15 ? slowoStale("gara\xbf") : QStringLiteral("wiata")) + u'|';
    r += calosc(p("obsługa")) + u'|';
    r += QStringLiteral("0|");
    r += calosc(p("t")) + u'|';
    r += QStringLiteral("1|");
    r += (t == 0 || t == 4 || t == 8 || t == 12 ? slowoStale("ci\xb9gnik") : QString()) + u'|';
    r += u'|';
    r += QStringLiteral("ON|");
    r += dwaMiejsca(p("materiały")) + u'#';
    r += jednaLinia(karta.adresObrazka);
    return r;
}
