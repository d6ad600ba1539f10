/*
 * Does whole-file work on Windows: replacing a file's content, moving a finished file over its
 * target, and reading a file up to a size limit. Results come back as values: the two writers
 * return an empty string on success and the error text otherwise, and the reader returns a state
 * beside its data. The functions share no state and need no order of calls.
 */
#include "base/platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <io.h>
#include <string>
#include <windows.h>

namespace Platform
{

QStringList systemConfigCandidates()
{
    // The machine-wide file an administrator puts in ProgramData; only ever read.
    const QString programData = qEnvironmentVariable("PROGRAMDATA");
    if (programData.isEmpty())
        return {};
    return {QDir(QDir::fromNativeSeparators(programData))
                .filePath(QStringLiteral("Korvalo/korvalo.ini"))};
}

// Windows has no file size signal; a write past a quota fails by itself.
void ignoreFileSizeSignal() {}

QString writeFileWhole(const QString &path, const QByteArray &data, Existing existing)
{
    const QFileInfo fi(path);
    // A directory is refused in either mode, a link or junction only under RegularFileOnly. A path
    // that does not exist yet passes.
    if ((existing == Existing::RegularFileOnly && (fi.isSymLink() || fi.isJunction())) ||
        (fi.exists() && !fi.isFile()))
        return QStringLiteral("Not a regular file");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // QSaveFile writes to a temporary file, so until commit() the old content stays in place.
    // Flushing here brings a late write error out while the write can still be cancelled.
    if (f.write(data) != data.size() || !f.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

QString replaceWithFinished(const QString &finished, const QString &target)
{
    const std::wstring from = QDir::toNativeSeparators(finished).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // FlushFileBuffers needs a handle with write access. Share mode 0 makes the open fail while
    // another handle to the file is open.
    HANDLE h = CreateFileW(from.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return qt_error_string(int(GetLastError()));
    const bool flushed = FlushFileBuffers(h);
    // Read before CloseHandle, which may overwrite the thread's last error.
    const DWORD flushError = GetLastError();
    CloseHandle(h);
    if (!flushed)
        return qt_error_string(int(flushError));
    // The handle must be closed by now, since its share mode of 0 would block the move. Without
    // MOVEFILE_COPY_ALLOWED a move to another volume fails instead of copying.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return qt_error_string(int(GetLastError()));
    return {};
}

bool stderrIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && !fi.isWritable();
}

SmallFile readRegularFile(const QString &path, qint64 maxBytes)
{
    SmallFile out;
    const QFileInfo fi(path);
    // exists() follows links, so a dangling link looks absent; the isSymLink() test sends it on to
    // NotRegular.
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
    // One byte beyond the limit tells a full file from an oversized one: with maxBytes 10, a
    // 10-byte file passes and an 11-byte one yields 11 bytes and TooLarge.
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

} // namespace Platform
