// The language file's bytes, decoded both ways and searched.
#include "base/lang_szukaj.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const bool utf8 = in.byte() & 1;
    const QString klucz = in.text();
    const QString tresc = DekodujPlikJezyka(in.rest(), utf8);
    (void)SzukajTlumaczenia(tresc, klucz);
    (void)SzukajTlumaczenia(tresc, QStringLiteral("Proszę czekać ..."));
    return 0;
}
