#include "common/platform.h"

#include "common/errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifndef KORVALO_DATADIR
#define KORVALO_DATADIR "/usr/share/korvalo"
#endif
#ifndef KORVALO_SYSCONFDIR
#define KORVALO_SYSCONFDIR "/etc"
#endif

namespace Platform
{

QString ansiCodePageName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows-%1").arg(GetACP());
#else
    return QStringLiteral("windows-1250");
#endif
}

QByteArray toAnsi(const QString &text)
{
    QStringEncoder enc(ansiCodePageName().toLatin1().constData());
    if (!enc.isValid())
        enc = QStringEncoder(QStringEncoder::Latin1);
    QByteArray out;
    out.reserve(text.size());
    // One code point at a time, so a missing character becomes "?" and not the
    // converter's own substitute byte.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView cp = QStringView(text).mid(i, len);
        i += len;
        if (cp.size() == 1 && cp[0].unicode() < 0x80) {
            out.append(char(cp[0].unicode()));
            continue;
        }
        const QByteArray b = enc.encode(cp);
        if (enc.hasError() || b.size() != 1 || b[0] == '\x1a' || b[0] == '?') {
            enc.resetState();
            out.append('?');
        } else {
            out.append(b);
        }
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    QStringDecoder dec(ansiCodePageName().toLatin1().constData());
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

int openDocument(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return ShellFileNotFound;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())))
        return ShellNoAssociation;
    return ShellOk;
}

void openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void setClipboardTextPersistent(const QString &text)
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        throw KorvaloError(KorvaloError::Kind::Clipboard,
                           QStringLiteral("Cannot open clipboard: no clipboard"));
    cb->setText(text);
}

QStringList dataDirs()
{
    const QString app = QCoreApplication::applicationDirPath();
    QStringList dirs{app, QDir(app).filePath(QStringLiteral("../share/korvalo")),
                     QStringLiteral(KORVALO_DATADIR)};
    for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(d).filePath(QStringLiteral("korvalo"));
    dirs.removeDuplicates();
    return dirs;
}

QStringList configCandidates()
{
    QStringList paths;
    const QString env = qEnvironmentVariable("KORVALO_CONFIG");
    if (!env.isEmpty())
        paths << env;
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvalo.ini"));
    for (const QString &d :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        paths << QDir(d).filePath(QStringLiteral("korvalo/korvalo.ini"));
    paths << QStringLiteral(KORVALO_SYSCONFDIR "/korvalo/korvalo.ini");
    paths.removeDuplicates();
    return paths;
}

} // namespace Platform
