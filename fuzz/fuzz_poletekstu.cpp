// Fields of a separated text, with any separators and any field number.
#include "base/errors.h"
#include "base/xq2014.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int numer = int(int8_t(in.byte())) * 3;
    const QString separatory = in.text();
    const QString domyslne = in.text();
    const QString tekst = in.text();
    (void)PoleTekstu(tekst, domyslne, separatory, numer);
    try {
        (void)PrzesunZnaki(tekst);
    } catch (const KorvaloError &) {
        // More than 255 characters is refused with a range error by design.
    }
    return 0;
}
