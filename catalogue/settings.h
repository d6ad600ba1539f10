#pragma once

#include <QString>

// Deployment settings: one INI file, read once and never written. A missing
// file or key gives an empty text (or the stated default).
namespace DeploymentSettings
{

QString value(const QString &key, const QString &fallback = QString());
int intValue(const QString &key, int fallback);
// A time-out setting in seconds, never below one.
int timeoutSeconds(const QString &key, int fallback);

// The file that was read, empty when none was found.
QString sourcePath();

// Reads the file again (tests change KORVALO_CONFIG between cases).
void reload();

} // namespace DeploymentSettings
