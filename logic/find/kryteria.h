#pragma once

#include "catalogue/findcriteria.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the find window's fields ask for, turned into a machine search.
// Nothing here touches a widget or the server.
namespace Kryteria
{

// The words of a search text as a search matches them (catalogue/snapshot/slowaszukania.h):
// folded, split at every character that is no letter or digit, each once.
QStringList slowa(const QString &tekst);

// A number field: empty, a number ("," or "." as the decimal mark) or not a number.
struct PoleLiczby {
    enum class Stan { Puste, Liczba, Bledne };
    Stan stan = Stan::Puste;
    double wartosc = 0.0;
};
PoleLiczby czytajLiczbe(const QString &tekst);

// One parameter condition as typed: the chosen parameter's id (empty: none) and
// the texts of "od" and "do".
struct Warunek {
    QString parametrId;
    QString od;
    QString doo;
    bool operator==(const Warunek &) const = default;
};

struct Pola {
    QString tekst;
    QString grupaId; // empty: every group
    QList<Warunek> warunki;
    QString firmaId = {}; // empty: every manufacturer
    // "od" and "do" of the price, "cena (tys.zł)"
    QString cenaOd = {}, cenaDo = {};
    bool operator==(const Pola &) const = default;
};

struct Plan {
    enum class Stan {
        Nic,            // nothing to look for: no text and no usable condition
        OdWiekszeNizDo, // a condition can hold for no value
        ZlaLiczba,      // a number field cannot be read: the search waits for it
        Szukaj          // ask the catalogue for `kryteria`
    };
    Stan stan = Stan::Nic;
    FindCriteria kryteria;
    // Indexes into Pola::warunki of the conditions in the statement, in its order.
    QList<int> aktywne;
};

// A condition counts when a parameter is chosen. A field that is not a number
// stops the whole search: dropping its condition would widen the results
// behind the user's back. A chosen manufacturer is a
// condition of its own, the group alone is not. The rows come in the order of
// the results table's column `kolumna` (-1: name and type), as
// FindCriteria::orderColumn counts them.
Plan zaplanuj(const Pola &pola, int kolumna = -1, bool malejaco = false);

} // namespace Kryteria
