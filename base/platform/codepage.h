#pragma once

#include <QByteArray>
#include <QString>

// 8-bit code pages: Windows converts itself (a Qt without ICU knows no code
// page by name), elsewhere ICU through Qt does (codepage_windows.cpp,
// codepage_linux.cpp; CMake builds the one of the system).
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

} // namespace Platform
