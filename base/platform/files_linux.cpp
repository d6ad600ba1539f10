#include "base/platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KORVALO_SYSCONFDIR
#define KORVALO_SYSCONFDIR "/etc"
#endif

namespace Platform
{

QStringList systemConfigCandidates()
{
    QStringList paths;
    for (const QString &d :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        paths << QDir(d).filePath(QStringLiteral("korvalo/korvalo.ini"));
    paths << QStringLiteral(KORVALO_SYSCONFDIR "/korvalo/korvalo.ini");
    return paths;
}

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

// The process's umask, read where reading it changes nothing (Linux 4.7 on);
// set and put back only where the system does not say.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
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

QString replaceWithFinished(const QString &finished, const QString &target)
{
    const QByteArray from = QFile::encodeName(finished);
    const QByteArray to = QFile::encodeName(target);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return qt_error_string(errno);
    // A finished file is made for this process alone (0600): in the target's
    // place it takes the mode of the file it replaces, or the one a new file
    // gets, so that whoever could read the old one (a web server) reads it.
    struct stat old {
    };
    const mode_t mode = ::stat(to.constData(), &old) == 0 && S_ISREG(old.st_mode)
                            ? mode_t(old.st_mode & 07777)
                            : mode_t(0666 & ~currentUmask());
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    const int closeError = closeChecked(fd);
    if (!error)
        error = closeError;
    if (!error && ::rename(from.constData(), to.constData()) != 0)
        error = errno;
    if (error)
        return qt_error_string(error);
    // The rename itself reaches the disk with its folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool stderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) != 0;
}

bool isReadOnlyFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {
    };
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The administrator may write any file, but a mode without a write bit
    // still says the owner meant it to stay as it is.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

namespace
{
// One try; `replaced` is set when another file took the path between the
// look at it and the open (another program renamed its new copy over it).
SmallFile readRegularFileOnce(const QByteArray &name, qint64 maxBytes, bool &replaced)
{
    SmallFile out;
    replaced = false;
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
    const bool known = ::fstat(fd, &now) == 0;
    if (!known || !S_ISREG(now.st_mode) || now.st_dev != before.st_dev ||
        now.st_ino != before.st_ino) {
        replaced = known && S_ISREG(now.st_mode);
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
} // namespace

SmallFile readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    SmallFile out;
    bool replaced = false;
    // A file replaced while opened is read again (the new one); only something
    // that is not a regular file counts as such.
    for (int attempt = 0; attempt < 20; ++attempt) {
        out = readRegularFileOnce(name, maxBytes, replaced);
        if (!replaced)
            break;
    }
    return out;
}

} // namespace Platform
