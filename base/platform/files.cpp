// What both systems share of files.h: the lookup of the program's own files.
#include "base/platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef KORVALO_DATADIR
#define KORVALO_DATADIR "/usr/share/korvalo"
#endif

namespace Platform
{

QStringList dataDirs()
{
    const QString app = QCoreApplication::applicationDirPath();
    QStringList dirs{app, QDir(app).filePath(QStringLiteral("../share/korvalo")),
                     QStringLiteral(KORVALO_DATADIR)};
    for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(d).filePath(QStringLiteral("korvalo"));
    dirs.removeDuplicates();
    return dirs;
}

} // namespace Platform
