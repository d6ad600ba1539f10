#pragma once

#include <QString>

// The catalogue's keys (group, firm, machine, source) are decimal integers;
// any other text names nothing and never reaches the catalogue.
namespace Klucz
{
bool dziesietny(const QString &klucz);
// Returns the key unchanged, or throws a conversion error naming it.
QString sprawdzony(const QString &klucz);
} // namespace Klucz
