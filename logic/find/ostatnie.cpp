#include "logic/find/ostatnie.h"

#include "base/folderstanu.h"
#include "base/platform/files.h"
#include "catalogue/klucze.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace
{
const QByteArray kNaglowek = "; Korvalo: recently viewed machines, per catalogue database\n";
// A database's section name is a percent-encoded "server:port/database", so
// it always holds "%3A" and can never be this one.
const QByteArray kUstawienia = "ustawienia";

QByteArray pole(const QString &s)
{
    return QUrl::toPercentEncoding(s);
}

QString zPola(const QByteArray &b)
{
    return QUrl::fromPercentEncoding(b);
}

enum class Odczyt { Stan, Brak, Uszkodzony, NieNasz, Nieczytelny };

Odczyt odczytaj(const QString &sciezka, Ostatnie::Stan &stan)
{
    stan = {};
    using S = Platform::SmallFile::State;
    // A read may meet the other program's write (on Windows the file is briefly
    // held while it is replaced): tried again before it counts as unreadable.
    for (int proba = 0; proba < 10; ++proba) {
        if (proba > 0)
            QThread::msleep(20);
        // The file is a few kilobytes; anything much larger is not ours.
        const Platform::SmallFile f = Platform::readRegularFile(sciezka, 1024 * 1024);
        switch (f.state) {
        case S::Missing:
            return Odczyt::Brak;
        case S::NotRegular:
            return Odczyt::NieNasz;
        case S::TooLarge:
            return Odczyt::Uszkodzony;
        case S::Read:
            if (Ostatnie::czytaj(f.data, stan))
                return Odczyt::Stan;
            stan = {};
            return Odczyt::Uszkodzony;
        case S::Failed:
            break;
        }
    }
    return Odczyt::Nieczytelny;
}

// How long another program may hold the lock before it counts as left behind
// (a crash); a live holder keeps it for a few milliseconds.
constexpr int kStaryZamek = 10000;
constexpr int kCzekajNaZamek = 5000;
} // namespace

QString OstatniaMaszyna::etykieta() const
{
    return nazwa + QStringLiteral(" ") + typ + QStringLiteral(" — ") + producent;
}

namespace Ostatnie
{

QList<OstatniaMaszyna> dodaj(QList<OstatniaMaszyna> lista, const OstatniaMaszyna &m)
{
    lista = usun(std::move(lista), m);
    lista.prepend(m);
    while (lista.size() > ile)
        lista.removeLast();
    return lista;
}

QList<OstatniaMaszyna> usun(QList<OstatniaMaszyna> lista, const OstatniaMaszyna &m)
{
    lista.removeIf([&](const OstatniaMaszyna &o) { return o.tenSam(m); });
    return lista;
}

// [key]             section per database, the key percent-encoded
// 1=g,f,m,nazwa,typ,producent   every field percent-encoded, at most `ile` a section
// [ustawienia]      the user's settings: key=value, both percent-encoded
QByteArray tekst(const Stan &stan)
{
    QByteArray out = kNaglowek;
    if (!stan.ustawienia.isEmpty()) {
        out += "\n[" + kUstawienia + "]\n";
        for (auto it = stan.ustawienia.cbegin(); it != stan.ustawienia.cend(); ++it)
            out += pole(it.key()) + '=' + pole(it.value()) + '\n';
    }
    for (auto it = stan.listy.cbegin(); it != stan.listy.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        out += "\n[" + pole(it.key()) + "]\n";
        int n = 0;
        for (const OstatniaMaszyna &m : it.value()) {
            if (++n > ile)
                break;
            out += QByteArray::number(n) + '=' + pole(m.grupaId) + ',' + pole(m.firmaId) + ',' +
                   pole(m.maszynaId) + ',' + pole(m.nazwa) + ',' + pole(m.typ) + ',' +
                   pole(m.producent) + '\n';
        }
    }
    return out;
}

bool czytaj(const QByteArray &tekst, Stan &stan)
{
    stan = {};
    QString sekcja;
    bool wSekcji = false;
    bool wUstawieniach = false;
    for (QByteArray linia : tekst.split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(';'))
            continue;
        if (linia.startsWith('[')) {
            if (!linia.endsWith(']') || linia.size() < 3)
                return false;
            const QByteArray nazwa = linia.mid(1, linia.size() - 2);
            if (nazwa == kUstawienia) {
                if (wUstawieniach || !stan.ustawienia.isEmpty())
                    return false;
                wUstawieniach = true;
                wSekcji = false;
                continue;
            }
            sekcja = zPola(nazwa);
            if (stan.listy.contains(sekcja))
                return false;
            stan.listy.insert(sekcja, {});
            wSekcji = true;
            wUstawieniach = false;
            continue;
        }
        const qsizetype rowne = linia.indexOf('=');
        if (wUstawieniach && rowne >= 1) {
            const QString klucz = zPola(linia.left(rowne));
            if (stan.ustawienia.contains(klucz))
                return false;
            stan.ustawienia.insert(klucz, zPola(linia.mid(rowne + 1)));
            continue;
        }
        if (!wSekcji || rowne < 1)
            return false;
        bool ok = false;
        const int numer = linia.left(rowne).toInt(&ok);
        QList<OstatniaMaszyna> &lista = stan.listy[sekcja];
        if (!ok || numer != lista.size() + 1 || numer > ile)
            return false;
        const QList<QByteArray> f = linia.mid(rowne + 1).split(',');
        if (f.size() != 6)
            return false;
        OstatniaMaszyna m{zPola(f[0]), zPola(f[1]), zPola(f[2]),
                          zPola(f[3]), zPola(f[4]), zPola(f[5])};
        if (!Klucz::dziesietny(m.grupaId) || !Klucz::dziesietny(m.firmaId) ||
            !Klucz::dziesietny(m.maszynaId))
            return false;
        lista << m;
    }
    return true;
}

QString domyslnaSciezka()
{
    return FolderStanu::folder() + QStringLiteral("/recent.ini");
}

Stan Plik::wczytaj() const
{
    Stan stan;
    // A link, FIFO, device or folder at the path is not ours: no state, left
    // alone; nor is a file that could not be read written over.
    if (odczytaj(m_sciezka, stan) == Odczyt::Uszkodzony)
        zmien([](Stan &s) {
            s = {};
            return true;
        });
    return stan;
}

bool Plik::zapisz(const Stan &stan) const
{
    QDir().mkpath(QFileInfo(m_sciezka).absolutePath());
    return Platform::writeFileWhole(m_sciezka, tekst(stan), Platform::Existing::RegularFileOnly)
        .isEmpty();
}

bool Plik::zmien(const std::function<bool(Stan &)> &zmiana) const
{
    QDir().mkpath(QFileInfo(m_sciezka).absolutePath());
    QLockFile zamek(m_sciezka + QStringLiteral(".lock"));
    zamek.setStaleLockTime(kStaryZamek);
    // Asked again every few milliseconds: Qt's own wait sleeps 100 ms and more,
    // far longer than the other program holds the lock.
    const QDeadlineTimer koniec(kCzekajNaZamek);
    while (!zamek.tryLock(0)) {
        if (zamek.error() != QLockFile::LockFailedError || koniec.hasExpired())
            return false;
        QThread::msleep(2);
    }
    Stan stan;
    switch (odczytaj(m_sciezka, stan)) {
    case Odczyt::Stan:
    case Odczyt::Brak:
    case Odczyt::Uszkodzony:
        break;
    case Odczyt::NieNasz:
    case Odczyt::Nieczytelny:
        return false;
    }
    if (!zmiana(stan))
        return true;
    return zapisz(stan);
}

QString Plik::ustawienie(const QString &klucz) const
{
    return wczytaj().ustawienia.value(klucz);
}

bool Plik::zapiszUstawienie(const QString &klucz, const QString &wartosc) const
{
    return zmien([&](Stan &stan) {
        if (stan.ustawienia.value(klucz) == wartosc && stan.ustawienia.contains(klucz))
            return false;
        stan.ustawienia.insert(klucz, wartosc);
        return true;
    });
}

} // namespace Ostatnie
