// readclipboard: what the cost-calculation program reads after Korvalo has
// exited, the clipboard's text in the ANSI code page (CF_TEXT), written to a file.
// Built by the Windows smoke test (scripts/lib/windows-smoke.sh) with Win32 only.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: readclipboard OUTFILE\n");
        return 2;
    }
    if (!OpenClipboard(nullptr)) {
        std::fprintf(stderr, "readclipboard: cannot open the clipboard\n");
        return 1;
    }
    int status = 1;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char *text = static_cast<const char *>(GlobalLock(h))) {
            if (FILE *out = std::fopen(argv[1], "wb")) {
                const std::size_t n = std::strlen(text);
                status = std::fwrite(text, 1, n, out) == n && std::fclose(out) == 0 ? 0 : 1;
            }
            GlobalUnlock(h);
        }
    } else {
        std::fprintf(stderr, "readclipboard: no text on the clipboard; formats:");
        for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
            std::fprintf(stderr, " %u", f);
        std::fprintf(stderr, "\n");
    }
    CloseClipboard();
    return status;
}
