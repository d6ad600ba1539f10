#pragma once

#include "catalogue/statements.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the find window's fields ask for, turned into a machine search.
// Nothing here touches a widget or the server.
namespace Kryteria
{

// The words of a search text: split on blanks, each once.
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
    bool operator==(const Pola &) const = default;
};

struct Plan {
    enum class Stan {
        Nic,            // nothing to look for: no text and no usable condition
        OdWiekszeNizDo, // a condition can hold for no value
        Szukaj          // run `zapytanie`
    };
    Stan stan = Stan::Nic;
    Statements::Prepared zapytanie;
    // Indexes into Pola::warunki of the conditions in the statement, in its order.
    QList<int> aktywne;
};

// A condition counts when a parameter is chosen and neither field is marked bad.
// The rows come in the order of the results table's column `kolumna` (-1: name
// and type), as Statements::FindCriteria::orderColumn counts them.
Plan zaplanuj(const Pola &pola, int kolumna = -1, bool malejaco = false);

} // namespace Kryteria
