/*
 * Collects the picture addresses of a whole catalogue and adds up what downloading them would
 * cost. adresy walks groups, firms and machines, and its list is what koszt expects. Both consult
 * the callback as they go and drop their partial result when it says stop, so an empty optional
 * means stopped, while an empty list or a zero cost is a real answer. chwilaDlaOkna runs the event
 * loop briefly for work that does not wait on anything itself.
 */
#include "logic/snapshot/zdjeciakatalogu.h"

#include "base/httpget.h"
#include "base/wait.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/pictures/obrazek.h"

#include <QSet>
#include <QTimer>

namespace ZdjeciaKatalogu
{
namespace
{
// The card's picture address of the machine, as the catalogue gives it.
QString adresObrazka(Katalog &katalog, const QString &maszynaId)
{
    const Tabela rekord = katalog.maszyna(maszynaId);
    // The column is looked up by name; indexOf gives -1 when the record lacks it, and the machine
    // then counts as having no picture.
    const int xz = int(rekord.names.indexOf(Pola::xz));
    if (rekord.rows.isEmpty() || xz < 0)
        return {};
    Zapytanie pomocnicze(&katalog);
    return adresObrazkaMaszyny(pomocnicze, rekord.rows.first().value(xz).toString(), maszynaId);
}
} // namespace

std::optional<QStringList> adresy(Katalog &katalog, const Dalej &dalej)
{
    QStringList wynik;
    // A list's contains() is a pass over every address kept: quadratic on a
    // catalogue of 200,000 machines.
    QSet<QString> znane;
    qsizetype maszyn = 0;
    const Tabela grupy = katalog.grupy();
    for (const auto &g : grupy.rows) {
        const QString grupaId = g.value(0).toString();
        const Tabela firmy = katalog.firmy(grupaId);
        for (const auto &f : firmy.rows) {
            const Tabela maszyny = katalog.maszyny(grupaId, f.value(0).toString());
            for (const auto &m : maszyny.rows) {
                const QString adres = adresObrazka(katalog, m.value(0).toString());
                if (!adres.isEmpty() && !znane.contains(adres)) {
                    znane.insert(adres);
                    wynik << adres;
                }
                // Machines without a picture or with a repeated address are counted too, so the
                // figure shows progress through the catalogue, not addresses found. The whole is
                // passed as 0 because it is not known during the walk.
                if (dalej && !dalej(++maszyn, 0))
                    return std::nullopt;
            }
        }
    }
    return wynik;
}

std::optional<Koszt> koszt(HttpClient *http, const QStringList &adresy, const Dalej &dalej,
                           const BezPolaczenia *bez)
{
    Koszt k;
    for (qsizetype i = 0; i < adresy.size(); ++i) {
        // Asked before the request, so a stop at once costs no download query; i is the number
        // already finished.
        if (dalej && !dalej(i, adresy.size()))
            return std::nullopt;
        const qint64 r = rozmiarDoPobrania(http, adresy[i], bez);
        // A negative size means unknown and is counted apart, as adding it would lower the sum.
        if (r < 0)
            ++k.nieznane;
        else
            k.razem += r;
    }
    return k;
}

bool chwilaDlaOkna(Wait::Indicator *indicator)
{
    Wait::Loop chwila(Wait::Server::Pictures, indicator);
    // The timer is set before exec() because exec() blocks; with a zero delay it fires once the
    // loop runs, and ends it.
    QTimer::singleShot(0, &chwila, &Wait::Loop::finish);
    return chwila.exec();
}

} // namespace ZdjeciaKatalogu
