#include "common/platform.h"

#include "common/errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winsock2.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

#ifdef Q_OS_WIN

// Windows has no file size signal; a write past a quota fails by itself.
void ignoreFileSizeSignal() {}

QString writeFileWhole(const QString &path, const QByteArray &data, Existing existing)
{
    const QFileInfo fi(path);
    if ((existing == Existing::RegularFileOnly && (fi.isSymLink() || fi.isJunction())) ||
        (fi.exists() && !fi.isFile()))
        return QStringLiteral("Not a regular file");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    if (f.write(data) != data.size() || !f.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

SmallFile readRegularFile(const QString &path, qint64 maxBytes)
{
    SmallFile out;
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return out;
    if (fi.isSymLink() || fi.isJunction() || !fi.isFile()) {
        out.state = SmallFile::State::NotRegular;
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.state = SmallFile::State::Failed;
        return out;
    }
    QByteArray data = f.read(maxBytes + 1);
    if (data.size() > maxBytes) {
        out.state = SmallFile::State::TooLarge;
        return out;
    }
    out.state =
        f.error() == QFileDevice::NoError ? SmallFile::State::Read : SmallFile::State::Failed;
    if (out.state == SmallFile::State::Read)
        out.data = std::move(data);
    return out;
}

#else

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace
{
// The file a chain of links ends in, as a save dialog's choice means it.
QString followLinks(const QString &path)
{
    QFileInfo fi(path);
    for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return fi.filePath();
}

// 0 when every byte is written, else the reason.
int writeAll(int fd, const char *p, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return errno;
        if (w == 0)
            return EIO;
        p += w;
        n -= w;
    }
    return 0;
}

int closeChecked(int fd)
{
    // After close() fails the descriptor is gone either way: never close twice.
    return ::close(fd) == 0 ? 0 : errno;
}
} // namespace

QString writeFileWhole(const QString &path, const QByteArray &data, Existing existing)
{
    const QString target = existing == Existing::FollowLink ? followLinks(path) : path;
    const QFileInfo fi(target);
    const QByteArray name = QFile::encodeName(target);
    struct stat st {
    };
    const bool exists = ::lstat(name.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return qt_error_string(EISDIR);
    if (exists && !S_ISREG(st.st_mode))
        return QStringLiteral("Not a regular file");

    // A short name of its own beside the target: the rename stays in one file
    // system, and a target name of the full 255 bytes still has room.
    QByteArray tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = QFile::encodeName(fi.absoluteDir().filePath(
            QStringLiteral(".korvalo-%1.tmp")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return qt_error_string(errno);
    }
    if (fd < 0)
        return qt_error_string(EEXIST);
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);

    int error = writeAll(fd, data.constData(), data.size());
    if (!error && ::fsync(fd) != 0)
        error = errno;
    const int closeError = closeChecked(fd);
    if (!error)
        error = closeError;
    if (!error && ::rename(tmp.constData(), name.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(tmp.constData());
        return qt_error_string(error);
    }
    return {};
}

SmallFile readRegularFile(const QString &path, qint64 maxBytes)
{
    SmallFile out;
    const QByteArray name = QFile::encodeName(path);
    struct stat before {
    };
    if (::lstat(name.constData(), &before) != 0) {
        out.state = errno == ENOENT ? SmallFile::State::Missing : SmallFile::State::Failed;
        return out;
    }
    out.state = SmallFile::State::NotRegular;
    if (!S_ISREG(before.st_mode))
        return out;
    // Whatever replaced the file since lstat(): no link followed, no FIFO waited on.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        out.state = errno == ELOOP ? SmallFile::State::NotRegular : SmallFile::State::Failed;
        return out;
    }
    struct stat now {
    };
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != before.st_dev ||
        now.st_ino != before.st_ino) {
        ::close(fd);
        return out;
    }
    QByteArray data;
    out.state = now.st_size > maxBytes ? SmallFile::State::TooLarge : SmallFile::State::Read;
    char chunk[16384];
    // A file that grows past the cap while read is as damaged as one that was larger.
    while (out.state == SmallFile::State::Read) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            out.state = SmallFile::State::Failed;
        if (r <= 0)
            break;
        data.append(chunk, r);
        if (data.size() > maxBytes)
            out.state = SmallFile::State::TooLarge;
    }
    ::close(fd);
    if (out.state == SmallFile::State::Read)
        out.data = std::move(data);
    return out;
}

#endif

} // namespace Platform
