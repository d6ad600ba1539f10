/*
 * Turns a machine's name into a file name and writes finished bytes to disk.
 * proponowanaNazwaPliku() builds on bezpiecznaNazwaPliku() and adds the length limit and the
 * extension, while zapiszAtomowo() takes its path as given and reports failure by throwing.
 */
#include "logic/export/zapis.h"

#include "base/errors.h"
#include "base/platform/files.h"

#include <QDir>
#include <QFileInfo>

QString bezpiecznaNazwaPliku(const QString &nazwa)
{
    QString s;
    s.reserve(nazwa.size());
    for (const QChar c : nazwa) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c))
            s += u'_';
        else
            s += c;
    }
    // Windows drops trailing dots and blanks, so "a:b. " ends up as "a_b". A name made only of
    // them becomes empty and falls back to "_" below.
    while (!s.isEmpty() && (s.endsWith(u'.') || s.endsWith(u' ')))
        s.chop(1);
    s = s.trimmed();
    if (s.isEmpty())
        return QStringLiteral("_");
    static const QStringList zarezerwowane{
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
        QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
        QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"),
        QStringLiteral("LPT6"), QStringLiteral("LPT7"), QStringLiteral("LPT8"),
        QStringLiteral("LPT9")};
    // Windows reserves a device name whatever extension follows, so only the part before the first
    // dot is compared: "con.txt" becomes "_con.txt".
    const QString rdzen = s.section(u'.', 0, 0).trimmed();
    if (zarezerwowane.contains(rdzen, Qt::CaseInsensitive))
        s.prepend(u'_');
    return s;
}

QString proponowanaNazwaPliku(const QString &nazwa, const QString &rozszerzenie)
{
    const QString koncowka = u'.' + rozszerzenie;
    // The limit counts UTF-8 bytes, not characters. With "pdf" the ending takes 4 and leaves 251,
    // so of 130 letters "ł" at 2 bytes each, 125 are kept.
    const qsizetype miejsce = 255 - koncowka.toUtf8().size();
    QString s = bezpiecznaNazwaPliku(nazwa);
    if (s.toUtf8().size() > miejsce) {
        qsizetype bajty = 0;
        qsizetype i = 0;
        while (i < s.size()) {
            // A surrogate pair is measured and kept as one unit, since half of it would not be a
            // valid character.
            const qsizetype n =
                s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
            bajty += QStringView(s).mid(i, n).toUtf8().size();
            if (bajty > miejsce)
                break;
            i += n;
        }
        // The cut may leave a trailing dot or blank, which Windows drops.
        s = bezpiecznaNazwaPliku(s.left(i));
    }
    return s + koncowka;
}

void zapiszAtomowo(const QString &sciezka, const QByteArray &dane)
{
    // A rename would replace a read-only file as readily as any other.
    if (Platform::isReadOnlyFile(sciezka))
        throw KorvaloError(KorvaloError::Kind::Io, QStringLiteral("Plik jest tylko do odczytu: %1")
                                                       .arg(QDir::toNativeSeparators(sciezka)));
    // Qt 6.4's QSaveFile misses a failed final flush on a full disk: the
    // platform's own write checks every step.
    const QString powod = Platform::writeFileWhole(sciezka, dane, Platform::Existing::FollowLink);
    // An empty reason means the write succeeded.
    if (!powod.isEmpty())
        throw KorvaloError::zPowodem(
            KorvaloError::Kind::Io,
            QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(sciezka)),
            powod);
}
