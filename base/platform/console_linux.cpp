/*
 * Sends the same UTF-8 bytes to a terminal, file or pipe, then flushes.
 */
#include "base/platform/console.h"

namespace Platform
{

void writeText(std::FILE *stream, const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stream);
    std::fflush(stream);
}

} // namespace Platform
