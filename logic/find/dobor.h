#pragma once

#include "catalogue/danemaszyny.h"

#include <QList>
#include <QString>
#include <optional>

// Matching machines: for an implement on the card the power units strong
// enough to draw it, for a power unit the implements it can draw, as find
// conditions the user can then change. No widgets.
namespace Dobor
{

struct Grupa {
    QString id;
    bool silnik = false; // a group of power units
};

struct Propozycja {
    QString tytul;    // "Dobierz ciągnik" or "Dobierz maszyny"
    QString grupaId;  // the group searched; empty for every group
    QString parametr; // the parameter's name the condition is on
    QString od, doo;  // the condition's range as the find window's fields take it
};

inline const QString moc = QStringLiteral("moc");
inline const QString zapotrzebowanie = QStringLiteral("zapotrz.mocy");

// The card's machine of a power-unit group (`silnik`) or not, with its
// parameters: the power units whose "moc" is at least its "zapotrz.mocy", or
// the implements whose "zapotrz.mocy" is at most its "moc". Power units are
// looked for in their group when the catalogue has one, else in every group.
// Nothing when the machine has no such value.
std::optional<Propozycja> zaproponuj(bool silnik, const QList<ParametrMaszyny> &parametry,
                                     const QList<Grupa> &grupy);

} // namespace Dobor
