#pragma once

#include "catalogue/bezpolaczenia.h"
#include "catalogue/findcriteria.h"
#include "catalogue/pola.h"
#include "catalogue/tabela.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// One of the service's answers with its keys, kept as a value: a view asks
// again with it, and the server form names the statement it sends for it.
struct Prosba {
    enum class Co {
        Grupy,
        Firmy,
        Maszyny,
        Maszyna,
        Parametry,
        ZrodloDanych,
        Pliki,
        ParametryGrupy
    };
    Co co = Co::Grupy;
    QString klucz;  // group, machine or source, as the answer takes it
    QString klucz2; // the firm, for Maszyny

    static Prosba grupy() { return {Co::Grupy, {}, {}}; }
    static Prosba firmy(const QString &grupaId) { return {Co::Firmy, grupaId, {}}; }
    static Prosba maszyny(const QString &grupaId, const QString &firmaId)
    {
        return {Co::Maszyny, grupaId, firmaId};
    }
    static Prosba maszyna(const QString &maszynaId) { return {Co::Maszyna, maszynaId, {}}; }
    static Prosba parametry(const QString &maszynaId) { return {Co::Parametry, maszynaId, {}}; }
    static Prosba zrodloDanych(const QString &zrodloId) { return {Co::ZrodloDanych, zrodloId, {}}; }
    static Prosba pliki(const QString &maszynaId) { return {Co::Pliki, maszynaId, {}}; }
    static Prosba parametryGrupy(const QString &grupaId)
    {
        return {Co::ParametryGrupy, grupaId, {}};
    }
};

// The catalogue service: what the windows ask of the catalogue, never a
// connection or a statement text. Every answer is the whole result as a table
// whose fields are named as catalogue/pola.h names them and typed as the
// server gives them, so a view, the card and the transfer record read the same
// fields whichever form answers.
//
// Two forms: KatalogSerwera sends the program's statements in the order asked,
// over the window's connection; the snapshot form reads the same rows from a
// file on disk. The same table of cases runs against both.
//
// Every call may wait (the server form waits without freezing the window) and
// throws KorvaloError on a server error, a lost connection or an abandoned wait.
class Katalog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Live groups that have a type, by name; id, nazwa, nazwa1, typ_tarnix7, silnik.
    virtual Tabela grupy() = 0;
    // The group's manufacturers, by name; id, nazwa.
    virtual Tabela firmy(const QString &grupaId) = 0;
    // Live machines of group and firm; id, nazwa, typ.
    virtual Tabela maszyny(const QString &grupaId, const QString &firmaId) = 0;
    // Every column of the live machine; no row when it is gone.
    virtual Tabela maszyna(const QString &maszynaId) = 0;
    // The machine's parameter rows (parametr, jednostka, wartość, min, max, uwagi …).
    virtual Tabela parametry(const QString &maszynaId) = 0;
    // The name of the machine's live data source (the folder of its pictures).
    virtual Tabela zrodloDanych(const QString &zrodloId) = 0;
    // The machine's live picture files of kind 1.
    virtual Tabela pliki(const QString &maszynaId) = 0;
    // The group's default parameter values.
    virtual Tabela parametryGrupy(const QString &grupaId) = 0;

    // The answer a request stands for.
    Tabela odpowiedz(const Prosba &p);
    // The statement text the server is sent for the request; empty where none is.
    virtual QString instrukcja(const Prosba &) const { return {}; }

    // The machine search, at most findShown + 1 rows; id, nazwa, typ, firma,
    // producent, grupa, grupa_nazwa, cena, then w1_od, w1_do, … per range.
    virtual Tabela znajdz(const FindCriteria &kryteria) = 0;
    // Whether group, firm and machine are still listed (firm on the group's
    // manufacturer list, machine on the group and firm's machine list).
    virtual bool naLiscie(const QString &grupaId, const QString &firmaId,
                          const QString &maszynaId) = 0;
    // Parameters live machines of the group have (id, nazwa, jednostka), and
    // the group's manufacturers as the list names them (id, nazwa); an empty
    // group: every group.
    virtual Tabela parametryDoSzukania(const QString &grupaId) = 0;
    virtual Tabela firmyDoSzukania(const QString &grupaId) = 0;

    // What the user's state is filed under: "server:port/database" as configured.
    virtual QString kluczBazy() const = 0;
    // The database's own name, as printed cards and comparisons name their source.
    virtual QString nazwaBazy() const = 0;
    // Whether answers can be asked for now: the server form while its
    // connection is open, the disk form always (its file is open).
    virtual bool gotowy() const = 0;
    // A wait on the catalogue is under way: what a timer asks now would queue
    // behind it, so a search the typing pause starts waits its turn instead.
    // The disk form never waits.
    virtual bool zajety() const = 0;
    // True when the answers come from a file on disk, not from a server.
    virtual bool zDysku() const { return false; }
    // When the rows were read from the server (a snapshot); invalid for a server.
    virtual QDateTime stanZ() const { return {}; }
    // Working without a connection on purpose, for what the answers lead to
    // (pictures); null for a form that is never switched to it.
    virtual const BezPolaczenia *pracaBezPolaczenia() const { return nullptr; }

signals:
    // The answers given so far may no longer hold (the connection closes, another
    // file is read): every query bound to the service closes itself on this.
    void zamyka();
};
