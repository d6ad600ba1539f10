/*
 * Fetches a small JSON manifest, then downloads the file it names into a temporary file beside the
 * target and moves that over the target once size, hash and the caller's own check have passed.
 * pobierz drives the whole path; Zapis is the sink that httpGet fills with the body. The byte
 * count in Zapis outlives each request, so it decides where the next range starts, whether an
 * attempt brought anything and what progress is reported. File, count and running hash must
 * describe the same bytes, so they are emptied together. Failures come back as a Wynik with a
 * message, not as exceptions.
 */
#include "catalogue/snapshot/pobieraniekatalogu.h"

#include "base/httpget.h"
#include "base/platform/files.h"
#include "base/powody.h"
#include "catalogue/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <optional>

namespace PobieranieKatalogu
{
namespace
{
// Writes the body into the temporary file and hashes what it wrote, so the
// check needs no second read of a large file; never more than the manifest's size.
class Zapis : public QIODevice
{
public:
    // The device only borrows plik, which has to outlive it. limit is the exact size the manifest
    // gives.
    Zapis(QFile *plik, qint64 limit) : m_plik(plik), m_limit(limit) { open(QIODevice::WriteOnly); }
    // Hash, count and file go back to nothing together. The two failure flags stay set, as pobierz
    // gives up on either of them and never restarts after one.
    bool odNowa()
    {
        m_hash.reset();
        m_zapisane = 0;
        return m_plik->resize(0) && m_plik->seek(0);
    }
    qint64 zapisane() const { return m_zapisane; }
    bool zaDuzo() const { return m_zaDuzo; }
    bool bladZapisu() const { return m_blad; }
    // toHex() gives lower-case digits, so the comparison in pobierz matches only a lower-case sum.
    QByteArray skrot() const { return m_hash.result().toHex(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dane, qint64 ile) override
    {
        // Checked before anything is written, so a block that would pass the limit is refused
        // whole: with a limit of 1000 and 900 bytes written, a block of 200 sets the flag and the
        // file stays at 900.
        if (m_zapisane + ile > m_limit) {
            m_zaDuzo = true;
            return -1;
        }
        // A write cut short (a full disk) leaves Qt without the system's
        // reason: one more try at what is left fails with it.
        for (qint64 gotowe = 0; gotowe < ile;) {
            const qint64 w = m_plik->write(dane + gotowe, ile - gotowe);
            // Zero counts as a failure too, or the loop would turn forever on a device that takes
            // nothing.
            if (w <= 0) {
                m_plik->flush();
                m_blad = true;
                return -1;
            }
            gotowe += w;
        }
        // Reached only when the whole block went to the file. After a failed write the file may
        // hold bytes that neither hash nor count knows, which is why bladZapisu() ends the
        // download instead of resuming it.
        m_hash.addData(QByteArrayView(dane, ile));
        m_zapisane += ile;
        return ile;
    }

private:
    QFile *m_plik;
    qint64 m_limit;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_zapisane = 0;
    bool m_zaDuzo = false;
    bool m_blad = false;
};

// "bytes 100-199/200": the first byte and the whole length (-1 for "*").
bool zakres(const QByteArray &naglowek, qint64 *od, qint64 *calosc)
{
    static const QRegularExpression re(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(naglowek.trimmed()));
    if (!m.hasMatch())
        return false;
    *od = m.captured(1).toLongLong();
    *calosc = m.captured(3) == QLatin1String("*") ? -1 : m.captured(3).toLongLong();
    return true;
}

// opis stays empty for failures that come before the manifest has been read.
Wynik blad(const QString &komunikat, const Manifest::Opis &opis = {})
{
    Wynik w;
    w.stan = Wynik::Stan::Blad;
    w.komunikat = komunikat;
    w.opis = opis;
    return w;
}

Wynik przerwany(const Manifest::Opis &opis = {})
{
    Wynik w;
    w.stan = Wynik::Stan::Przerwany;
    w.opis = opis;
    return w;
}

// Messages show the address without a user name or password it may carry.
QString adresTekstem(const QUrl &u)
{
    return u.toDisplayString(QUrl::RemoveUserInfo);
}
} // namespace

// Until auto-removal is switched off near the end, each early return deletes the temporary file
// through its destructor; after that point the failure branches remove it by hand. A new return
// has to follow the same split.
Wynik pobierz(HttpClient *http, const Zadanie &zadanie)
{
    const QString tlsCa = DeploymentSettings::value(QStringLiteral("web/tls_ca")).trimmed();
    // Never below one second: 0 or a negative setting gives 1000 ms, the default 30 gives 30000.
    const int ciszaMs = 1000 * std::max(1, zadanie.ciszaSekund);

    HttpGet get;
    get.url = zadanie.adresOpisu;
    get.accept = "application/json, */*";
    get.timeoutMs = ciszaMs;
    get.maxBytes = 64 * 1024;
    get.maxRedirects = 5;
    get.tlsCaFile = tlsCa;
    get.server = Wait::Server::PublishedCatalogue;
    const HttpResult r = httpGet(http, get);
    if (r.abandoned)
        return przerwany();
    if (!r.ok)
        return blad(Powody::tekstBledu(
            KorvaloError::Kind::Io,
            QStringLiteral("Nie można pobrać opisu katalogu z %1.").arg(adresTekstem(get.url)),
            r.error));
    Manifest::Opis opis;
    QString powod;
    if (!Manifest::czytaj(r.body, &opis, &powod))
        return blad(QStringLiteral("Opisu katalogu z %1 nie można użyć: %2.")
                        .arg(adresTekstem(get.url), powod));
    if (opis.format > zadanie.najnowszyFormat)
        return blad(QStringLiteral("Katalog na serwerze WWW ma format %1, a ten program zna "
                                   "formaty do %2. Do tego katalogu potrzebna jest nowsza wersja "
                                   "programu; katalog na dysku pozostaje bez zmian.")
                        .arg(opis.format)
                        .arg(zadanie.najnowszyFormat),
                    opis);

    // cel is called without a check and so must be set, unlike postep and sprawdz, which may be
    // left empty.
    const QString cel = zadanie.cel(opis);
    const QFileInfo celInfo(cel);
    if (!QDir().mkpath(celInfo.absolutePath()))
        return blad(QStringLiteral("Nie można utworzyć folderu %1.")
                        .arg(QDir::toNativeSeparators(celInfo.absolutePath())),
                    opis);
    // Beside the target, so the finished file is renamed within one file system.
    std::optional<QTemporaryFile> tymczasowy(
        std::in_place, celInfo.absoluteFilePath() + QStringLiteral(".XXXXXX.pobierany"));
    // The temporary file could not be written: said with the target's name.
    const auto nieZapisano = [&] {
        return blad(
            Powody::tekstBledu(
                KorvaloError::Kind::Io,
                QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(cel)),
                tymczasowy->errorString()),
            opis);
    };
    if (!tymczasowy->open())
        return nieZapisano();
    Zapis zapis(&*tymczasowy, opis.rozmiar);

    QUrl nazwa;
    // Set as a path rather than parsed as an address, so a "?" or "#" in the name stays part of
    // it. It resolves against the manifest's final address: /kat/opis.json and k.db give
    // /kat/k.db.
    nazwa.setPath(opis.plik);
    const QUrl adresPliku = r.finalUrl.resolved(nazwa);
    QByteArray walidator; // ETag or Last-Modified of the first answer, for If-Range
    bool odPoczatku = false;
    HttpResult f;
    // proba counts from 0 and each way round the loop is refused once it reaches wznowien, so the
    // default 5 allows six requests in all.
    for (int proba = 0;; ++proba) {
        if (odPoczatku && zapis.zapisane() > 0 && !zapis.odNowa())
            return nieZapisano();
        odPoczatku = false;
        // Taken after a possible restart: it is both the offset to ask for and the mark against
        // which this attempt's gain is measured.
        const qint64 przed = zapis.zapisane();
        bool zlyZakres = false;
        HttpGet g;
        g.url = adresPliku;
        g.accept = "*/*";
        g.timeoutMs = ciszaMs;
        g.totalTimeoutMs = -1;
        g.maxBytes = opis.rozmiar;
        g.maxRedirects = 5;
        g.tlsCaFile = tlsCa;
        g.server = Wait::Server::PublishedCatalogue;
        g.sink = &zapis;
        if (przed > 0) {
            // An open-ended range: with 100 bytes held it asks for "bytes=100-", the 101st byte to
            // the end.
            g.headers << qMakePair(QByteArray("Range"), "bytes=" + QByteArray::number(przed) + '-');
            // With If-Range the server sends the rest only if its file is still the one the
            // validator names, otherwise the whole file, which the started callback below takes as
            // a fresh beginning.
            if (!walidator.isEmpty())
                g.headers << qMakePair(QByteArray("If-Range"), walidator);
        }
        g.started = [&](int status, const HttpHeaders &naglowki) {
            if (status == 206) {
                qint64 od = -1, calosc = -1;
                if (!zakres(httpHeader(naglowki, "Content-Range"), &od, &calosc) ||
                    od != zapis.zapisane() || (calosc >= 0 && calosc != opis.rozmiar)) {
                    zlyZakres = true;
                    return false;
                }
                return true;
            }
            // The whole file: a first answer, or a server that ignores ranges.
            if (zapis.zapisane() > 0 && !zapis.odNowa())
                return false;
            // If-Range needs a strong validator, so an ETag marked weak by "W/" gives way to
            // Last-Modified. It is read on full answers only, so it belongs to the answer the file
            // was begun from.
            const QByteArray etag = httpHeader(naglowki, "ETag");
            walidator = !etag.isEmpty() && !etag.startsWith("W/")
                            ? etag
                            : httpHeader(naglowki, "Last-Modified");
            return true;
        };
        // Counts what the file holds over all attempts, not what this request brought: resumed at
        // 100 of 200, the reports go on from 100.
        g.progress = [&](qint64, qint64) {
            if (zadanie.postep)
                zadanie.postep(zapis.zapisane(), opis.rozmiar);
        };
        f = httpGet(http, g);
        if (f.abandoned)
            return przerwany(opis);
        // The sink's own failures are looked at before the transfer's result. A refused write can
        // look like a broken connection, and trying again would help neither a full disk nor a
        // file that is too large.
        if (zapis.bladZapisu())
            return nieZapisano();
        if (zapis.zaDuzo() || f.tooLarge)
            return blad(QStringLiteral("Plik katalogu z %1 jest większy, niż podaje jego opis "
                                       "(%2 B); katalog na dysku pozostaje bez zmian.")
                            .arg(adresTekstem(adresPliku))
                            .arg(opis.rozmiar),
                        opis);
        // A body the close ends (no length announced) may end short of the
        // file: a broken transfer as any other.
        if (f.ok && (zapis.zapisane() >= opis.rozmiar ||
                     !httpHeader(f.headers, "Content-Length").isEmpty()))
            break;
        // Example: 150 of 200 bytes came with no length announced, so the next round asks from
        // 150. If that brings nothing new, the loop ends and the size check below refuses the
        // file.
        if (f.ok) {
            if (zapis.zapisane() <= przed || proba >= zadanie.wznowien)
                break;
            continue;
        }
        // A range the server cannot give as asked (416, or another range): from the start.
        if (zlyZakres || f.status == 416) {
            if (proba >= zadanie.wznowien)
                break;
            // Only noted here; the top of the next round empties the file, so przed is 0 and no
            // Range is sent. No gain is asked for on this path, so proba alone bounds it.
            odPoczatku = true;
            continue;
        }
        // An error status is the server's answer; a broken transfer that brought
        // something new is resumed.
        const bool przerwanePolaczenie = f.status < 300;
        // An attempt without gain ends the loop even with attempts left. That includes a full
        // answer which restarted the file and broke off earlier than before: 60 bytes now against
        // 100 held.
        if (!przerwanePolaczenie || zapis.zapisane() <= przed || proba >= zadanie.wznowien)
            break;
    }
    if (!f.ok)
        return blad(
            Powody::tekstBledu(KorvaloError::Kind::Io,
                               QStringLiteral("Nie można pobrać katalogu z %1; katalog na dysku "
                                              "pozostaje bez zmian.")
                                   .arg(adresTekstem(adresPliku)),
                               f.error),
            opis);

    // Bytes still in Qt's buffer have to go out while an error can be reported; the destructor
    // could not tell anyone.
    if (!tymczasowy->flush())
        return nieZapisano();
    // Too long was caught in the loop, so what remains here is a file that is too short.
    if (zapis.zapisane() != opis.rozmiar)
        return blad(QStringLiteral("Pobrany plik katalogu ma %1 B, a jego opis podaje %2 B; "
                                   "katalog na dysku pozostaje bez zmian.")
                        .arg(zapis.zapisane())
                        .arg(opis.rozmiar),
                    opis);
    // The hash ran on across resumed attempts, so it covers the file from its first byte. Parts of
    // two different files joined by a resume are caught here even when the size fits.
    if (zapis.skrot() != opis.sha256)
        return blad(QStringLiteral("Suma kontrolna SHA-256 pobranego pliku katalogu nie zgadza "
                                   "się z jego opisem (plik uszkodzony lub zmieniony w czasie "
                                   "pobierania); katalog na dysku pozostaje bez zmian."),
                    opis);
    // Qt keeps a temporary file open past close() (to open it again), and
    // Windows renames no open file: the object goes, the file stays ours to remove.
    const QString gotowy = tymczasowy->fileName();
    // This must come before reset(), whose destructor would otherwise delete the finished file;
    // its name had to be read while the object lived.
    tymczasowy->setAutoRemove(false);
    tymczasowy.reset();
    // sprawdz gets a closed file that already matches the manifest's size and sum, and can open it
    // by its path.
    if (zadanie.sprawdz) {
        const QString dlaczego = zadanie.sprawdz(gotowy, opis);
        if (!dlaczego.isEmpty()) {
            QFile::remove(gotowy);
            return blad(QStringLiteral("Pobranego katalogu nie można użyć: %1; katalog na "
                                       "dysku pozostaje bez zmian.")
                            .arg(dlaczego),
                        opis);
        }
    }
    // The first step that touches cel; an empty answer means the file is in place.
    const QString dlaczego = Platform::replaceWithFinished(gotowy, cel);
    if (!dlaczego.isEmpty()) {
        QFile::remove(gotowy);
        return blad(
            Powody::tekstBledu(
                KorvaloError::Kind::Io,
                QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(cel)),
                dlaczego),
            opis);
    }
    Wynik w;
    w.stan = Wynik::Stan::Pobrany;
    w.opis = opis;
    w.plik = cel;
    return w;
}

} // namespace PobieranieKatalogu
