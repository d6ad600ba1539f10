// What both systems share of files.h: where the program's own files and its
// settings are looked for.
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
    // For a program in /opt/korvalo/bin the second entry is /opt/korvalo/bin/../share/korvalo:
    // filePath() joins the parts without resolving the dots.
    QStringList dirs{app, QDir(app).filePath(QStringLiteral("../share/korvalo")),
                     QStringLiteral(KORVALO_DATADIR)};
    for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(d).filePath(QStringLiteral("korvalo"));
    // Compares plain strings, so two spellings of one folder both stay.
    dirs.removeDuplicates();
    return dirs;
}

QStringList configCandidates()
{
    QStringList paths;
    const QString env = qEnvironmentVariable("KORVALO_CONFIG");
    // An unset variable and an empty one both read as empty, and neither adds a candidate.
    if (!env.isEmpty())
        paths << env;
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvalo.ini"));
    paths << systemConfigCandidates();
    // The first of equal paths stays, so KORVALO_CONFIG can move a later candidate to the front.
    paths.removeDuplicates();
    return paths;
}

} // namespace Platform
