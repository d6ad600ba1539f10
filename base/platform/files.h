#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files and saves, and where the program's own files are looked for
// (files.cpp for both; files_linux.cpp, files_windows.cpp, of which CMake
// builds the one of the system).
namespace Platform
{

// Folders where documents installed with the program are looked for, in order.
QStringList dataDirs();
// Candidate paths of the deployment settings file, in lookup order:
// KORVALO_CONFIG, korvalo.ini beside the program, then the system's places.
QStringList configCandidates();
// The system's own places of the settings file, after the two above.
QStringList systemConfigCandidates();

// Ignores the signal a write past the file size limit raises, so that the write
// fails (EFBIG) and is reported as any failed save. Called once at start-up.
void ignoreFileSizeSignal();

// What a whole-file write does with what is at the path now.
enum class Existing {
    FollowLink,     // a link is followed and its target replaced: a file the user chose
    RegularFileOnly // anything but a regular file (a link, FIFO, device, folder) is left alone
};
// Writes the file whole or not at all: into a new file in the target's folder,
// every write and the flush to disk checked, renamed over the target only then.
// Empty on success; otherwise the system's reason, with the target untouched and
// nothing left behind.
QString writeFileWhole(const QString &path, const QByteArray &data, Existing existing);

// Puts a finished file (written beside the target) in the target's place:
// its bytes flushed to disk first, then renamed over the target in one step.
// Empty on success; otherwise the system's reason, the target untouched and
// the finished file left for the caller to remove.
QString replaceWithFinished(const QString &finished, const QString &target);

// Whether the process's standard error goes to a terminal (a command-line
// program's progress is shown only there).
bool stderrIsTerminal();

// The file at the path (links followed) exists and is marked read-only: no
// write permission in its mode (Linux; a mode no one may write even where the
// user could override it), the read-only attribute (Windows).
bool isReadOnlyFile(const QString &path);

// A small file of the program's own, read whole: never through a link, and
// nothing but a regular file is opened (a FIFO would block, a device never end).
struct SmallFile {
    enum class State { Read, Missing, NotRegular, TooLarge, Failed };
    State state = State::Missing;
    QByteArray data; // only when Read
};
SmallFile readRegularFile(const QString &path, qint64 maxBytes);

} // namespace Platform
