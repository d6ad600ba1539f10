/*
 * Locates a document by name and decodes document bytes to text; the one-argument znajdzDokument
 * only supplies the data folders to the other, and reading the file between the two steps is left
 * to the caller.
 */
#include "logic/info/dokumentyprogramu.h"

#include "base/platform/codepage.h"
#include "base/platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

QString znajdzDokument(const QString &nazwa, const QStringList &foldery)
{
    if (nazwa.isEmpty())
        return QString();
    // A link to a file counts as the file; a folder of that name does not.
    if (QFileInfo(nazwa).isFile())
        return nazwa;
    // QDir::filePath returns an absolute name unchanged, so trying the folders would only repeat
    // the failed test.
    if (QFileInfo(nazwa).isAbsolute())
        return QString();
    for (const QString &folder : foldery) {
        const QString sciezka = QDir(folder).filePath(nazwa);
        if (QFileInfo(sciezka).isFile())
            return sciezka;
    }
    return QString();
}

QString znajdzDokument(const QString &nazwa)
{
    return znajdzDokument(nazwa, Platform::dataDirs());
}

QString dekodujTekst(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // The mark decides the byte order and is then cut off, so it does not appear in the text.
    const bool le = bytes.startsWith("\xFF\xFE");
    if (le || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return dec.decode(bytes.sliced(2));
    }
    return Platform::fromAnsi(bytes);
}
