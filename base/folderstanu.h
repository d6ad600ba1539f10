#pragma once

#include <QString>

// Where the user's own state (recent machines, window sizes, kept pictures,
// the catalogue saved on disk) is kept. In the portable mode it travels with
// the program: a `dane` folder beside it, so a copy on a USB stick carries
// everything. The mode is on when beside the program there is a file
// `portable` (empty will do) or a korvalo.ini with [portable] enabled=true.
// Otherwise the system's place for the program's local data
// (%LOCALAPPDATA%\korvalo, ~/.local/share/korvalo).
namespace FolderStanu
{

bool trybPrzenosny(const QString &folderProgramu);
QString folder(const QString &folderProgramu);
// The same for the running program's own folder.
QString folder();

// Whether a file can be written in the folder (made when missing).
bool zapisywalny(const QString &folder);
// What the status bar says once when a portable copy stands where nothing can
// be written (a locked stick, a disc): empty otherwise.
QString uwagaOZapisie(const QString &folderProgramu);
QString uwagaOZapisie();

// Tests put the program's folder elsewhere; empty brings the running
// program's own back.
void ustawFolderProgramu(const QString &folderProgramu);

} // namespace FolderStanu
