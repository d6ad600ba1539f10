#include "windows/platform/clipboard.h"

#include "base/platform/codepage.h"

#include <QGuiApplication>

#include <chrono>
#include <cstring>
#include <thread>
#include <windows.h>

namespace Platform
{

namespace
{
// Another program may hold the clipboard for a moment.
bool openClipboardWithRetry(HWND owner)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// A global memory block with these bytes, for the clipboard; null when out of memory.
HGLOBAL globalCopy(const void *data, SIZE_T bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void *p = h ? GlobalLock(h) : nullptr;
    if (!p) {
        if (h)
            GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, data, bytes);
    GlobalUnlock(h);
    return h;
}
} // namespace

// Qt's clipboard hands Windows a data object that goes with the program; text
// given to the system itself stays after the exit. The 8-bit form is given too,
// in the ANSI code page the record was made for: Windows would otherwise derive
// it from the keyboard layout's code page.
void setClipboardTextPersistent(const QString &text)
{
    // Qt's own clipboard when it is not the system's (the offscreen platform).
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        setClipboardTextThroughQt(text);
        return;
    }
    const QByteArray ansi = toAnsi(text);
    HGLOBAL wide = globalCopy(text.utf16(), SIZE_T(text.size() + 1) * sizeof(wchar_t));
    HGLOBAL narrow = globalCopy(ansi.constData(), SIZE_T(ansi.size() + 1));
    // A window of our own becomes the owner, not whichever window of Qt's owned it.
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool allocated = wide && narrow;
    bool given = false;
    const bool opened = allocated && openClipboardWithRetry(owner);
    if (opened) {
        EmptyClipboard();
        // Once given, a block belongs to the system.
        if (SetClipboardData(CF_UNICODETEXT, wide))
            wide = nullptr;
        if (SetClipboardData(CF_TEXT, narrow))
            narrow = nullptr;
        given = !wide && !narrow;
        CloseClipboard();
    }
    // The text stays when its owner goes; only delayed rendering needs the window.
    if (owner)
        DestroyWindow(owner);
    if (wide)
        GlobalFree(wide);
    if (narrow)
        GlobalFree(narrow);
    // The system's answer is final: a read-back here would make Wine tie the text
    // to this process.
    if (!allocated)
        clipboardFailed(QStringLiteral("out of memory"));
    if (!opened)
        clipboardFailed(QStringLiteral("another program holds it"));
    if (!given)
        clipboardFailed(QStringLiteral("the system refused the text"));
}

} // namespace Platform
