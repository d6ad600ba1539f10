/*
 * Builds the status bar's message for missing settings: one ordered list of places is written out
 * twice, on a single line and as a numbered tooltip.
 */
#include "logic/start/brakustawien.h"

#include "base/platform/files.h"
#include "catalogue/settings.h"

#include <QDir>

QStringList miejscaUstawien()
{
    // A variable set to an empty text counts as unset too, and its entry takes first place.
    QStringList miejsca;
    if (qEnvironmentVariableIsEmpty("KORVALO_CONFIG"))
        miejsca << QStringLiteral("zmienna KORVALO_CONFIG (nieustawiona)");
    for (const QString &sciezka : Platform::configCandidates())
        miejsca << QDir::toNativeSeparators(sciezka);
    return miejsca;
}

BrakUstawien opisBrakuUstawien()
{
    if (!DeploymentSettings::sourcePath().isEmpty())
        return {};
    const QString brak = QStringLiteral("Brak pliku ustawień korvalo.ini");
    const QStringList miejsca = miejscaUstawien();
    QStringList wiersze;
    // The place is inserted last, so a percent sign in a path is not taken for a placeholder.
    for (qsizetype i = 0; i < miejsca.size(); ++i)
        wiersze << QStringLiteral("%1. %2").arg(i + 1).arg(miejsca[i]);
    return {brak + QStringLiteral(" (szukano: ") + miejsca.join(QStringLiteral("; ")) +
                QStringLiteral(")"),
            brak + QStringLiteral(". Szukano kolejno w:\n") + wiersze.join(u'\n')};
}
