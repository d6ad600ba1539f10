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

    // Sets off connecting and the group list on the connection's worker and
    // returns at once; the first grupy() takes what it brought.
    void zacznij();

    Tabela grupy() override;
    Tabela firmy(const QString &grupaId) override;
    Tabela maszyny(const QString &grupaId, const QString &firmaId) override;
    Tabela maszyna(const QString &maszynaId) override;
    Tabela parametry(const QString &maszynaId) override;
    Tabela zrodloDanych(const QString &zrodloId) override;
    Tabela pliki(const QString &maszynaId) override;
    Tabela parametryGrupy(const QString &grupaId) override;
    QString instrukcja(const Prosba &p) const override;

    Tabela znajdz(const FindCriteria &kryteria) override;
    bool naLiscie(const QString &grupaId, const QString &firmaId,
                  const QString &maszynaId) override;
    Tabela parametryDoSzukania(const QString &grupaId) override;
    Tabela firmyDoSzukania(const QString &grupaId) override;

    QString kluczBazy() const override;
    QString nazwaBazy() const override;
    bool gotowy() const override;
    bool zajety() const override;

private:
    Tabela wykonaj(const QString &sql, const QVariantList &values = {});

    Polaczenie *m_polaczenie;
};
