// The product page downloaded from the makers' server.
#include "fuzzinput.h"
#include "logic/update/updatepage.h"

// Reads the input as a UTF-8 page, splits it into lines and compares each version entry found with
// a fixed version; the results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString strona = QString::fromUtf8(in.rest());
    const QStringList linie = podzielNaLinie(strona);
    for (const WpisWersji &w :
         wpisyWersji(linie, QStringLiteral("Korvalo4"), QStringLiteral("1.12")))
        (void)nowszaWersja(w.wersja, QStringLiteral("1.12"));
    return 0;
}
