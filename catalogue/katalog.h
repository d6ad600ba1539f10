#pragma once

#include "catalogue/client/dbclient.h"
#include "catalogue/statements.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// The catalogue service: what the windows ask of the catalogue, never a
// connection or a statement text. Every answer is the whole result as a table
// with the field names and types the server's statement gives, so a view, the
// card and the transfer record read the same fields whichever form answers.
//
// Two forms: KatalogSerwera sends the program's statements (S1..S9 and the
// find, listing and lookup statements of catalogue/statements.h) in the order
// asked, over the window's connection; the snapshot form reads the same rows
// from a file on disk. The same table of cases runs against both.
//
// Every call may wait (the server form waits without freezing the window) and
// throws KorvaloError on a server error, a lost connection or an abandoned wait.
class Katalog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // S1: live groups that have a type, by name; id, nazwa, nazwa1, typ_tarnix7, silnik.
    virtual DbClient::Table grupy() = 0;
    // S2: the group's manufacturers, by name; id, nazwa.
    virtual DbClient::Table firmy(const QString &grupaId) = 0;
    // S3: live machines of group and firm; id, nazwa, typ.
    virtual DbClient::Table maszyny(const QString &grupaId, const QString &firmaId) = 0;
    // S4: every column of the live machine; no row when it is gone.
    virtual DbClient::Table maszyna(const QString &maszynaId) = 0;
    // S5 (and the transfer's S8, the same text): the machine's parameter rows.
    virtual DbClient::Table parametry(const QString &maszynaId) = 0;
    // S6: the name of the machine's live data source.
    virtual DbClient::Table zrodlo(const QString &zrodloId) = 0;
    // S7: the machine's live picture files of kind 1.
    virtual DbClient::Table pliki(const QString &maszynaId) = 0;
    // S9: the group's default parameter values.
    virtual DbClient::Table parametryGrupy(const QString &grupaId) = 0;

    // The machine search, at most Statements::findShown + 1 rows, fields as
    // Statements::findMachines gives them.
    virtual DbClient::Table znajdz(const Statements::FindCriteria &kryteria) = 0;
    // Statements::machineListed: whether group, firm and machine are still listed.
    virtual bool naLiscie(const QString &grupaId, const QString &firmaId,
                          const QString &maszynaId) = 0;
    // Statements::findParameters and findFirms.
    virtual DbClient::Table parametryDoSzukania(const QString &grupaId) = 0;
    virtual DbClient::Table firmyDoSzukania(const QString &grupaId) = 0;

    // What the user's state is filed under: "server:port/database" as configured.
    virtual QString kluczBazy() const = 0;
    // The database's own name, as printed cards and comparisons name their source.
    virtual QString nazwaBazy() const = 0;
    // Whether answers can be asked for now (the server form: the connection is open).
    virtual bool gotowy() const { return true; }
    // A wait on the catalogue is under way: what a timer asks now would queue
    // behind it, so a search the typing pause starts waits its turn instead.
    virtual bool zajety() const { return false; }
    // True when the answers come from a file on disk, not from a server.
    virtual bool zDysku() const { return false; }
    // When the rows were read from the server (a snapshot); invalid for a server.
    virtual QDateTime stanZ() const { return {}; }

signals:
    // The answers given so far may no longer hold (the connection closes, another
    // file is read): every query bound to the service closes itself on this.
    void zamyka();
};
