#pragma once

#include <QString>

// The system clipboard (clipboard.cpp for both; clipboard_linux.cpp,
// clipboard_windows.cpp, of which CMake builds the one of the system).
namespace Platform
{

// Puts the text on the system clipboard so that it stays readable after the
// program has exited. Throws KorvaloError when it cannot.
void setClipboardTextPersistent(const QString &text);

// What both forms share: Qt's own clipboard, checked by reading the text back,
// and the error every refusal becomes.
void setClipboardTextThroughQt(const QString &text);
[[noreturn]] void clipboardFailed(const QString &why);

} // namespace Platform
