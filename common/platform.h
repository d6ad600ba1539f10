#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QUrl;

// Everything that differs between Windows and other systems lives behind this
// interface; platform.cpp is the only file with system conditionals.
namespace Platform
{

// The system's 8-bit code page: the ANSI code page on Windows, Windows-1250 elsewhere.
QString ansiCodePageName();
// Characters the code page lacks become "?", as Windows writes them.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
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

} // namespace Platform
