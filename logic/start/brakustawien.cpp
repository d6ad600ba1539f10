/*
 * Composes the message shown when no settings file was found, from the same candidate paths for
 * both the short line and the tooltip.
 */
#include "logic/start/brakustawien.h"

#include "base/platform/files.h"
#include "catalogue/settings.h"

#include <QDir>
#include <QFileInfo>

QStringList miejscaUstawien()
{
    QStringList miejsca;
    // A variable set to an empty text counts as unset here too.
    if (qEnvironmentVariableIsEmpty("KORVALO_CONFIG"))
        miejsca << QStringLiteral("zmienna KORVALO_CONFIG (nieustawiona)");
    for (const QString &sciezka : Platform::configCandidates())
        miejsca << QDir::toNativeSeparators(sciezka);
    return miejsca;
}

QString folderUstawien()
{
    const QStringList miejsca = Platform::configCandidates();
    // The last candidate is a file path, so its folder is taken; without candidates the result is
    // empty.
    return miejsca.isEmpty() ? QString()
                             : QDir::toNativeSeparators(QFileInfo(miejsca.last()).absolutePath());
}

BrakUstawien opisBrakuUstawien()
{
    // A known source path means the settings were found, and both texts stay empty.
    if (!DeploymentSettings::sourcePath().isEmpty())
        return {};
    // The line says where the file belongs, short enough for a narrow window;
    // every place looked in is the tooltip's.
    const QStringList miejsca = miejscaUstawien();
    QStringList wiersze;
    // Places are numbered from 1 in lookup order, so an unset variable takes number 1 and the
    // first path number 2.
    for (qsizetype i = 0; i < miejsca.size(); ++i)
        wiersze << QStringLiteral("%1. %2").arg(i + 1).arg(miejsca[i]);
    return {QStringLiteral("Brak pliku ustawień: umieść korvalo.ini w %1 (wzór: "
                           "korvalo.ini.example)")
                .arg(folderUstawien()),
            QStringLiteral("Brak pliku ustawień korvalo.ini. Szukano kolejno w:\n") +
                wiersze.join(u'\n') +
                QStringLiteral("\nWzór z opisem każdego klucza: korvalo.ini.example.")};
}
