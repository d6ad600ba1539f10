#pragma once

#include <QString>
#include <QStringList>

// What the main window's status bar says when no deployment settings file was
// found anywhere: the program then cannot connect, and the user (or the
// administrator they call) needs to know where the file belongs.
struct BrakUstawien {
    QString tekst;      // the status bar's line; empty when a file was found
    QString podpowiedz; // its tooltip: the places, one a line, in lookup order
};

// The places the file is looked for, in lookup order, as the user writes them;
// an unset KORVALO_CONFIG is named as such.
QStringList miejscaUstawien();
BrakUstawien opisBrakuUstawien();
