#pragma once

#include <QString>
#include <cstdio>

namespace Platform
{

// Writes the text to standard output or standard error and flushes it. A
// console gets it in its own wide characters, whatever its code page; a file
// or a pipe gets UTF-8.
void writeText(std::FILE *stream, const QString &text);

} // namespace Platform
