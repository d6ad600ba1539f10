#include "catalogue/danemaszyny.h"

#include "base/errors.h"
#include "base/xq2014.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/klucze.h"
#include "catalogue/pictures/obrazek.h"

double DaneMaszyny::cenaLiczba() const
{
    if (cena.isNull() || !cena.isValid())
        return 0.0;
    bool ok = false;
    // Text can convert here too, so the type is checked as well as ok: a Double 12.5 is returned
    // at once, while the text "12.5" goes on to TekstNaLiczbe(), with 0 as its fallback.
    const double d = cena.toDouble(&ok);
    if (ok && cena.typeId() != QMetaType::QString && cena.typeId() != QMetaType::QByteArray)
        return d;
    // A price the server sends as text is read as the catalogue wrote it, not
    // as this locale would show it.
    return TekstNaLiczbe(cena.toString().trimmed(), 0.0);
}

DaneMaszyny wczytajDaneMaszyny(Katalog &katalog, HttpClient *http, const KluczMaszyny &klucz,
                               const QSize &rozmiarObrazka, Qt::AspectRatioMode tryb)
{
    DaneMaszyny d;
    d.klucz = klucz;
    const QString id = Klucz::sprawdzony(klucz.maszynaId);

    Zapytanie rekord(&katalog);
    rekord.setRequest(Prosba::maszyna(id));
    rekord.open();
    Zapytanie parametry(&katalog);
    parametry.setRequest(Prosba::parametry(id));
    parametry.open();

    // The source that answered these rows (a fall-back may have changed it).
    if (katalog.zDysku())
        d.stanDysku = katalog.stanZ();
    d.rekord = rekord.result();
    d.tabelaParametrow = parametry.result();
    if (!parametry.isEmpty()) {
        for (parametry.first(); !parametry.eof(); parametry.next()) {
            ParametrMaszyny p;
            p.nazwa = parametry.asText(Pola::parametr);
            p.jednostka = parametry.asText(Pola::jednostka);
            p.wartosc = parametry.value(Pola::wartosc);
            p.min = parametry.value(Pola::min);
            p.max = parametry.value(Pola::max);
            p.uwagi = parametry.asText(Pola::uwagi);
            d.parametry << p;
        }
    }
    // Gone since it was listed: the card shows the empty record, with no picture.
    if (rekord.isEmpty())
        return d;
    d.nazwa = rekord.asText(Pola::nazwa);
    d.typ = rekord.asText(Pola::typ);
    d.cena = rekord.value(Pola::cena);
    d.cenaData = rekord.value(Pola::cenaData);
    d.uwagi = rekord.asText(Pola::uwagi);

    Zapytanie pomocnicze(&katalog);
    try {
        d.adresObrazka =
            adresObrazkaMaszyny(pomocnicze, rekord.asText(Pola::xz), rekord.asText(Pola::id));
    } catch (const KorvaloError &e) {
        // A source key or a file kind that is no number: the machine is there,
        // only its picture cannot be found. Anything else is no answer at all.
        if (e.kind() != KorvaloError::Kind::Conversion && e.kind() != KorvaloError::Kind::Range)
            throw;
        d.bladObrazka = e;
        return d;
    }
    if (!d.adresObrazka.isEmpty() && http) {
        if (const std::optional<QByteArray> plik =
                pobierzObrazek(http, d.adresObrazka, katalog.pracaBezPolaczenia())) {
            d.obrazek = obrazJpeg(*plik, rozmiarObrazka, tryb);
            if (d.obrazek.isNull())
                d.bladObrazka =
                    KorvaloError(KorvaloError::Kind::Picture,
                                 QStringLiteral("The picture is not a valid JPEG image"));
            else
                d.plikObrazka = *plik;
        }
    }
    return d;
}

DaneMaszyny wczytajIstniejacaMaszyne(Katalog &katalog, HttpClient *http, const KluczMaszyny &klucz,
                                     const QSize &najwiekszyObrazek)
{
    DaneMaszyny d =
        wczytajDaneMaszyny(katalog, http, klucz, najwiekszyObrazek, Qt::KeepAspectRatio);
    // jest() looks at the record alone, so parameter rows without a record still count as a
    // missing machine.
    if (!d.jest())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Maszyny nie ma już w katalogu"));
    d.plikObrazka.clear();
    return d;
}
