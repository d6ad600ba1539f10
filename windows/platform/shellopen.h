#pragma once

#include <QString>
#include <functional>

class QUrl;

// Opening documents and addresses in the programs the system has for them.
// One form for both systems: on Windows Qt hands them to the shell itself.
namespace Platform
{

// Shell "open" of a document: 2 when the file does not exist, 31 when no
// program could open it, a value above 32 on success.
enum : int { ShellFileNotFound = 2, ShellNoAssociation = 31, ShellOk = 42 };
int openDocument(const QString &path);
// Shell "open" of a web or mailto address; false when nothing could open it.
bool openUrl(const QUrl &url);
// While set, addresses go to this function instead of the system (tests).
void setOpenUrlHook(std::function<bool(const QUrl &)> hook);

} // namespace Platform
