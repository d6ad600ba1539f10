#pragma once

#include "catalogue/katalog.h"
#include "catalogue/snapshot/migawka.h"

#include <memory>

// The catalogue service answered from a snapshot on disk (catalogue/snapshot/migawka.h):
// every call gives the rows, field names, field types and order the server's
// statement gives for the same data. Find runs on the snapshot's full-text
// index with the search meaning of catalogue/snapshot/szukanie.h.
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
    bool zDysku() const override { return true; }
    QDateTime stanZ() const override;

private:
    struct Dane;
    std::unique_ptr<Dane> d;
};
