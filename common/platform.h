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

} // namespace Platform
