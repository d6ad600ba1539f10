// Where the find window's answers come from: the search of its criteria, the
// lists of its fields, the snapshot on disk, and the chosen machine on the
// main window's card. Each answer is the call's own result: none arrives later
// or through another path.
#pragma once

#include "logic/find/kryteria.h"
#include "logic/find/wyniki.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct KluczMaszyny;

class ZrodloSzukania
{
public:
    virtual ~ZrodloSzukania() = default;

    // An entry of the group, manufacturer or parameter lists: its key and its name.
    struct Pozycja {
        QString id;
        QString nazwa;
    };
    // When the current database's snapshot on disk was taken (invalid: there
    // is none), and whether the main window browses it now.
    struct Dysk {
        QDateTime stan;
        bool przegladaDysk = false;
    };
    struct Odpowiedz {
        enum class Stan {
            Wyniki,  // the results, capped when `wiecej`
            Blad,    // the search failed; `powod` says why
            Pozniej, // the catalogue is busy with another wait: ask after the pause
        };
        Stan stan = Stan::Pozniej;
        QList<Wynik> wyniki;
        bool wiecej = false;
        // When the catalogue on disk that answered was taken (invalid: the
        // server answered); the results are marked with it.
        QDateTime stanDysku;
        QString powod;
    };

    virtual Dysk dysk() const = 0;
    // The machines that meet the criteria; `kolumnyWarunkow` is how many
    // parameter conditions they hold (each result carries their values);
    // `naDysku`: the user asks the snapshot while the main window browses the server.
    virtual Odpowiedz szukaj(const FindCriteria &kryteria, int kolumnyWarunkow, bool naDysku) = 0;
    // The groups to choose from ("Wszystkie grupy" comes first of itself).
    virtual QList<Pozycja> grupy() = 0;
    // The parameters and the manufacturers of a group (empty id: of every
    // group); a parameter's name is its title with the unit. Nothing when
    // reading failed (it is shown): the list is asked for again next time.
    virtual std::optional<QList<Pozycja>> parametry(const QString &grupaId) = 0;
    virtual std::optional<QList<Pozycja>> producenci(const QString &grupaId) = 0;
    // Puts the machine on the main window's card. False when it is no longer
    // in the catalogue; a failure is shown where it happens and is not that.
    virtual bool pokaz(const KluczMaszyny &klucz) = 0;
};
