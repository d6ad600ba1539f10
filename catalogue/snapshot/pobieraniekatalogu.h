#pragma once

#include "catalogue/snapshot/manifest.h"

#include <QString>
#include <QUrl>
#include <functional>

class HttpClient;

// The catalogue published on a web server (web/snapshot names its manifest,
// the file lies beside it) fetched to disk: with progress, a broken transfer
// resumed where it stopped (a server that ignores the range starts it again
// from the beginning), its size and SHA-256 checked against the manifest
// before it replaces anything. The target is written whole or not at all: a
// failed or abandoned download leaves the old file as it was and no
// temporary file behind.
namespace PobieranieKatalogu
{

struct Zadanie {
    QUrl adresOpisu;
    // The newest file format this program reads; a newer one is refused.
    int najnowszyFormat = 1;
    // Where the file goes, chosen once its manifest has been read.
    std::function<QString(const Manifest::Opis &opis)> cel;
    // Bytes of the file on disk so far and the whole size.
    std::function<void(qint64 pobrane, qint64 razem)> postep;
    // Checks the finished file (under a temporary name) against its manifest
    // before it replaces the old one: empty when it may be used, else why not,
    // in Polish.
    std::function<QString(const QString &plik, const Manifest::Opis &opis)> sprawdz;
    // Seconds of silence before a transfer counts as broken.
    int ciszaSekund = 30;
    // Fresh attempts after a broken transfer, each resuming where the last stopped.
    int wznowien = 5;
};

struct Wynik {
    enum class Stan { Pobrany, Przerwany, Blad };
    Stan stan = Stan::Blad;
    // For Blad: what went wrong, in Polish, for the user.
    QString komunikat;
    Manifest::Opis opis;
    QString plik; // the file written, for Pobrany
};

Wynik pobierz(HttpClient *http, const Zadanie &zadanie);

} // namespace PobieranieKatalogu
