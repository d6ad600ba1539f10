#pragma once

#include "catalogue/katalog.h"

class Polaczenie;

// The catalogue service over the window's connection: each answer is the one
// statement the program has always sent for it, sent when asked, so the server
// sees the same texts in the same order as the user's actions give them.
class KatalogSerwera final : public Katalog
{
    Q_OBJECT
public:
    explicit KatalogSerwera(Polaczenie *polaczenie, QObject *parent = nullptr);

    DbClient::Table grupy() override;
    DbClient::Table firmy(const QString &grupaId) override;
    DbClient::Table maszyny(const QString &grupaId, const QString &firmaId) override;
    DbClient::Table maszyna(const QString &maszynaId) override;
    DbClient::Table parametry(const QString &maszynaId) override;
    DbClient::Table zrodlo(const QString &zrodloId) override;
    DbClient::Table pliki(const QString &maszynaId) override;
    DbClient::Table parametryGrupy(const QString &grupaId) override;

    DbClient::Table znajdz(const Statements::FindCriteria &kryteria) override;
    bool naLiscie(const QString &grupaId, const QString &firmaId,
                  const QString &maszynaId) override;
    DbClient::Table parametryDoSzukania(const QString &grupaId) override;
    DbClient::Table firmyDoSzukania(const QString &grupaId) override;

    QString kluczBazy() const override;
    QString nazwaBazy() const override;
    bool gotowy() const override;
    bool zajety() const override;

private:
    DbClient::Table wykonaj(const QString &sql);
    DbClient::Table wykonaj(const Statements::Prepared &p);

    Polaczenie *m_polaczenie;
};
