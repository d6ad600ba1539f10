#pragma once

#include "base/errors.h"

#include <QString>

// What an error box says: what failed in the program's words, then why, in
// Polish for the reasons users meet most (a lost or refused connection, a
// time-out, access denied, an unknown database, a full disk, no permission, a
// missing folder). Any other reason follows in its original words, in brackets.
// Reasons come from the catalogue server, its client library or the system,
// in English as Linux or Windows give them.
namespace Powody
{

// The Polish form of a known reason; empty for any other.
QString poPolsku(const QString &powod);

// The whole text: `coNieUdalo` (or, when empty, a lead for the kind of
// error), then the reason. An empty reason leaves what failed alone.
QString tekstBledu(KorvaloError::Kind rodzaj, const QString &coNieUdalo, const QString &powod);

// The text of an error as the error display shows it.
QString tekstBledu(const KorvaloError &e);

} // namespace Powody
