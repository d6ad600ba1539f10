#include "catalogue/danemaszyny.h"

#include "catalogue/obrazek.h"
#include "catalogue/query.h"
#include "catalogue/statements.h"
#include "common/errors.h"

DaneMaszyny wczytajDaneMaszyny(Polaczenie *polaczenie, QNetworkAccessManager *http,
                               const KluczMaszyny &klucz)
{
    DaneMaszyny d;
    d.klucz = klucz;
    const QString id = Statements::checkedKey(klucz.maszynaId);

    Zapytanie rekord(polaczenie);
    rekord.setStatement(Statements::S4(id));
    rekord.open();
    if (rekord.isEmpty())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Maszyny nie ma już w katalogu"));
    d.nazwa = rekord.asText(QStringLiteral("nazwa"));
    d.typ = rekord.asText(QStringLiteral("typ"));
    d.cena = rekord.value(QStringLiteral("cena"));
    d.cenaData = rekord.value(QStringLiteral("cena_data"));
    d.uwagi = rekord.asText(QStringLiteral("uwagi"));

    Zapytanie parametry(polaczenie);
    parametry.setStatement(Statements::S5(id));
    parametry.open();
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

    Zapytanie pomocnicze(polaczenie);
    const QString adres = adresObrazkaMaszyny(pomocnicze, rekord.asText(QStringLiteral("xz")),
                                              rekord.asText(QStringLiteral("id")));
    rekord.close();
    parametry.close();

    if (!adres.isEmpty() && http) {
        if (const std::optional<QByteArray> plik = pobierzObrazek(http, adres))
            d.obrazek = obrazJpeg(*plik);
    }
    return d;
}
