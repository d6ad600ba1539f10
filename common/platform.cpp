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

#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
// winsock2.h must come before windows.h, which would pull in the old winsock.h.
#include <winsock2.h>
// (kept apart so that the include sorter leaves the order)
#include <windows.h>

#include <chrono>
#include <thread>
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

#ifdef Q_OS_WIN

unsigned ansiCodePage()
{
    return GetACP();
}

// A Qt without ICU knows no code page by name: Windows converts itself.
bool codePageAvailable(unsigned codePage)
{
    return IsValidCodePage(codePage);
}

QString fromCodePage(unsigned codePage, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (!IsValidCodePage(codePage))
        return QString::fromLatin1(bytes);
    const int n =
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString out(n, Qt::Uninitialized);
    MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), n);
    return out;
}

QByteArray toCodePage(unsigned codePage, const QString &text)
{
    if (codePage == CP_UTF8)
        return text.toUtf8();
    // No 8-bit page has characters beyond the first plane: each such character,
    // and a broken surrogate, is one "?" before Windows sees the text.
    QString bmp;
    bmp.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bmp.append(u'?');
            ++i;
        } else {
            bmp.append(c.isSurrogate() ? QChar(u'?') : c);
        }
    }
    if (bmp.isEmpty())
        return {};
    if (!IsValidCodePage(codePage))
        codePage = 28591; // ISO 8859-1
    const auto *w = reinterpret_cast<const wchar_t *>(bmp.utf16());
    // No best fit: "ł" stays "?" in a page without it, never becomes "l".
    const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, w, int(bmp.size()), nullptr,
                                      0, "?", nullptr);
    QByteArray out(n, Qt::Uninitialized);
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, w, int(bmp.size()), out.data(), n, "?",
                        nullptr);
    return out;
}

#else

unsigned ansiCodePage()
{
    return 1250;
}

namespace
{
// ICU's converter for a Windows code page number.
std::optional<QStringDecoder> decoderFor(unsigned codePage)
{
    QByteArrayList names;
    if (codePage == 10000)
        names << "macintosh";
    else if (codePage == 437 || codePage == 850)
        names << "IBM" + QByteArray::number(codePage);
    names << "windows-" + QByteArray::number(codePage) << "cp" + QByteArray::number(codePage);
    for (const QByteArray &n : names) {
        QStringDecoder d(n.constData());
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QByteArray encoderName(unsigned codePage)
{
    return "windows-" + QByteArray::number(codePage);
}
} // namespace

bool codePageAvailable(unsigned codePage)
{
    return decoderFor(codePage).has_value();
}

QByteArray toCodePage(unsigned codePage, const QString &text)
{
    const QByteArray name = encoderName(codePage);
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

QString fromCodePage(unsigned codePage, const QByteArray &bytes)
{
    std::optional<QStringDecoder> dec = decoderFor(codePage);
    if (!dec)
        return QString::fromLatin1(bytes);
    return dec->decode(bytes);
}

#endif

int openDocument(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return ShellFileNotFound;
    // On Windows Qt hands a file to the shell (ShellExecute, its default verb "open").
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

void setThroughQt(const QString &text)
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        clipboardError(QStringLiteral("no clipboard"));
    cb->setText(text);
    // Qt only warns when the system refuses the text; read it back to know.
    if (cb->text() != text)
        clipboardError(QStringLiteral("the system refused the text"));
}

#ifndef Q_OS_WIN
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
#endif
} // namespace

#ifdef Q_OS_WIN
namespace
{
// Another program may hold the clipboard for a moment.
bool openClipboardWithRetry(HWND owner)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

} // namespace

namespace
{
// A global memory block with these bytes, for the clipboard; null when out of memory.
HGLOBAL globalCopy(const void *data, SIZE_T bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void *p = h ? GlobalLock(h) : nullptr;
    if (!p) {
        if (h)
            GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, data, bytes);
    GlobalUnlock(h);
    return h;
}
} // namespace

// Qt's clipboard hands Windows a data object that goes with the program; text
// given to the system itself stays after the exit. The 8-bit form is given too,
// in the ANSI code page the record was made for: Windows would otherwise derive
// it from the keyboard layout's code page.
void setClipboardTextPersistent(const QString &text)
{
    // Qt's own clipboard when it is not the system's (the offscreen platform).
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        setThroughQt(text);
        return;
    }
    const QByteArray ansi = toAnsi(text);
    HGLOBAL wide = globalCopy(text.utf16(), SIZE_T(text.size() + 1) * sizeof(wchar_t));
    HGLOBAL narrow = globalCopy(ansi.constData(), SIZE_T(ansi.size() + 1));
    // A window of our own becomes the owner, not whichever window of Qt's owned it.
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool allocated = wide && narrow;
    bool given = false;
    const bool opened = allocated && openClipboardWithRetry(owner);
    if (opened) {
        EmptyClipboard();
        // Once given, a block belongs to the system.
        if (SetClipboardData(CF_UNICODETEXT, wide))
            wide = nullptr;
        if (SetClipboardData(CF_TEXT, narrow))
            narrow = nullptr;
        given = !wide && !narrow;
        CloseClipboard();
    }
    // The text stays when its owner goes; only delayed rendering needs the window.
    if (owner)
        DestroyWindow(owner);
    if (wide)
        GlobalFree(wide);
    if (narrow)
        GlobalFree(narrow);
    // The system's answer is final: a read-back here would make Wine tie the text
    // to this process.
    if (!allocated)
        clipboardError(QStringLiteral("out of memory"));
    if (!opened)
        clipboardError(QStringLiteral("another program holds it"));
    if (!given)
        clipboardError(QStringLiteral("the system refused the text"));
}
#else
void setClipboardTextPersistent(const QString &text)
{
    if (clipboardNeedsHelper()) {
        serveThroughHelper(text);
        return;
    }
    setThroughQt(text);
}
#endif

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
#ifdef Q_OS_WIN
    // The machine-wide file an administrator puts in ProgramData; only ever read.
    const QString programData = qEnvironmentVariable("PROGRAMDATA");
    if (!programData.isEmpty())
        paths << QDir(QDir::fromNativeSeparators(programData))
                     .filePath(QStringLiteral("Korvalo/korvalo.ini"));
#else
    for (const QString &d :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        paths << QDir(d).filePath(QStringLiteral("korvalo/korvalo.ini"));
    paths << QStringLiteral(KORVALO_SYSCONFDIR "/korvalo/korvalo.ini");
#endif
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

#ifdef Q_OS_WIN
namespace
{
// Connector/C looks for its client plugins (authentication methods) in a folder
// compiled in as a path of the build machine; they ship in plugins\mariadb beside the
// program. A folder already given in MARIADB_PLUGIN_DIR is kept.
void pointClientLibraryAtPlugins()
{
    if (!qEnvironmentVariableIsEmpty("MARIADB_PLUGIN_DIR"))
        return;
    const QString dir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/mariadb"));
    qputenv("MARIADB_PLUGIN_DIR", QDir::toNativeSeparators(dir).toLocal8Bit());
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(pointClientLibraryAtPlugins)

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
