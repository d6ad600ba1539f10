// clickbutton: presses a button of another program's window as a user's click
// would, whichever window has the keyboard: in the visible top-level window
// whose title begins with TITLE (and that holds a child with TEXT, when
// given), the child with the control id. Exit code 0 when pressed, 1 when no
// such window is up.
// Built by the installer tests (scripts/lib/windows-installer.sh), Win32 only.
//   clickbutton TITLE ID [TEXT]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace
{

struct Search {
    const wchar_t *title;
    const wchar_t *text;
    HWND found;
};

std::wstring textOf(HWND w)
{
    wchar_t buf[1024] = {};
    DWORD_PTR n = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000,
                        &n);
    return buf;
}

BOOL CALLBACK hasText(HWND child, LPARAM param)
{
    auto *s = reinterpret_cast<Search *>(param);
    if (textOf(child) == s->text) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK topLevel(HWND w, LPARAM param)
{
    auto *s = reinterpret_cast<Search *>(param);
    if (!IsWindowVisible(w) || textOf(w).rfind(s->title, 0) != 0)
        return TRUE;
    if (s->text) {
        Search inner{s->title, s->text, nullptr};
        EnumChildWindows(w, hasText, reinterpret_cast<LPARAM>(&inner));
        if (!inner.found)
            return TRUE;
    }
    s->found = w;
    return FALSE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: clickbutton TITLE ID [TEXT]\n");
        return 2;
    }
    Search s{argv[1], argc == 4 ? argv[3] : nullptr, nullptr};
    EnumWindows(topLevel, reinterpret_cast<LPARAM>(&s));
    const int id = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    HWND button = s.found ? GetDlgItem(s.found, id) : nullptr;
    if (!button || !IsWindowEnabled(button))
        return 1;
    // What the button tells its window when clicked, posted: a modal message
    // box the click opens must not hold this program.
    return PostMessageW(s.found, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button))
               ? 0
               : 1;
}
