#include "catalogue/katalogserwera.h"

#include "catalogue/client/query.h"

KatalogSerwera::KatalogSerwera(Polaczenie *polaczenie, QObject *parent)
    : Katalog(parent), m_polaczenie(polaczenie)
{
    connect(m_polaczenie, &Polaczenie::closing, this, &Katalog::zamyka);
}

DbClient::Table KatalogSerwera::wykonaj(const QString &sql)
{
    return m_polaczenie->wykonaj(sql, {});
}

DbClient::Table KatalogSerwera::wykonaj(const Statements::Prepared &p)
{
    return m_polaczenie->wykonaj(p.sql, p.values);
}

DbClient::Table KatalogSerwera::grupy()
{
    return wykonaj(Statements::S1());
}

DbClient::Table KatalogSerwera::firmy(const QString &grupaId)
{
    return wykonaj(Statements::S2(grupaId));
}

DbClient::Table KatalogSerwera::maszyny(const QString &grupaId, const QString &firmaId)
{
    return wykonaj(Statements::S3(grupaId, firmaId));
}

DbClient::Table KatalogSerwera::maszyna(const QString &maszynaId)
{
    return wykonaj(Statements::S4(maszynaId));
}

DbClient::Table KatalogSerwera::parametry(const QString &maszynaId)
{
    return wykonaj(Statements::S5(maszynaId));
}

DbClient::Table KatalogSerwera::zrodlo(const QString &zrodloId)
{
    return wykonaj(Statements::S6(zrodloId));
}

DbClient::Table KatalogSerwera::pliki(const QString &maszynaId)
{
    return wykonaj(Statements::S7(maszynaId));
}

DbClient::Table KatalogSerwera::parametryGrupy(const QString &grupaId)
{
    return wykonaj(Statements::S9(grupaId));
}

DbClient::Table KatalogSerwera::znajdz(const Statements::FindCriteria &kryteria)
{
    return wykonaj(Statements::findMachines(kryteria));
}

bool KatalogSerwera::naLiscie(const QString &grupaId, const QString &firmaId,
                              const QString &maszynaId)
{
    // A key that is no number is on no list, and never reaches the server.
    if (!Statements::isDecimalKey(grupaId) || !Statements::isDecimalKey(firmaId) ||
        !Statements::isDecimalKey(maszynaId))
        return false;
    const DbClient::Table t = wykonaj(Statements::machineListed(grupaId, firmaId, maszynaId));
    const qsizetype kolumna = t.names.indexOf(QStringLiteral("jest"));
    return kolumna >= 0 && !t.rows.isEmpty() && t.rows.first().value(kolumna).toInt() == 1;
}

DbClient::Table KatalogSerwera::parametryDoSzukania(const QString &grupaId)
{
    return wykonaj(Statements::findParameters(grupaId));
}

DbClient::Table KatalogSerwera::firmyDoSzukania(const QString &grupaId)
{
    return wykonaj(Statements::findFirms(grupaId));
}

QString KatalogSerwera::kluczBazy() const
{
    return m_polaczenie->kluczBazy();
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
    return m_polaczenie->zajete();
}
