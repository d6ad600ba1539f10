// Numbers read from catalogue and page text.
#include "base/xq2014.h"
#include "fuzzinput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString tekst = in.text();
    const double x = TekstNaLiczbe(tekst, -1.0);
    // Whatever was read must print again in both forms the program uses.
    if (std::isfinite(x)) {
        (void)LiczbaNaTekst(x, 2, 2);
        (void)LiczbaNaTekst(x, 0, 0);
    }
    (void)LiczbaNaTekstLokalnie(x);
    return 0;
}
