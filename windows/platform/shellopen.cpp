#include "windows/platform/shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Platform
{

int openDocument(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return ShellFileNotFound;
    // On Windows Qt hands a file to the shell (ShellExecute, its default verb "open").
    if (!openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())))
        return ShellNoAssociation;
    return ShellOk;
}

namespace
{
std::function<bool(const QUrl &)> &openUrlHook()
{
    static std::function<bool(const QUrl &)> hook;
    return hook;
}
} // namespace

bool openUrl(const QUrl &url)
{
    if (openUrlHook())
        return openUrlHook()(url);
    return QDesktopServices::openUrl(url);
}

void setOpenUrlHook(std::function<bool(const QUrl &)> hook)
{
    openUrlHook() = std::move(hook);
}

} // namespace Platform
