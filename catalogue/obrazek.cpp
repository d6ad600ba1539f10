/*
 * Takes a machine to its picture in three steps: adresObrazkaMaszyny() builds the address from two
 * lookups, pobierzObrazek() fetches the bytes over HTTP, and obrazJpeg() decodes them. Both
 * lookups share one scratch query, so the first is closed before the second sets its statement. No
 * picture gives an empty address, a failed fetch an empty optional, and undecodable bytes a null
 * image.
 */
#include "catalogue/obrazek.h"

#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/adresurl.h"
#include "common/httpget.h"

#include <QBuffer>
#include <QImageReader>

QString adresObrazkaMaszyny(Zapytanie &pomocnicze, const QString &xz, const QString &maszynaId)
{
    // The scratch query holds no result afterwards, however the lookup ends.
    struct ZamknijNaKoniec {
        Zapytanie &q;
        ~ZamknijNaKoniec() { q.close(); }
    } zamknij{pomocnicze};

    // A machine without a source has an empty folder, like a deleted source.
    QString zrodlo;
    if (!xz.trimmed().isEmpty()) {
        pomocnicze.setStatement(Statements::S6(xz.trimmed()));
        pomocnicze.open();
        if (!pomocnicze.isEmpty()) {
            // Each row overwrites the one before, so the last row names the folder.
            for (pomocnicze.first(); !pomocnicze.eof(); pomocnicze.next())
                zrodlo = pomocnicze.asText(QStringLiteral("nazwa"));
        }
        pomocnicze.close();
    }

    QString plik;
    pomocnicze.setStatement(Statements::S7(maszynaId));
    pomocnicze.open();
    if (!pomocnicze.isEmpty()) {
        for (pomocnicze.first(); !pomocnicze.eof(); pomocnicze.next()) {
            // Once a name is found, the remaining rows are walked to the end but not looked at.
            if (!plik.isEmpty())
                continue;
            const QString nazwa = pomocnicze.asText(QStringLiteral("nazwa"));
            if (!nazwa.isEmpty() && pomocnicze.asInteger(QStringLiteral("typ")) == 1)
                plik = nazwa;
        }
    }
    pomocnicze.close();

    if (plik.isEmpty())
        return QString();
    return DeploymentSettings::value(QStringLiteral("web/pictures")) +
           QStringLiteral("/korvalo3/dane/") + zrodlo + QStringLiteral("/") + plik;
}

std::optional<QByteArray> pobierzObrazek(QNetworkAccessManager *http, const QString &adres)
{
    HttpGet get;
    get.url = adresZapytania(adres);
    get.timeoutMs =
        1000 * DeploymentSettings::timeoutSeconds(QStringLiteral("web/picture_timeout"), 10);
    get.tlsCaFile = DeploymentSettings::value(QStringLiteral("web/tls_ca")).trimmed();
    get.server = Wait::Server::Pictures;
    HttpResult r = httpGet(http, get);
    if (!r.ok)
        return std::nullopt;
    return std::move(r.body);
}

QImage obrazJpeg(const QByteArray &dane, const QSize &rozmiar)
{
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor, "JPEG");
    // A default QSize is invalid and means full size. The target has to be set before read(),
    // which does the scaling.
    if (rozmiar.isValid())
        czytnik.setScaledSize(rozmiar);
    return czytnik.read();
}
