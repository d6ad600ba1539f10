#pragma once

#include <QString>

// The system clipboard (clipboard_linux.cpp, clipboard_windows.cpp; CMake
// builds the one of the system).
namespace Platform
{

// Puts the text on the system clipboard so that it stays readable after the
// program has exited. Throws KorvaloError when it cannot.
void setClipboardTextPersistent(const QString &text);

} // namespace Platform
