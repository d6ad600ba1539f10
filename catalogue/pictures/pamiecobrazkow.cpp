/*
 * Keeps fetched pictures on disk, one file per address, and holds their total size to a limit. The
 * list m_spis, with its sum m_razem and the times of last use, is read from the folder when first
 * needed, and whatever changes the list has to change the sum with it. zapisz() writes the file,
 * takes in what other runs of the program did, and then lets zmiesc() delete the pictures unused
 * for longest. Times of use are also set on the files themselves, so the order outlives the
 * process.
 */
#include "catalogue/pictures/pamiecobrazkow.h"

#include "base/folderstanu.h"
#include "base/platform/files.h"
#include "catalogue/settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace
{
// odczytWpisu() refuses a file that does not begin with this line. Changing it makes the files
// already kept unreadable, and znajdz() then removes each one when its address is asked for.
const QByteArray znacznik = "KORVALO-OBRAZEK 1\n";
const QString rozszerzenie = QStringLiteral(".obr");
// The largest picture a fetch takes, with room for the head.
constexpr qint64 najwiekszyPlik = 20 * 1024 * 1024 + 64 * 1024;

// A header value on one line of its own.
QByteArray wiersz(const QByteArray &v)
{
    QByteArray w = v;
    // The reader finds its fields by counting lines, so a break left inside a value would push the
    // length out of its place.
    w.replace('\r', ' ');
    w.replace('\n', ' ');
    return w;
}

QByteArray zapisWpisu(const QString &adres, const PamiecObrazkow::Wpis &w)
{
    // The body's length shows a file cut short.
    return znacznik + QUrl::toPercentEncoding(adres) + '\n' + wiersz(w.etag) + '\n' +
           wiersz(w.ostatniaZmiana) + '\n' + QByteArray::number(w.dane.size()) + '\n' + w.dane;
}

std::optional<PamiecObrazkow::Wpis> odczytWpisu(const QByteArray &plik, const QString &adres)
{
    if (!plik.startsWith(znacznik))
        return std::nullopt;
    qsizetype poz = znacznik.size();
    // Address, ETag, Last-Modified and body length, in the order zapisWpisu() writes them; poz
    // ends at the first byte of the body.
    QByteArray pola[4];
    for (QByteArray &pole : pola) {
        const qsizetype koniec = plik.indexOf('\n', poz);
        if (koniec < 0)
            return std::nullopt;
        pole = plik.mid(poz, koniec - poz);
        poz = koniec + 1;
    }
    bool liczba = false;
    const qint64 dlugosc = pola[3].toLongLong(&liczba);
    // The address is compared too, so a file under the right name but for another address is
    // refused. The length must match exactly: a 5 needs five bytes after it, no fewer and no more.
    if (pola[0] != QUrl::toPercentEncoding(adres) || !liczba || dlugosc <= 0 ||
        plik.size() - poz != dlugosc)
        return std::nullopt;
    return PamiecObrazkow::Wpis{plik.mid(poz), pola[1], pola[2]};
}
} // namespace

// A negative limit becomes 0, which turns keeping off: znajdz() finds nothing and zapisz() takes
// every entry for too large.
PamiecObrazkow::PamiecObrazkow(const QString &folder, qint64 limitBajtow)
    : m_folder(folder), m_limit(std::max<qint64>(0, limitBajtow))
{
}

QString PamiecObrazkow::domyslnyFolder()
{
    return FolderStanu::folder() + QStringLiteral("/obrazki");
}

qint64 PamiecObrazkow::limitZUstawien()
{
    const int mb = DeploymentSettings::intValue(QStringLiteral("web/picture_cache_mb"), 500);
    // Widened before multiplying, as 2048 MB would already overflow a 32-bit int. The default of
    // 500 gives 524288000 bytes.
    return qint64(std::max(0, mb)) * 1024 * 1024;
}

QString PamiecObrazkow::nazwaPliku(const QString &adres) const
{
    // An address may hold characters a file name cannot; the hash always gives 40 hex digits.
    return QString::fromLatin1(
               QCryptographicHash::hash(adres.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           rozszerzenie;
}

// If the last use was at 1000 and the clock still says 1000, this gives 1001. The values also keep
// rising after the clock is set back.
qint64 PamiecObrazkow::teraz()
{
    // Two uses within one millisecond still come in order.
    m_ostatni = std::max(QDateTime::currentMSecsSinceEpoch(), m_ostatni + 1);
    return m_ostatni;
}

void PamiecObrazkow::wczytajSpis()
{
    if (m_spisWczytany)
        return;
    m_spisWczytany = true;
    m_spis.clear();
    m_razem = 0;
    const QDir dir(m_folder);
    const qint64 dawno = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
    // A write cut short by a crash leaves its temporary file; an hour on, it is no one's.
    for (const QFileInfo &fi :
         dir.entryInfoList({QStringLiteral(".korvalo-*.tmp")}, QDir::Files | QDir::Hidden)) {
        if (fi.lastModified().toMSecsSinceEpoch() < dawno)
            QFile::remove(fi.filePath());
    }
    for (const QFileInfo &fi :
         dir.entryInfoList({QStringLiteral("*") + rozszerzenie}, QDir::Files)) {
        const Plik p{fi.size(), fi.lastModified().toMSecsSinceEpoch()};
        m_spis.insert(fi.fileName(), p);
        m_razem += p.rozmiar;
        // Starting from the newest file time puts uses in this run after those of earlier runs,
        // even if the clock is now behind.
        m_ostatni = std::max(m_ostatni, p.uzyty);
    }
}

void PamiecObrazkow::dopiszInnych()
{
    // Other runs of the program share the folder: what they kept or dropped
    // since it was listed counts too, or each would keep its own limit's worth.
    // Names only (no look at a file already known), so a large folder stays quick.
    const QDir dir(m_folder);
    const QStringList nazwy = dir.entryList({QStringLiteral("*") + rozszerzenie}, QDir::Files);
    QSet<QString> sa;
    sa.reserve(nazwy.size());
    for (const QString &n : nazwy) {
        sa.insert(n);
        if (m_spis.contains(n))
            continue;
        const QFileInfo fi(dir.filePath(n));
        const Plik p{fi.size(), fi.lastModified().toMSecsSinceEpoch()};
        m_spis.insert(n, p);
        m_razem += p.rozmiar;
    }
    // Files no longer in the folder leave the list and the sum. erase() returns the next entry, so
    // the iterator is advanced only past those that stay.
    for (auto it = m_spis.begin(); it != m_spis.end();) {
        if (sa.contains(it.key())) {
            ++it;
            continue;
        }
        m_razem -= it->rozmiar;
        it = m_spis.erase(it);
    }
}

void PamiecObrazkow::oznacz(const QString &nazwa)
{
    auto it = m_spis.find(nazwa);
    if (it == m_spis.end())
        return;
    it->uzyty = teraz();
    // The file's time carries the order to the next run.
    QFile f(QDir(m_folder).filePath(nazwa));
    // The time can be set only on an open file, and ReadWrite leaves the content alone where
    // WriteOnly would empty it. If this fails, the list still holds the new time for this run.
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::fromMSecsSinceEpoch(it->uzyty), QFileDevice::FileModificationTime);
}

std::optional<PamiecObrazkow::Wpis> PamiecObrazkow::znajdz(const QString &adres)
{
    if (adres.isEmpty() || m_limit == 0)
        return std::nullopt;
    wczytajSpis();
    const QString nazwa = nazwaPliku(adres);
    const QString sciezka = QDir(m_folder).filePath(nazwa);
    const Platform::SmallFile f = Platform::readRegularFile(sciezka, najwiekszyPlik);
    using S = Platform::SmallFile::State;
    std::optional<Wpis> w;
    if (f.state == S::Read)
        w = odczytWpisu(f.data, adres);
    if (!w) {
        // Damaged or cut short: dropped. Anything but a file is not ours to remove.
        if (f.state == S::Read || f.state == S::TooLarge)
            QFile::remove(sciezka);
        // The entry goes only once the file is gone; one that could not be removed still takes up
        // space and stays counted.
        if (f.state != S::NotRegular && !QFileInfo::exists(sciezka)) {
            m_razem -= m_spis.value(nazwa).rozmiar;
            m_spis.remove(nazwa);
        }
        return std::nullopt;
    }
    // Kept by another run of the program since the folder was listed.
    if (!m_spis.contains(nazwa)) {
        // The time 0 is a placeholder that oznacz() replaces just below.
        m_spis.insert(nazwa, Plik{f.data.size(), 0});
        m_razem += f.data.size();
    }
    oznacz(nazwa);
    return w;
}

bool PamiecObrazkow::zapisz(const QString &adres, const Wpis &wpis)
{
    if (adres.isEmpty() || wpis.dane.isEmpty())
        return false;
    wczytajSpis();
    const QString nazwa = nazwaPliku(adres);
    const QByteArray dane = zapisWpisu(adres, wpis);
    // The size compared includes the head lines. An entry over the whole limit is not written, and
    // the older picture at this address goes as well, since it has been superseded.
    if (dane.size() > m_limit) {
        usun(adres);
        return false;
    }
    if (!QDir().mkpath(m_folder))
        return false;
    const QString sciezka = QDir(m_folder).filePath(nazwa);
    if (!Platform::writeFileWhole(sciezka, dane, Platform::Existing::RegularFileOnly).isEmpty())
        return false;
    dopiszInnych();
    // Takes off whatever the list holds for this name, so the file is not counted twice. Replacing
    // 300 bytes with 500 raises the sum by 200; a new file of 500 was just added by
    // dopiszInnych(), is taken off here and added again below.
    m_razem -= m_spis.value(nazwa).rozmiar;
    m_spis.insert(nazwa, Plik{dane.size(), teraz()});
    m_razem += dane.size();
    zmiesc(nazwa);
    return true;
}

void PamiecObrazkow::uzyty(const QString &adres)
{
    wczytajSpis();
    oznacz(nazwaPliku(adres));
}

void PamiecObrazkow::usun(const QString &adres)
{
    wczytajSpis();
    const QString nazwa = nazwaPliku(adres);
    const auto it = m_spis.constFind(nazwa);
    if (it == m_spis.constEnd())
        return;
    // A file already deleted by another run counts as removed too.
    if (QFile::remove(QDir(m_folder).filePath(nazwa)) ||
        !QFileInfo::exists(QDir(m_folder).filePath(nazwa))) {
        m_razem -= it->rozmiar;
        m_spis.erase(it);
    }
}

void PamiecObrazkow::zmiesc(const QString &zostaw)
{
    if (m_razem <= m_limit)
        return;
    QList<QPair<qint64, QString>> kolejnosc;
    for (auto it = m_spis.cbegin(); it != m_spis.cend(); ++it) {
        // The picture just written is spared. zapisz() has checked that it fits the limit alone,
        // so removing the others is enough.
        if (it.key() != zostaw)
            kolejnosc << qMakePair(it->uzyty, it.key());
    }
    std::sort(kolejnosc.begin(), kolejnosc.end());
    // Oldest use first, and only as far as needed: with a limit of 100, a sum of 130 and files of
    // 20, 15 and 40, the first two go (110, then 95) and the third stays.
    for (const auto &p : kolejnosc) {
        if (m_razem <= m_limit)
            break;
        const QString &nazwa = p.second;
        const QString sciezka = QDir(m_folder).filePath(nazwa);
        if (QFile::remove(sciezka) || !QFileInfo::exists(sciezka)) {
            m_razem -= m_spis.value(nazwa).rozmiar;
            m_spis.remove(nazwa);
        }
    }
}

qint64 PamiecObrazkow::rozmiar()
{
    wczytajSpis();
    return m_razem;
}

PamiecObrazkow &pamiecObrazkow()
{
    static std::unique_ptr<PamiecObrazkow> pamiec;
    const QString folder = PamiecObrazkow::domyslnyFolder();
    const qint64 limit = PamiecObrazkow::limitZUstawien();
    // A changed folder or limit takes effect at the next call, through a new object that lists the
    // folder afresh. References from earlier calls end with the old object.
    if (!pamiec || pamiec->folder() != folder || pamiec->limit() != limit)
        pamiec = std::make_unique<PamiecObrazkow>(folder, limit);
    return *pamiec;
}
