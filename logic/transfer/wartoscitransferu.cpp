/*
 * Supplies parameter values and group codes for the transfer record from catalogue queries. A
 * parameter is sought in the machine's rows, then in the middle of its range, then in the group's
 * defaults, with zero meaning not given at each step. Both lookups run in the one scratch query,
 * so they must not overlap. The queries are held by reference and must outlive this object.
 */
#include "logic/transfer/wartoscitransferu.h"

#include "base/errors.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"

#include <QScopeGuard>
#include <limits>

WartosciTransferu::WartosciTransferu(Zapytanie &pomocnicze, const Zapytanie &parametryMaszyny,
                                     const Zapytanie &grupy)
    : m_pomocnicze(pomocnicze), m_parametryMaszyny(parametryMaszyny), m_grupy(grupy)
{
}

double WartosciTransferu::parametr(const QString &nazwa)
{
    double wartosc = 0.0;
    double min = 0.0;
    double max = 0.0;
    {
        // This inner block ends before the fallback below, so the guard has closed the scratch
        // query by the time parametrGrupy reuses it; it also closes it when an exception leaves
        // the block.
        Zapytanie &q = m_pomocnicze;
        q.setRequestOf(m_parametryMaszyny);
        const auto zamknij = qScopeGuard([&q] { q.close(); });
        q.open();
        if (!q.isEmpty()) {
            for (q.first(); !q.eof(); q.next()) {
                // The last matching row wins.
                if (q.asText(Pola::parametr) == nazwa) {
                    wartosc = q.asFloat(Pola::wartosc);
                    min = q.asFloat(Pola::min);
                    max = q.asFloat(Pola::max);
                }
            }
        }
    }
    // A value of 0 with a range of 4 to 10 gives 7. Without a matching row both ends are 0 and
    // this is skipped.
    if (wartosc == 0.0 && max > min)
        wartosc = (min + max) / 2.0;
    if (wartosc == 0.0)
        wartosc = parametrGrupy(nazwa);
    return wartosc;
}

double WartosciTransferu::parametrGrupy(const QString &nazwa)
{
    double wynik = 0.0;
    Zapytanie &q = m_pomocnicze;
    q.setRequest(Prosba::parametryGrupy(m_grupy.asText(Pola::id)));
    const auto zamknij = qScopeGuard([&q] { q.close(); });
    q.open();
    if (!q.isEmpty()) {
        for (q.first(); !q.eof(); q.next()) {
            if (q.asText(Pola::parametr) == nazwa)
                wynik = q.asFloat(Pola::wartosc);
        }
    }
    return wynik;
}

bool WartosciTransferu::silnik()
{
    return m_grupy.asFloat(Pola::silnik) != 0.0;
}

qint32 WartosciTransferu::kodGrupy()
{
    // Checked in 64 bits before narrowing, since a code too large for qint32 would otherwise turn
    // into a different one.
    const qint64 kod = m_grupy.asInteger(Pola::typTarnix7);
    if (kod < std::numeric_limits<qint32>::min() || kod > std::numeric_limits<qint32>::max())
        throw KorvaloError::rangeError();
    return qint32(kod);
}
