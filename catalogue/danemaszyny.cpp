#include "catalogue/danemaszyny.h"

#include "base/errors.h"
#include "base/xq2014.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/pictures/obrazek.h"
#include "catalogue/statements.h"

double DaneMaszyny::cenaLiczba() const
{
    if (cena.isNull() || !cena.isValid())
        return 0.0;
    bool ok = false;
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
    const QString id = Statements::checkedKey(klucz.maszynaId);

    Zapytanie rekord(&katalog);
    rekord.setRequest([id](Katalog &k) { return k.maszyna(id); }, Statements::S4(id));
    rekord.open();
    Zapytanie parametry(&katalog);
    parametry.setRequest([id](Katalog &k) { return k.parametry(id); }, Statements::S5(id));
    parametry.open();

    // The source that answered these rows (a fall-back may have changed it).
    if (katalog.zDysku())
        d.stanDysku = katalog.stanZ();
    d.rekord = rekord.wynik();
    d.tabelaParametrow = parametry.wynik();
    if (!parametry.isEmpty()) {
        for (parametry.first(); !parametry.eof(); parametry.next()) {
            ParametrMaszyny p;
            p.nazwa = parametry.asText(QStringLiteral("parametr"));
            p.jednostka = parametry.asText(QStringLiteral("jednostka"));
            p.wartosc = parametry.value(QStringLiteral("wartość"));
            p.min = parametry.value(QStringLiteral("min"));
            p.max = parametry.value(QStringLiteral("max"));
            p.uwagi = parametry.asText(QStringLiteral("uwagi"));
            d.parametry << p;
        }
    }
    // Gone since it was listed: the card shows the empty record, with no picture.
    if (rekord.isEmpty())
        return d;
    d.nazwa = rekord.asText(QStringLiteral("nazwa"));
    d.typ = rekord.asText(QStringLiteral("typ"));
    d.cena = rekord.value(QStringLiteral("cena"));
    d.cenaData = rekord.value(QStringLiteral("cena_data"));
    d.uwagi = rekord.asText(QStringLiteral("uwagi"));

    Zapytanie pomocnicze(&katalog);
    try {
        d.adresObrazka = adresObrazkaMaszyny(pomocnicze, rekord.asText(QStringLiteral("xz")),
                                             rekord.asText(QStringLiteral("id")));
    } catch (const KorvaloError &e) {
        // A source key or a file kind that is no number: the machine is there,
        // only its picture cannot be found. Anything else is no answer at all.
        if (e.kind() != KorvaloError::Kind::Conversion && e.kind() != KorvaloError::Kind::Range)
            throw;
        d.bladObrazka = e;
        return d;
    }
    if (!d.adresObrazka.isEmpty() && http) {
        if (const std::optional<QByteArray> plik = pobierzObrazek(http, d.adresObrazka)) {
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
    if (!d.jest())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Maszyny nie ma już w katalogu"));
    d.plikObrazka.clear();
    return d;
}
