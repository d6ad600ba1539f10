#pragma once

#include <QStringList>

// The two launch flags, read once from the command line.
struct FlagiStartu {
    bool splash = true;
    bool trybTransferu = false;
};

// The arguments as the program received them, without the program name.
QStringList argumentyWiersza(int argc, const char *const *argv);

// `argumenty` excludes the program name. Whole, case-sensitive words; no
// argument undoes what an earlier one set; anything else is ignored.
FlagiStartu czytajArgumenty(const QStringList &argumenty);
