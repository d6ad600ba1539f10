// The transfer record's text pieces from any card texts and parameter values.
#include "base/errors.h"
#include "base/platform/codepage.h"
#include "fuzzinput.h"
#include "logic/transfer/transferrecord.h"

#include <cstring>
#include <limits>

namespace
{
class Zrodlo : public ZrodloRekordu
{
public:
    explicit Zrodlo(FuzzInput &in) : m_in(in) {}
    double parametr(const QString &) override
    {
        switch (m_in.byte() % 8) {
        case 0:
            return 0.0;
        case 1:
            return std::numeric_limits<double>::quiet_NaN();
        case 2:
            return std::numeric_limits<double>::infinity();
        case 3:
            return -std::numeric_limits<double>::max();
        default: {
            double d;
            uint8_t b[sizeof d];
            for (uint8_t &x : b)
                x = m_in.byte();
            std::memcpy(&d, b, sizeof d);
            return d;
        }
        }
    }
    bool silnik() override { return m_in.byte() & 1; }
    qint32 kodGrupy() override { return qint32(int8_t(m_in.byte())) * 1000003; }

private:
    FuzzInput &m_in;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    KartaMaszyny karta;
    karta.grupa = in.text();
    karta.producent = in.text();
    karta.nazwa = in.text();
    karta.typ = in.text();
    Zrodlo zrodlo(in);
    // The price as any number the catalogue may hold, NaN and infinities included.
    karta.cena = zrodlo.parametr(QString());
    karta.adresObrazka = in.text();
    try {
        (void)Platform::throughAnsi(rekordTransferu(karta, zrodlo));
    } catch (const KorvaloError &) {
        // A value out of the record's range is reported to the user, not a crash.
    }
    return 0;
}
