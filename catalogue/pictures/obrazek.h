#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class BezPolaczenia;
class HttpClient;
class Zapytanie;

// Address of a machine's picture as the card finds it: the source folder from
// S6 (the last live row) and the first named file of kind 1 from S7, both
// asked of the catalogue service on the scratch query by its protocol and
// closed again however the lookup ends. Empty when the machine has no
// picture. Throws on a server error.
QString adresObrazkaMaszyny(Zapytanie &pomocnicze, const QString &xz, const QString &maszynaId);

// The picture file at the address, fetched as every picture is: within
// web/picture_timeout, an https server checked against the system's store and
// web/tls_ca. A picture kept from before (pamiecObrazkow()) is only asked
// whether it changed, and shows when the server gives no answer at all; one
// the server no longer has (404, 410) is dropped. Nothing when the fetch
// failed or was abandoned and no picture is kept. Working without a connection
// (`bez`, null: never), only a kept picture is given and no web server asked.
std::optional<QByteArray> pobierzObrazek(HttpClient *http, const QString &adres,
                                         const BezPolaczenia *bez);

// What fetching the picture would download: 0 when it is kept already (it is
// then only asked whether it changed), else its size as its server announces
// it (a HEAD request); -1 when the server does not say or gives no answer, or
// when working without a connection (`bez`).
qint64 rozmiarDoPobrania(HttpClient *http, const QString &adres, const BezPolaczenia *bez);

// The JPEG decoded, straight to `rozmiar` when one is given (stretched to it,
// or with Qt::KeepAspectRatio within it, never larger than the picture); null
// when it is no JPEG. Decoded at that size, a picture too large for the decoder
// at its own size still comes out.
QImage obrazJpeg(const QByteArray &dane, const QSize &rozmiar = QSize(),
                 Qt::AspectRatioMode tryb = Qt::IgnoreAspectRatio);

// The JPEG's own size from its frame header, nothing decoded; invalid when the
// bytes are no JPEG.
QSize rozmiarJpeg(const QByteArray &dane);
