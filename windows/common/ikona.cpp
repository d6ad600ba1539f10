#include "windows/common/ikona.h"

#include <QImageReader>
#include <QPixmap>

QIcon ikonaPng(const QString &plik)
{
    QImageReader czytnik(plik, "PNG");
    // Even with the format given, the reader first asks every plugin whether
    // it reads it, unless told not to guess.
    czytnik.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(czytnik.read()));
}
