#include "windows/find/szukanie.h"

#include "base/errors.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/pola.h"
#include "catalogue/wartosci.h"
#include "logic/find/wyniki.h"
#include "windows/common/errordisplay.h"
#include "windows/common/nawigacja.h"

ZrodloSzukania::Dysk SzukanieWKatalogu::dysk() const
{
    const Katalog *dysk = m_nawigacja->katalogNaDysku();
    return {dysk ? dysk->stanZ() : QDateTime(), m_nawigacja->katalog()->zDysku()};
}

ZrodloSzukania::Odpowiedz SzukanieWKatalogu::szukaj(const FindCriteria &kryteria,
                                                    int kolumnyWarunkow, bool naDysku)
{
    // Where the main window browses answers; browsing the server, the
    // snapshot's own index only when the user turned the box on.
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->zDysku() && naDysku) {
        if (Katalog *dysk = m_nawigacja->katalogNaDysku())
            katalog = dysk;
    }
    Odpowiedz o;
    // Never queued behind another wait (a statement of the main window, a
    // picture): the search waits for the next pause instead.
    if (katalog->zajety())
        return o;
    // The error shows in the count line and once in the general error display.
    const bool ok = ErrorDisplay::guarded([&] {
        try {
            Zapytanie q(katalog);
            q.setRequest([kryteria](Katalog &k) { return k.znajdz(kryteria); });
            q.open();
            o.wyniki = wynikiZapytania(q, kolumnyWarunkow, findShown);
            o.wiecej = q.rowCount() > findShown;
            // Asked after the answer: a fall-back to the disk is the disk's answer.
            if (katalog->zDysku())
                o.stanDysku = katalog->stanZ();
        } catch (const KorvaloError &e) {
            o.powod = e.text();
            throw;
        }
    });
    o.stan = ok ? Odpowiedz::Stan::Wyniki : Odpowiedz::Stan::Blad;
    return o;
}

QList<ZrodloSzukania::Pozycja> SzukanieWKatalogu::grupy()
{
    QList<Pozycja> lista;
    const CatalogueModel *m = m_nawigacja->grupy();
    for (int r = 0; r < m->rowCount(); ++r)
        lista << Pozycja{m->text(r, Pola::id), m->text(r, Pola::nazwa)};
    return lista;
}

std::optional<QList<ZrodloSzukania::Pozycja>> SzukanieWKatalogu::parametry(const QString &grupaId)
{
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->gotowy())
        return QList<Pozycja>();
    std::optional<QList<Pozycja>> lista;
    ErrorDisplay::guarded([&] {
        Zapytanie q(katalog);
        q.setRequest([grupaId](Katalog &k) { return k.parametryDoSzukania(grupaId); });
        q.open();
        QList<Pozycja> l;
        for (q.first(); !q.eof(); q.next())
            l << Pozycja{q.asText(Pola::id),
                         tytulParametru(q.asText(Pola::nazwa), q.asText(Pola::jednostka))};
        lista = std::move(l);
    });
    return lista;
}

std::optional<QList<ZrodloSzukania::Pozycja>> SzukanieWKatalogu::producenci(const QString &grupaId)
{
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->gotowy())
        return QList<Pozycja>();
    std::optional<QList<Pozycja>> lista;
    ErrorDisplay::guarded([&] {
        Zapytanie q(katalog);
        q.setRequest([grupaId](Katalog &k) { return k.firmyDoSzukania(grupaId); });
        q.open();
        QList<Pozycja> l;
        for (q.first(); !q.eof(); q.next())
            l << Pozycja{q.asText(Pola::id), q.asText(Pola::nazwa)};
        lista = std::move(l);
    });
    return lista;
}

bool SzukanieWKatalogu::pokaz(const KluczMaszyny &klucz)
{
    bool jest = true;
    ErrorDisplay::guarded([&] {
        jest = m_nawigacja->pokazMaszynePodOknem(klucz.grupaId, klucz.firmaId, klucz.maszynaId);
    });
    return jest;
}
