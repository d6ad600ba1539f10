/*
 * Keeps the recently viewed lists as text, one section per database key. dodaj and usun work on
 * one list in memory and return the changed copy. tekst and czytaj are a pair: what one writes,
 * the other must accept, so numbering, field count and encoding have to change in both. Plik joins
 * them to the disk, and a caller changes the state by reading all of it, altering one list and
 * writing all of it back.
 */
#include "find/ostatnie.h"

#include "catalogue/statements.h"
#include "common/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace
{
// The leading ";" makes czytaj skip this line.
const QByteArray kNaglowek = "; Korvalo: recently viewed machines, per catalogue database\n";

QByteArray pole(const QString &s)
{
    // Encoding also covers "=", ",", "]" and line breaks, so a name holding them can't break the
    // line format: "A,B" is stored as "A%2CB".
    return QUrl::toPercentEncoding(s);
}

QString zPola(const QByteArray &b)
{
    return QUrl::fromPercentEncoding(b);
}
} // namespace

QString OstatniaMaszyna::etykieta() const
{
    return nazwa + QStringLiteral(" ") + typ + QStringLiteral(" — ") + producent;
}

namespace Ostatnie
{

QList<OstatniaMaszyna> dodaj(QList<OstatniaMaszyna> lista, const OstatniaMaszyna &m)
{
    // The old entry goes first, so a machine seen again moves to the top with its newest names
    // instead of appearing twice.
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
QByteArray tekst(const Stan &stan)
{
    QByteArray out = kNaglowek;
    for (auto it = stan.cbegin(); it != stan.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        out += "\n[" + pole(it.key()) + "]\n";
        int n = 0;
        for (const OstatniaMaszyna &m : it.value()) {
            // czytaj refuses numbers above `ile`, so a longer list is cut here.
            if (++n > ile)
                break;
            out += QByteArray::number(n) + '=' + pole(m.grupaId) + ',' + pole(m.firmaId) + ',' +
                   pole(m.maszynaId) + ',' + pole(m.nazwa) + ',' + pole(m.typ) + ',' +
                   pole(m.producent) + '\n';
        }
    }
    return out;
}

// On false, stan may still hold the entries read before the damage; the caller must clear it.
bool czytaj(const QByteArray &tekst, Stan &stan)
{
    stan.clear();
    QString sekcja;
    bool wSekcji = false;
    for (QByteArray linia : tekst.split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(';'))
            continue;
        if (linia.startsWith('[')) {
            if (!linia.endsWith(']') || linia.size() < 3)
                return false;
            sekcja = zPola(linia.mid(1, linia.size() - 2));
            // A second section with the same key counts as damage, not as a continuation.
            if (stan.contains(sekcja))
                return false;
            stan.insert(sekcja, {});
            wSekcji = true;
            continue;
        }
        const qsizetype rowne = linia.indexOf('=');
        // Refuses an entry before the first section, a line without "=" (-1) and one without a
        // number (0).
        if (!wSekcji || rowne < 1)
            return false;
        bool ok = false;
        const int numer = linia.left(rowne).toInt(&ok);
        QList<OstatniaMaszyna> &lista = stan[sekcja];
        // Numbers must run 1, 2, 3 without gaps: after two entries only 3 is accepted.
        if (!ok || numer != lista.size() + 1 || numer > ile)
            return false;
        const QList<QByteArray> f = linia.mid(rowne + 1).split(',');
        if (f.size() != 6)
            return false;
        OstatniaMaszyna m{zPola(f[0]), zPola(f[1]), zPola(f[2]),
                          zPola(f[3]), zPola(f[4]), zPola(f[5])};
        // Only the ids are checked for form; the names may be any text.
        if (!Statements::isDecimalKey(m.grupaId) || !Statements::isDecimalKey(m.firmaId) ||
            !Statements::isDecimalKey(m.maszynaId))
            return false;
        lista << m;
    }
    return true;
}

QString domyslnaSciezka()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recent.ini");
}

Stan Plik::wczytaj() const
{
    Stan stan;
    // The file is a few kilobytes; anything much larger is not ours.
    const Platform::SmallFile f = Platform::readRegularFile(m_sciezka, 1024 * 1024);
    using S = Platform::SmallFile::State;
    // A link, FIFO, device or folder at the path is not ours: no state, left alone.
    if (f.state == S::Missing || f.state == S::NotRegular)
        return stan;
    if (f.state == S::Read && czytaj(f.data, stan))
        return stan;
    // Drops what czytaj took in before it failed, so the file is rewritten with the heading alone.
    stan.clear();
    zapisz(stan);
    return stan;
}

bool Plik::zapisz(const Stan &stan) const
{
    // The folder may not exist yet when the file is first written.
    QDir().mkpath(QFileInfo(m_sciezka).absolutePath());
    return Platform::writeFileWhole(m_sciezka, tekst(stan), Platform::Existing::RegularFileOnly)
        .isEmpty();
}

} // namespace Ostatnie
