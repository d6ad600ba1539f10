#pragma once

#include <QString>
#include <QStringList>

// What the main window's status bar says when no deployment settings file was
// found anywhere: the program then cannot connect, and the user (or the
// administrator they call) needs to know where the file belongs.
struct BrakUstawien {
    QString tekst;      // the status bar's short line: where to put the file; empty when found
    QString podpowiedz; // its tooltip: the places, one a line, in lookup order
};

// The places the file is looked for, in lookup order, as the user writes them;
// an unset KORVALO_CONFIG is named as such.
QStringList miejscaUstawien();
// The folder of the machine-wide file (the last place looked in), where an
// administrator puts it for every user, as the user writes it.
QString folderUstawien();
BrakUstawien opisBrakuUstawien();
