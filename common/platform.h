#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QUrl;

// Everything that differs between Windows and other systems lives behind this
// interface; platform.cpp is the only file with system conditionals.
namespace Platform
{

// An 8-bit code page by its Windows number (1250; 437 and 850 for the old DOS
// pages; 10000 for Mac Roman).
bool codePageAvailable(unsigned codePage);
// Bytes in that code page; an unknown page reads as Latin-1.
QString fromCodePage(unsigned codePage, const QByteArray &bytes);
// Characters the code page lacks become "?", as Windows writes them.
QByteArray toCodePage(unsigned codePage, const QString &text);

// The system's 8-bit code page: the ANSI code page on Windows, Windows-1250 elsewhere.
unsigned ansiCodePage();
inline QByteArray toAnsi(const QString &text)
{
    return toCodePage(ansiCodePage(), text);
}
inline QString fromAnsi(const QByteArray &bytes)
{
    return fromCodePage(ansiCodePage(), bytes);
}
// Text passed through the code page and back.
inline QString throughAnsi(const QString &text)
{
    return fromAnsi(toAnsi(text));
}

// Shell "open" of a document: 2 when the file does not exist, 31 when no
// program could open it, a value above 32 on success.
enum : int { ShellFileNotFound = 2, ShellNoAssociation = 31, ShellOk = 42 };
int openDocument(const QString &path);
// Shell "open" of a web or mailto address; the result is not reported.
void openUrl(const QUrl &url);

// Puts the text on the system clipboard so that it stays readable after the
// program has exited. Throws KorvaloError when it cannot.
void setClipboardTextPersistent(const QString &text);

// Folders where documents installed with the program are looked for, in order.
QStringList dataDirs();
// Candidate paths of the deployment settings file, in lookup order.
QStringList configCandidates();

// Shuts a connected socket down both ways, so a thread blocked reading it
// returns at once. The socket itself is closed by its owner.
void shutdownSocket(qintptr socket);
// A second handle of the same socket, so that shutting it down later can
// never hit another socket that took over a closed one's number; -1 when none.
qintptr holdSocket(qintptr socket);
void releaseSocket(qintptr held);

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

// A small file of the program's own, read whole: never through a link, and
// nothing but a regular file is opened (a FIFO would block, a device never end).
struct SmallFile {
    enum class State { Read, Missing, NotRegular, TooLarge, Failed };
    State state = State::Missing;
    QByteArray data; // only when Read
};
SmallFile readRegularFile(const QString &path, qint64 maxBytes);

} // namespace Platform
