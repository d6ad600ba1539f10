#pragma once

#include <QString>

// What saves and downloads cut short (a crash, a kill, a power cut) leave
// beside their targets: the catalogue's temporaries (.<name>.XXXXXX.tmp,
// <name>.XXXXXX.pobierany) and a small file's (.korvalo-XXXXXXXX.tmp).
namespace Pozostalosci
{

// Removes those in `folder` that are an hour old (by then no one writes them);
// with `nazwa`, only the ones of that target (a folder shared with others, as a
// published web folder is). How many went.
int usunStare(const QString &folder, const QString &nazwa = {});

} // namespace Pozostalosci
