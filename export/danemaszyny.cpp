/*
 * Gathers what the catalogue holds on one machine into a DaneMaszyny and turns raw values into
 * text. wczytajDaneMaszyny reads the record first, since the source and file lookups take their
 * keys from it, then the parameters, and last fetches the picture over HTTP. A missing record is
 * raised as an error, while a picture that cannot be had leaves the image null. tekstPola and
 * tekstLiczby format single values for a given locale.
 */
#include "export/danemaszyny.h"

#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/adresurl.h"
#include "common/errors.h"
#include "common/httpget.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImageReader>
#include <QLocale>

namespace
{
QImage pobierzObrazek(QNetworkAccessManager *http, const QString &adres)
{
    HttpGet get;
    get.url = adresZapytania(adres);
    // The setting is in seconds and timeoutMs in milliseconds: a setting of 10 gives 10000.
    get.timeoutMs =
        1000 * DeploymentSettings::timeoutSeconds(QStringLiteral("web/picture_timeout"), 10);
    HttpResult r = httpGet(http, get);
    if (!r.ok)
        return {};
    // The buffer reads r.body in place, so r has to outlive the decoding; data that is no readable
    // image gives a null QImage.
    QBuffer bufor(&r.body);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor, "JPEG");
    return czytnik.read();
}
} // namespace

DaneMaszyny wczytajDaneMaszyny(Polaczenie *polaczenie, QNetworkAccessManager *http,
                               const KluczMaszyny &klucz)
{
    DaneMaszyny d;
    d.klucz = klucz;
    const QString id = Statements::checkedKey(klucz.maszynaId);

    Zapytanie rekord(polaczenie);
    rekord.setStatement(Statements::S4(id));
    rekord.open();
    // Checked before any field is read; the later queries are not run for a machine that is gone.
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

    // The picture as the card finds it: the last source row, the first named file.
    Zapytanie pomocnicze(polaczenie);
    QString zrodlo;
    const QString xz = rekord.asText(QStringLiteral("xz")).trimmed();
    if (!xz.isEmpty()) {
        pomocnicze.setStatement(Statements::S6(xz));
        pomocnicze.open();
        if (!pomocnicze.isEmpty()) {
            // No early exit: each row overwrites zrodlo, so rows A, B leave B, and no rows leave
            // it empty.
            for (pomocnicze.first(); !pomocnicze.eof(); pomocnicze.next())
                zrodlo = pomocnicze.asText(QStringLiteral("nazwa"));
        }
        pomocnicze.close();
    }
    QString plik;
    pomocnicze.setStatement(Statements::S7(rekord.asText(QStringLiteral("id"))));
    pomocnicze.open();
    if (!pomocnicze.isEmpty()) {
        // Stops once plik is set: rows with typ 2 "a", typ 1 "b", typ 1 "c" give "b".
        for (pomocnicze.first(); !pomocnicze.eof() && plik.isEmpty(); pomocnicze.next()) {
            const QString nazwa = pomocnicze.asText(QStringLiteral("nazwa"));
            if (!nazwa.isEmpty() && pomocnicze.asInteger(QStringLiteral("typ")) == 1)
                plik = nazwa;
        }
    }
    pomocnicze.close();
    // rekord stays open until here because xz and id are read from it for the two lookups above.
    rekord.close();
    parametry.close();

    if (!plik.isEmpty() && http) {
        d.obrazek = pobierzObrazek(http, DeploymentSettings::value(QStringLiteral("web/pictures")) +
                                             QStringLiteral("/korvalo3/dane/") + zrodlo +
                                             QStringLiteral("/") + plik);
    }
    return d;
}

QString tekstLiczby(double v, const QLocale &locale)
{
    // Fifteen significant digits hide binary rounding, so 0.1 stays 0.1; no group separators are
    // added, and 1234.5 with a decimal comma becomes 1234,5.
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', locale.decimalPoint());
    return s;
}

QString tekstPola(const QVariant &v, const QLocale &locale)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return tekstLiczby(v.toDouble(), locale);
    case QMetaType::QDate:
        return locale.toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly 00:00 counts as a plain date, so no hour is shown; any other time is
        // printed with the date.
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}
