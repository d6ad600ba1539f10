#include "base/folderstanu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace FolderStanu
{
namespace
{
QString &folderProgramuTestu()
{
    static QString f;
    return f;
}

QString folderProgramu()
{
    const QString &test = folderProgramuTestu();
    return test.isEmpty() ? QCoreApplication::applicationDirPath() : test;
}
} // namespace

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
    return folder(folderProgramu());
}

bool zapisywalny(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // Permissions alone do not tell (a read-only medium, an administrator's
    // lock, a network share's rights): a file written and removed does.
    QTemporaryFile proba(QDir(folder).filePath(QStringLiteral("zapis-XXXXXX")));
    return proba.open();
}

QString uwagaOZapisie(const QString &folderProgramu)
{
    if (!trybPrzenosny(folderProgramu) || zapisywalny(folder(folderProgramu)))
        return {};
    return QStringLiteral("Kopia przenośna w miejscu tylko do odczytu: nic nie jest zapisywane");
}

QString uwagaOZapisie()
{
    return uwagaOZapisie(folderProgramu());
}

void ustawFolderProgramu(const QString &folderProgramu)
{
    folderProgramuTestu() = folderProgramu;
}

} // namespace FolderStanu
