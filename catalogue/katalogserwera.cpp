/*
 * Answers each catalogue question by taking its statement text from Statements and running it on
 * the connection the window shares. The browsing methods and instrukcja() draw on the same S
 * functions, so the text shown for a request is the text its method sends. Searches and the list
 * check go another way: they get a prepared text together with its values. The class adds no state
 * of its own beyond the connection pointer, so key, name, readiness and busyness are read from the
 * connection at each call.
 */
#include "catalogue/katalogserwera.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"

KatalogSerwera::KatalogSerwera(Polaczenie *polaczenie, QObject *parent)
    : Katalog(parent), m_polaczenie(polaczenie)
{
    // Passes the connection's closing on as the catalogue's own zamyka, so listeners need to know
    // only the catalogue.
    connect(m_polaczenie, &Polaczenie::closing, this, &Katalog::zamyka);
}

Tabela KatalogSerwera::wykonaj(const QString &sql, const QVariantList &values)
{
    return m_polaczenie->run(sql, values);
}

void KatalogSerwera::zacznij()
{
    // This has to be the same text that grupy() runs, since grupy() is to take up this result.
    m_polaczenie->start(Statements::S1());
}

QString KatalogSerwera::instrukcja(const Prosba &p) const
{
    // A kind of request without a case here falls out of the switch and gives an empty string, so
    // a new kind needs its case as well as its method.
    switch (p.co) {
    case Prosba::Co::Grupy:
        return Statements::S1();
    case Prosba::Co::Firmy:
        return Statements::S2(p.klucz);
    case Prosba::Co::Maszyny:
        return Statements::S3(p.klucz, p.klucz2);
    case Prosba::Co::Maszyna:
        return Statements::S4(p.klucz);
    case Prosba::Co::Parametry:
        return Statements::S5(p.klucz);
    case Prosba::Co::ZrodloDanych:
        return Statements::S6(p.klucz);
    case Prosba::Co::Pliki:
        return Statements::S7(p.klucz);
    case Prosba::Co::ParametryGrupy:
        return Statements::S9(p.klucz);
    }
    return {};
}

Tabela KatalogSerwera::grupy()
{
    return wykonaj(Statements::S1());
}

Tabela KatalogSerwera::firmy(const QString &grupaId)
{
    return wykonaj(Statements::S2(grupaId));
}

Tabela KatalogSerwera::maszyny(const QString &grupaId, const QString &firmaId)
{
    return wykonaj(Statements::S3(grupaId, firmaId));
}

Tabela KatalogSerwera::maszyna(const QString &maszynaId)
{
    return wykonaj(Statements::S4(maszynaId));
}

Tabela KatalogSerwera::parametry(const QString &maszynaId)
{
    return wykonaj(Statements::S5(maszynaId));
}

Tabela KatalogSerwera::zrodloDanych(const QString &zrodloId)
{
    return wykonaj(Statements::S6(zrodloId));
}

Tabela KatalogSerwera::pliki(const QString &maszynaId)
{
    return wykonaj(Statements::S7(maszynaId));
}

Tabela KatalogSerwera::parametryGrupy(const QString &grupaId)
{
    return wykonaj(Statements::S9(grupaId));
}

Tabela KatalogSerwera::znajdz(const FindCriteria &kryteria)
{
    // Text and values come as a pair from one call and have to be passed on together.
    const Statements::Prepared p = Statements::findMachines(kryteria);
    return wykonaj(p.sql, p.values);
}

bool KatalogSerwera::naLiscie(const QString &grupaId, const QString &firmaId,
                              const QString &maszynaId)
{
    // A key that is no number is on no list, and never reaches the server.
    if (!Statements::isDecimalKey(grupaId) || !Statements::isDecimalKey(firmaId) ||
        !Statements::isDecimalKey(maszynaId))
        return false;
    const Statements::Prepared p = Statements::machineListed(grupaId, firmaId, maszynaId);
    const Tabela t = wykonaj(p.sql, p.values);
    // The column is found by name. A missing column (index -1), an answer without rows, or a value
    // that does not read as 1 all count as not listed.
    const qsizetype kolumna = t.names.indexOf(Pola::jest);
    return kolumna >= 0 && !t.rows.isEmpty() && t.rows.first().value(kolumna).toInt() == 1;
}

Tabela KatalogSerwera::parametryDoSzukania(const QString &grupaId)
{
    const Statements::Prepared p = Statements::findParameters(grupaId);
    return wykonaj(p.sql, p.values);
}

Tabela KatalogSerwera::firmyDoSzukania(const QString &grupaId)
{
    const Statements::Prepared p = Statements::findFirms(grupaId);
    return wykonaj(p.sql, p.values);
}

QString KatalogSerwera::kluczBazy() const
{
    return m_polaczenie->databaseKey();
}

QString KatalogSerwera::nazwaBazy() const
{
    return m_polaczenie->database();
}

bool KatalogSerwera::gotowy() const
{
    return m_polaczenie->isOpen();
}

bool KatalogSerwera::zajety() const
{
    return m_polaczenie->busy();
}
