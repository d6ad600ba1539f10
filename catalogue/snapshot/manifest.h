#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The manifest published beside a catalogue file on disk: a small JSON text
// that says what the file is before anyone fetches it.
//
//   {
//     "format": 1,                          the file's format version
//     "file": "katalog.sqlite",             its name, beside the manifest
//     "size": 123456789,                    its size in bytes
//     "sha256": "9f86d0...",                SHA-256 of the whole file, 64 hex digits
//     "date": "2026-12-21T09:30:00Z",       when its rows were read, UTC
//     "database": "serwer:3306/korvalo3a"   the database it was read from
//   }
namespace Manifest
{

struct Opis {
    int format = 0;
    QString plik;
    qint64 rozmiar = 0;
    QByteArray sha256; // lower-case hex
    QDateTime data;    // UTC
    QString baza;
    bool operator==(const Opis &) const = default;
};

// The manifest's name for a catalogue file: the file's own name and ".json".
QString nazwaDla(const QString &plikKatalogu);

QByteArray zapisz(const Opis &opis);

// Reads a manifest; on anything it cannot use returns false and says why in
// Polish in `powod` (not JSON, a field missing or of the wrong kind, a file name
// with a folder in it). A format newer than this program knows is read: the
// caller compares it.
bool czytaj(const QByteArray &json, Opis *opis, QString *powod);

// The manifest of a finished catalogue file (size and SHA-256 read from it).
// Throws KorvaloError (Io) naming the file when it cannot be read.
Opis opisPliku(const QString &plikKatalogu, int format, const QDateTime &data, const QString &baza);

} // namespace Manifest
