#include "common/platform.h"

#include "common/errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winsock2.h>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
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
    const QByteArray name = ansiCodePageName().toLatin1();
    QByteArray out;
    out.reserve(text.size());
    // One code point at a time, so a missing character becomes "?" and not the
    // converter's own substitute byte. The encoder's error flag never clears, so a
    // failed character gets a fresh encoder for the rest.
    std::optional<QStringEncoder> enc;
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
        if (!enc || enc->hasError()) {
            enc.emplace(name.constData());
            if (!enc->isValid())
                enc.emplace(QStringEncoder::Latin1);
        }
        const QByteArray b = enc->encode(cp);
        if (enc->hasError() || b.size() != 1 || b[0] == '\x1a' || b[0] == '?')
            out.append('?');
        else
            out.append(b);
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

namespace
{
[[noreturn]] void clipboardError(const QString &why)
{
    throw KorvaloError(KorvaloError::Kind::Clipboard,
                       QStringLiteral("Cannot open clipboard: ") + why);
}

// On X11 (and on Wayland through its X server) the clipboard empties when its
// owner exits; there a helper process keeps serving the text.
bool clipboardNeedsHelper()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return true;
    return platform.startsWith(QLatin1String("wayland")) && !qEnvironmentVariableIsEmpty("DISPLAY");
}

QString clipboardHelper()
{
    QStringList candidates;
    const QString fromEnv = qEnvironmentVariable("KORVALO_CLIPBOARD_HELPER");
    if (!fromEnv.isEmpty())
        candidates << fromEnv;
    const QDir app(QCoreApplication::applicationDirPath());
    candidates << app.filePath(QStringLiteral("korvalo-clipboard"))
               << app.filePath(QStringLiteral("../libexec/korvalo/korvalo-clipboard"));
    for (const QString &c : candidates) {
        const QFileInfo fi(c);
        if (fi.isFile() && fi.isExecutable())
            return fi.absoluteFilePath();
    }
    return {};
}

void serveThroughHelper(const QString &text)
{
    const QString helper = clipboardHelper();
    if (helper.isEmpty())
        clipboardError(QStringLiteral("the clipboard helper korvalo-clipboard is not installed"));
    QProcess p;
    p.setProgram(helper);
    p.setStandardOutputFile(QProcess::nullDevice());
    // The text goes on standard input only, never on the command line.
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(5000))
        clipboardError(
            QStringLiteral("the clipboard helper did not start (%1)").arg(p.errorString()));
    p.write(text.toUtf8());
    p.closeWriteChannel();
    // The helper exits as soon as its detached copy serves the text.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        clipboardError(QStringLiteral("the clipboard helper did not answer"));
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return;
    const QStringList lines =
        QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QString why = lines.isEmpty() ? QString() : lines.last().trimmed();
    const QLatin1String prefix("korvalo-clipboard: ");
    if (why.startsWith(prefix))
        why = why.mid(prefix.size());
    clipboardError(why.isEmpty() ? QStringLiteral("the clipboard helper failed") : why);
}
} // namespace

void setClipboardTextPersistent(const QString &text)
{
    if (clipboardNeedsHelper()) {
        serveThroughHelper(text);
        return;
    }
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        clipboardError(QStringLiteral("no clipboard"));
    cb->setText(text);
    // Qt only warns when the system refuses the text; read it back to know.
    if (cb->text() != text)
        clipboardError(QStringLiteral("the system refused the text"));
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

void shutdownSocket(qintptr socket)
{
    if (socket < 0)
        return;
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(socket), SD_BOTH);
#else
    ::shutdown(int(socket), SHUT_RDWR);
#endif
}

qintptr holdSocket(qintptr socket)
{
    if (socket < 0)
        return -1;
#ifdef Q_OS_WIN
    WSAPROTOCOL_INFOW info{};
    if (WSADuplicateSocketW(SOCKET(socket), GetCurrentProcessId(), &info) != 0)
        return -1;
    const SOCKET held =
        WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0);
    return held == INVALID_SOCKET ? -1 : qintptr(held);
#else
    return ::fcntl(int(socket), F_DUPFD_CLOEXEC, 0);
#endif
}

void releaseSocket(qintptr held)
{
    if (held < 0)
        return;
#ifdef Q_OS_WIN
    ::closesocket(SOCKET(held));
#else
    ::close(int(held));
#endif
}

} // namespace Platform
