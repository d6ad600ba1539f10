#pragma once

#include <QIcon>
#include <QString>

// An icon from one of the program's own PNG pictures, read by Qt's own PNG
// reader. An icon made from a file name asks the image reader to guess, and
// the guess loads every image format plugin (and the JPEG library) to ask
// each whether it can read the file: time and memory at start-up, before the
// first window is painted.
QIcon ikonaPng(const QString &plik);
