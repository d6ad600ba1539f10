#pragma once

#include <QString>

// The names of the fields the catalogue's answers carry, as every form gives
// them; what reads an answer names its fields only through these.
namespace Pola
{
inline const QString id = QStringLiteral("id");
inline const QString nazwa = QStringLiteral("nazwa");
inline const QString typ = QStringLiteral("typ");
// The group list: the group type's name, its code in the cost-calculation
// program and whether the group is a power unit.
inline const QString nazwa1 = QStringLiteral("nazwa1");
inline const QString typTarnix7 = QStringLiteral("typ_tarnix7");
inline const QString silnik = QStringLiteral("silnik");
// The machine record.
inline const QString cena = QStringLiteral("cena");
inline const QString cenaData = QStringLiteral("cena_data");
inline const QString uwagi = QStringLiteral("uwagi");
inline const QString xz = QStringLiteral("xz");
// Parameter rows, the machine's and the group's defaults.
inline const QString parametr = QStringLiteral("parametr");
inline const QString jednostka = QStringLiteral("jednostka");
inline const QString wartosc = QStringLiteral("wartość");
inline const QString min = QStringLiteral("min");
inline const QString max = QStringLiteral("max");
// Found machines.
inline const QString firma = QStringLiteral("firma");
inline const QString producent = QStringLiteral("producent");
inline const QString grupa = QStringLiteral("grupa");
inline const QString grupaNazwa = QStringLiteral("grupa_nazwa");
// Whether a machine is still listed.
inline const QString jest = QStringLiteral("jest");
} // namespace Pola
