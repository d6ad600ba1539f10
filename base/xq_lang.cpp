// xq_lang, the translation lookup in a language file (Tlumacz).
#include "base/xq_lang.h"

#include "base/lang_szukaj.h"
#include "base/xq2014.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

QString PlikJezyka;
QString Kodowanie = QStringLiteral("win");

namespace
{
// C stdio gives the system's error number for every step, which is what the
// file-step check reports.
int kodBledu()
{
    return errno > 0 ? errno : EIO;
}

// Reads the file to its end. On a read error `bajty` keeps only the complete
// lines read before it, so a cut-off line never yields a value.
int czytajDoKonca(std::FILE *f, QByteArray &bajty)
{
    char bufor[64 * 1024];
    for (;;) {
        errno = 0;
        const size_t n = std::fread(bufor, 1, sizeof bufor, f);
        bajty.append(bufor, qsizetype(n));
        if (n == sizeof bufor)
            continue;
        if (!std::ferror(f))
            return 0;
        const int kod = kodBledu();
        bajty.truncate(bajty.lastIndexOf('\n') + 1);
        return kod;
    }
}
} // namespace

QString Tlumacz(const QString &klucz)
{
    // Any spelling of the name selects UTF-8; everything else is the 8-bit code page.
    const bool utf8 = Kodowanie.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0;
    if (PlikJezyka.isEmpty() || klucz.isEmpty())
        return klucz;
    // A folder at that path is no file, exactly like nothing at all.
    const QFileInfo info(PlikJezyka);
    if (!info.exists() || info.isDir())
        return klucz;

    BezBleduIO = true;
    errno = 0;
    std::FILE *f = std::fopen(QFile::encodeName(PlikJezyka).constData(), "rb");
    UstawKodIO(f ? 0 : kodBledu());
    if (!SprawdzIO(QStringLiteral("Brak otwarcia pliku ") + PlikJezyka)) {
        if (f)
            std::fclose(f);
        return klucz;
    }

    QByteArray bajty;
    int kod = czytajDoKonca(f, bajty);
    errno = 0;
    if (std::fclose(f) != 0 && kod == 0)
        kod = kodBledu();
    UstawKodIO(kod);
    SprawdzIO(QStringLiteral("błąd odczytu"));
    return SzukajTlumaczenia(DekodujPlikJezyka(bajty, utf8), klucz);
}
