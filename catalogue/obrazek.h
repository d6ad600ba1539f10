#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QNetworkAccessManager;
class Zapytanie;

// Address of a machine's picture as the card finds it: the source folder from
// S6 (the last live row) and the first named file of kind 1 from S7, both run
// on the scratch query by its protocol and closed again however the lookup
// ends. Empty when the machine has no picture. Throws on a server error.
QString adresObrazkaMaszyny(Zapytanie &pomocnicze, const QString &xz, const QString &maszynaId);

// The picture file at the address, fetched as every picture is: within
// web/picture_timeout, an https server checked against the system's store and
// web/tls_ca. Nothing when the fetch failed or was abandoned.
std::optional<QByteArray> pobierzObrazek(QNetworkAccessManager *http, const QString &adres);

// The JPEG decoded, straight to `rozmiar` when one is given; null when it is no JPEG.
QImage obrazJpeg(const QByteArray &dane, const QSize &rozmiar = QSize());
