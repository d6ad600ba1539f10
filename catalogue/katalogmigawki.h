#pragma once

#include "catalogue/katalog.h"
#include "catalogue/snapshot/migawka.h"

#include <memory>

// The catalogue service answered from a snapshot on disk (catalogue/snapshot/migawka.h):
// every call gives the rows, field names, field types and order the server's
// statement gives for the same data. Find runs on the snapshot's full-text
// index with the search meaning of catalogue/snapshot/slowaszukania.h.
//
// The file is opened read-only and never changed. A file that is not a whole
// snapshot of a known format is refused by the constructor (KorvaloError, Io,
// naming the file and why); a read that fails later throws the same way.
class KatalogMigawki : public Katalog
{
    Q_OBJECT
public:
    explicit KatalogMigawki(const QString &plik, QObject *parent = nullptr);
    ~KatalogMigawki() override;

    const Migawka::Opis &opis() const;

    Tabela grupy() override;
    Tabela firmy(const QString &grupaId) override;
    Tabela maszyny(const QString &grupaId, const QString &firmaId) override;
    Tabela maszyna(const QString &maszynaId) override;
    Tabela parametry(const QString &maszynaId) override;
    Tabela zrodloDanych(const QString &zrodloId) override;
    Tabela pliki(const QString &maszynaId) override;
    Tabela parametryGrupy(const QString &grupaId) override;
    Tabela znajdz(const FindCriteria &kryteria) override;
    bool naLiscie(const QString &grupaId, const QString &firmaId,
                  const QString &maszynaId) override;
    Tabela parametryDoSzukania(const QString &grupaId) override;
    Tabela firmyDoSzukania(const QString &grupaId) override;

    QString kluczBazy() const override;
    QString nazwaBazy() const override;
    bool gotowy() const override { return true; }
    bool zajety() const override { return false; }
    bool zDysku() const override { return true; }
    QDateTime stanZ() const override;

private:
    struct Dane;
    std::unique_ptr<Dane> d;
};
