/*
 * Clears away temporaries that interrupted writes left in one folder, without descending into
 * subfolders. A file goes only when both its name pattern and its age fit, and the result counts
 * the removals that succeeded.
 */
#include "catalogue/pozostalosci.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Pozostalosci
{

int usunStare(const QString &folder, const QString &nazwa)
{
    // Escaped, so the dot in "a.pdf" matches only a dot; without a name, any target fits.
    const QString cel = nazwa.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(nazwa);
    // QTemporaryFile's XXXXXX and writeFileWhole's eight hex digits.
    const QRegularExpression nasze(
        QStringLiteral("^(?:\\.%1\\.[A-Za-z0-9]{6,}\\.tmp|%1\\.[A-Za-z0-9]{6,}\\.pobierany|"
                       "\\.korvalo-[0-9a-f]{8}\\.tmp)$")
            .arg(cel));
    const qint64 dawno = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
    int usuniete = 0;
    const QFileInfoList pliki =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : pliki) {
        // Modified 59 minutes ago stays, 61 minutes ago goes.
        if (fi.isSymLink() || !nasze.match(fi.fileName()).hasMatch() ||
            fi.lastModified().toMSecsSinceEpoch() >= dawno)
            continue;
        if (QFile::remove(fi.filePath()))
            ++usuniete;
    }
    return usuniete;
}

} // namespace Pozostalosci
