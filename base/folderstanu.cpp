#include "base/folderstanu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace FolderStanu
{

bool trybPrzenosny(const QString &folderProgramu)
{
    const QDir dir(folderProgramu);
    if (QFileInfo(dir.filePath(QStringLiteral("portable"))).isFile())
        return true;
    const QString ini = dir.filePath(QStringLiteral("korvalo.ini"));
    if (!QFileInfo(ini).isFile())
        return false;
    // Names in any letter case, as Windows reads INI files and the settings
    // check matches them; Qt's own lookup is exact on Linux.
    const QSettings settings(ini, QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        if (key.compare(QLatin1String("portable/enabled"), Qt::CaseInsensitive) != 0)
            continue;
        // Only a plain yes: Qt would read "no" or "nie" as true.
        const QString on = settings.value(key).toString().trimmed().toLower();
        return on == QLatin1String("true") || on == QLatin1String("1");
    }
    return false;
}

QString folder(const QString &folderProgramu)
{
    if (trybPrzenosny(folderProgramu))
        return QDir(folderProgramu).filePath(QStringLiteral("dane"));
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString folder()
{
    return folder(QCoreApplication::applicationDirPath());
}

} // namespace FolderStanu
