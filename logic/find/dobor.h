#pragma once

#include "catalogue/danemaszyny.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Matching machines: for an implement on the card the tractors strong enough
// to draw it, for a power unit the implements it can draw, as find conditions
// the user can then change. No widgets.
namespace Dobor
{

struct Grupa {
    QString id;
    bool silnik = false; // a group of power units
    QString rodzaj;      // the group type's name, e.g. "ciągniki" or "kombajny"
    QString typTarnix7;  // the group's category code in the cost program, as read
};

struct Propozycja {
    QString tytul;    // "Dobierz ciągnik" or "Dobierz maszyny"
    QString grupaId;  // the group searched; empty for every group
    QString parametr; // the parameter's name the condition is on
    QString od, doo;  // the condition's range as the find window's fields take it
    // When the catalogue cannot tell which power-unit group holds the tractors:
    // the groups for the user to choose from, tractors first, and no grupaId.
    QStringList doWyboru;
};

inline const QString moc = QStringLiteral("moc");
inline const QString zapotrzebowanie = QStringLiteral("zapotrz.mocy");

// The card's machine of a power-unit group (`silnik`) or not, with its
// parameters: the tractors whose "moc" is at least its "zapotrz.mocy", or
// the implements (every group) whose "zapotrz.mocy" is at most its "moc".
// A value of 0 is one not given: a range-only value takes its range's bound
// that lets the most machines match. Nothing when the machine has no such
// value, or an implement when the catalogue has no power-unit group.
std::optional<Propozycja> zaproponuj(bool silnik, const QList<ParametrMaszyny> &parametry,
                                     const QList<Grupa> &grupy);

} // namespace Dobor
