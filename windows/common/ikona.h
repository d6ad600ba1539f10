#pragma once

#include <QIcon>
#include <QString>

// An icon from one of the program's own PNG pictures, read by Qt's own PNG
// reader. An icon made from a file name asks the image reader to guess the
// format, which asks every image format plugin whether it reads the file,
// loading them and the JPEG library for it, and keeps more of the reader's
// work than the finished picture.
QIcon ikonaPng(const QString &plik);
