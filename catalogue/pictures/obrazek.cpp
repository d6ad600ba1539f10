/*
 * Finds a machine's picture, fetches it by way of the store of kept pictures, and decodes it. The
 * address that adresObrazkaMaszyny() builds is also the key under which pamiecObrazkow() keeps the
 * bytes with their ETag and Last-Modified. pobierzObrazek() looks there first, sends those two
 * values along with its request, and falls back on the kept bytes when no whole answer comes.
 * rozmiarDoPobrania() asks the same store whether there is anything to download, while the JPEG
 * helpers work on bytes alone.
 */
#include "catalogue/pictures/obrazek.h"

#include "base/adresurl.h"
#include "base/httpget.h"
#include "catalogue/bezpolaczenia.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/pictures/pamiecobrazkow.h"
#include "catalogue/settings.h"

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
    if (const QString id = xz.trimmed(); !id.isEmpty()) {
        pomocnicze.setRequest(Prosba::zrodloDanych(id));
        pomocnicze.open();
        if (!pomocnicze.isEmpty()) {
            for (pomocnicze.first(); !pomocnicze.eof(); pomocnicze.next())
                zrodlo = pomocnicze.asText(Pola::nazwa);
        }
        pomocnicze.close();
    }

    QString plik;
    pomocnicze.setRequest(Prosba::pliki(maszynaId));
    pomocnicze.open();
    if (!pomocnicze.isEmpty()) {
        for (pomocnicze.first(); !pomocnicze.eof(); pomocnicze.next()) {
            if (!plik.isEmpty())
                continue;
            const QString nazwa = pomocnicze.asText(Pola::nazwa);
            if (!nazwa.isEmpty() && pomocnicze.asInteger(Pola::typ) == 1)
                plik = nazwa;
        }
    }
    pomocnicze.close();

    if (plik.isEmpty())
        return QString();
    // With source folder a and file b.jpg the address ends in /korvalo3/dane/a/b.jpg.
    return DeploymentSettings::value(QStringLiteral("web/pictures")) +
           QStringLiteral("/korvalo3/dane/") + zrodlo + QStringLiteral("/") + plik;
}

namespace
{
// Goes by the content of the bytes, not by the type the server declared for them.
bool toJpeg(const QByteArray &dane)
{
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&bufor) == "jpeg";
}
} // namespace

std::optional<QByteArray> pobierzObrazek(HttpClient *http, const QString &adres,
                                         const BezPolaczenia *bez)
{
    PamiecObrazkow &pamiec = pamiecObrazkow();
    // The entry is held by value, so its bytes stay usable below even after usun() has dropped the
    // file.
    std::optional<PamiecObrazkow::Wpis> zachowany = pamiec.znajdz(adres);
    if (bez && bez->wlaczone()) {
        if (zachowany)
            return std::move(zachowany->dane);
        return std::nullopt;
    }

    HttpGet get;
    get.url = adresZapytania(adres);
    get.timeoutMs =
        1000 * DeploymentSettings::timeoutSeconds(QStringLiteral("web/picture_timeout"), 10);
    get.tlsCaFile = DeploymentSettings::value(QStringLiteral("web/tls_ca")).trimmed();
    get.server = Wait::Server::Pictures;
    // A kept picture is only asked whether it changed.
    if (zachowany && !zachowany->etag.isEmpty())
        get.headers << qMakePair(QByteArray("If-None-Match"), zachowany->etag);
    if (zachowany && !zachowany->ostatniaZmiana.isEmpty())
        get.headers << qMakePair(QByteArray("If-Modified-Since"), zachowany->ostatniaZmiana);
    HttpResult r = httpGet(http, get);

    if (r.ok) {
        // Only a picture is kept: an error page sent as a success is not.
        if (toJpeg(r.body))
            pamiec.zapisz(adres, {r.body, httpHeader(r.headers, "ETag"),
                                  httpHeader(r.headers, "Last-Modified")});
        // The body is handed on whatever toJpeg() said; that check decides only whether it is
        // kept.
        return std::move(r.body);
    }
    if (zachowany && r.status == 304)
        return std::move(zachowany->dane);
    // The server says the picture is gone: so is the kept one.
    if (r.status == 404 || r.status == 410)
        pamiec.usun(adres);
    // No whole answer (no network, no server, too slow, abandoned): the kept picture shows.
    if (zachowany && r.status < 300)
        return std::move(zachowany->dane);
    // Other failed answers of 300 and above end here even when a picture is kept: after a 500 it
    // stays in the store but is not shown.
    return std::nullopt;
}

qint64 rozmiarDoPobrania(HttpClient *http, const QString &adres, const BezPolaczenia *bez)
{
    // The lookup also marks the picture as used, so asking for the size moves it back in the order
    // of removal.
    if (pamiecObrazkow().znajdz(adres))
        return 0;
    if (bez && bez->wlaczone())
        return -1;
    HttpGet get;
    get.url = adresZapytania(adres);
    get.headOnly = true;
    get.timeoutMs =
        1000 * DeploymentSettings::timeoutSeconds(QStringLiteral("web/picture_timeout"), 10);
    get.tlsCaFile = DeploymentSettings::value(QStringLiteral("web/tls_ca")).trimmed();
    get.server = Wait::Server::Pictures;
    const HttpResult r = httpGet(http, get);
    bool liczba = false;
    // Empty or non-numeric text sets liczba to false. Without that check the 0 from toLongLong()
    // would read as a picture already kept.
    const qint64 rozmiar = httpHeader(r.headers, "Content-Length").toLongLong(&liczba);
    return r.ok && liczba && rozmiar >= 0 ? rozmiar : -1;
}

QSize rozmiarJpeg(const QByteArray &dane)
{
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    return QImageReader(&bufor, "JPEG").size();
}

QImage obrazJpeg(const QByteArray &dane, const QSize &rozmiar, Qt::AspectRatioMode tryb)
{
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor, "JPEG");
    // Only Qt::IgnoreAspectRatio stretches; any other mode is handled below as
    // Qt::KeepAspectRatio.
    if (rozmiar.isValid() && tryb == Qt::IgnoreAspectRatio) {
        czytnik.setScaledSize(rozmiar);
    } else if (rozmiar.isValid()) {
        // The frame header gives the size before anything is decoded.
        const QSize wlasny = czytnik.size();
        // A 4000x3000 picture in an 800x800 frame is decoded at 800x600, while a 300x200 one keeps
        // its size. A very flat one, 10000x2 into 100x100, would scale to 100x0, which
        // expandedTo() lifts to 100x1.
        if (wlasny.width() > rozmiar.width() || wlasny.height() > rozmiar.height())
            czytnik.setScaledSize(wlasny.scaled(rozmiar, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    return czytnik.read();
}
