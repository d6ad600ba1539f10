#pragma once

// The fixture catalogue on disk, for window tests that are about what the
// windows show and do, not about the server's statements or their order:
// the windows read the real snapshot form and no server answers them.

#include <QString>

class BoxRecorder;
class TestSettings;

namespace FixtureSnapshot
{
// The fixture database `database` saved on disk by the program's own save
// from the fixture's SQL with no server (migawkazplikow.h), once per test
// program (the file lives until the program ends). Empty when it cannot be
// made.
QString file(const QString &database = QStringLiteral("korvalo3a"));

// Points the catalogue server of `settings` at a loopback port nothing listens
// on, and applies them: for windows that read no catalogue at all, the same
// start-up whether or not the suite has a server.
void withoutServer(TestSettings &settings);

// Points `settings` at that file as an administrator's snapshot, and the
// catalogue server at a loopback port nothing listens on, then applies them.
// The main window then starts as it does for a user whose server is out of
// reach: "Nie można połączyć sie z bazą danych" once, and the lists from disk.
// False, with `settings` unchanged, when there is no file.
bool use(TestSettings &settings, const QString &database = QStringLiteral("korvalo3a"));

// Makes the program's windows (utworzOkna) on the settings use() made and
// checks that the main window came up on the disk: the status box clear, the
// groups listed, the start-up's one box taken off `boxes` (which records
// from before the windows are made). Returns what went wrong, empty when
// nothing did.
QString makeWindows(bool transferMode, BoxRecorder &boxes);
} // namespace FixtureSnapshot

// Fails the test when the fixture's snapshot cannot be made: it needs no
// server, so nothing outside the test excuses it.
#define REQUIRE_FIXTURE_SNAPSHOT()                                                                 \
    do {                                                                                           \
        if (FixtureSnapshot::file().isEmpty())                                                     \
            QFAIL("no fixture snapshot (see the warning above)");                                  \
    } while (0)
