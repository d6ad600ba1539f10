/*
 * Describes a catalogue file as a small JSON text and reads such a text back. opisPliku measures
 * and hashes a finished file into an Opis, zapisz turns that into JSON, and czytaj parses and
 * checks the JSON before it fills the caller's Opis. The functions keep no state between calls.
 */
#include "catalogue/snapshot/manifest.h"

#include "base/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Manifest
{

QString nazwaDla(const QString &plikKatalogu)
{
    // The suffix goes after the whole name, folder included: "katalog.sqlite" gives
    // "katalog.sqlite.json".
    return plikKatalogu + QStringLiteral(".json");
}

QByteArray zapisz(const Opis &opis)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), opis.format);
    o.insert(QStringLiteral("file"), opis.plik);
    // JSON numbers are doubles, exact for whole numbers up to 2^53 (about 9.007e15); czytaj's
    // limit of 9.0e15 stays below that.
    o.insert(QStringLiteral("size"), double(opis.rozmiar));
    o.insert(QStringLiteral("sha256"), QString::fromLatin1(opis.sha256));
    // Whole seconds only: 09:30:00.250 is written as 09:30:00Z, so an Opis read back can differ
    // from the one written.
    o.insert(QStringLiteral("date"), opis.data.toUTC().toString(Qt::ISODate));
    o.insert(QStringLiteral("database"), opis.baza);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool czytaj(const QByteArray &json, Opis *opis, QString *powod)
{
    // Always returns false, so a failed check can report and leave in one statement; `powod` may
    // be null.
    auto zle = [&](const QString &dlaczego) {
        if (powod)
            *powod = dlaczego;
        return false;
    };
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return zle(QStringLiteral("opis katalogu nie jest poprawnym tekstem JSON"));
    const QJsonObject o = d.object();
    auto brak = [&](const char *pole) {
        return zle(QStringLiteral("w opisie katalogu brak pola „%1” lub ma ono złą wartość")
                       .arg(QLatin1String(pole)));
    };
    const QJsonValue format = o.value(QStringLiteral("format"));
    // A missing or non-numeric field becomes -1 and is refused. The range is tested before the
    // cast, which keeps the conversion defined; 1.5 fails because it casts to 1.
    const double f = format.toDouble(-1);
    if (!format.isDouble() || f < 1 || f > 1e6 || f != qint64(f))
        return brak("format");
    const QString plik = o.value(QStringLiteral("file")).toString();
    // Only a name beside the manifest: never another folder or server.
    if (plik.isEmpty() || plik.contains(u'/') || plik.contains(u'\\') || plik.contains(u':') ||
        plik == QLatin1String(".") || plik == QLatin1String(".."))
        return brak("file");
    const QJsonValue size = o.value(QStringLiteral("size"));
    const double s = size.toDouble(-1);
    if (!size.isDouble() || s < 0 || s > 9.0e15 || s != qint64(s))
        return brak("size");
    const QString sha = o.value(QStringLiteral("sha256")).toString().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(sha).hasMatch())
        return brak("sha256");
    QDateTime data = QDateTime::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate);
    if (!data.isValid())
        return brak("date");
    // Reached only after every check, so a refused manifest leaves `opis` untouched, and a null
    // `opis` just validates. "database" is not checked: when missing, it reads as an empty text.
    if (opis) {
        opis->format = int(f);
        opis->plik = plik;
        opis->rozmiar = qint64(s);
        opis->sha256 = sha.toLatin1();
        opis->data = data.toUTC();
        opis->baza = o.value(QStringLiteral("database")).toString();
    }
    return true;
}

Opis opisPliku(const QString &plikKatalogu, int format, const QDateTime &data, const QString &baza)
{
    QFile f(plikKatalogu);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // The order matters: hashing starts only once the file is open, and f.error() is asked after
    // the read.
    if (!f.open(QIODevice::ReadOnly) || !sha.addData(&f) || f.error() != QFileDevice::NoError)
        throw KorvaloError::zPowodem(KorvaloError::Kind::Io,
                                     QStringLiteral("Nie można odczytać pliku %1")
                                         .arg(QDir::toNativeSeparators(plikKatalogu)),
                                     f.errorString());
    Opis o;
    o.format = format;
    o.plik = QFileInfo(plikKatalogu).fileName();
    o.rozmiar = f.size();
    o.sha256 = sha.result().toHex();
    o.data = data.toUTC();
    o.baza = baza;
    return o;
}

} // namespace Manifest
