#pragma once

#include <QString>

// A fixture catalogue saved on disk with no server: the demo schema and the
// fixture's rows loaded into SQLite in memory, handed to the program's own
// save. Fields are typed as the schema declares them, text is ordered as
// Polish sorts it. Returns the copy's database key ("fixture:0/<database>");
// throws as the save does.
namespace FixtureSnapshot
{
QString save(const QString &fixture, const QString &file);
}
