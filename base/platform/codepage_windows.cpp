#include "base/platform/codepage.h"

#include <windows.h>

namespace Platform
{

unsigned ansiCodePage()
{
    return GetACP();
}

bool codePageAvailable(unsigned codePage)
{
    return IsValidCodePage(codePage);
}

QString fromCodePage(unsigned codePage, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (!IsValidCodePage(codePage))
        return QString::fromLatin1(bytes);
    const int n =
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString out(n, Qt::Uninitialized);
    MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), n);
    return out;
}

QByteArray toCodePage(unsigned codePage, const QString &text)
{
    if (codePage == CP_UTF8)
        return text.toUtf8();
    // No 8-bit page has characters beyond the first plane: each such character,
    // and a broken surrogate, is one "?" before Windows sees the text.
    QString bmp;
    bmp.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bmp.append(u'?');
            ++i;
        } else {
            bmp.append(c.isSurrogate() ? QChar(u'?') : c);
        }
    }
    if (bmp.isEmpty())
        return {};
    if (!IsValidCodePage(codePage))
        codePage = 28591; // ISO 8859-1
    const auto *w = reinterpret_cast<const wchar_t *>(bmp.utf16());
    // No best fit: "ł" stays "?" in a page without it, never becomes "l".
    const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, w, int(bmp.size()), nullptr,
                                      0, "?", nullptr);
    QByteArray out(n, Qt::Uninitialized);
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, w, int(bmp.size()), out.data(), n, "?",
                        nullptr);
    return out;
}

} // namespace Platform
