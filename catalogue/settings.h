#pragma once

#include <QString>
#include <QStringList>

// Deployment settings: one INI file, read once and never written. A missing
// file or key gives an empty text (or the stated default).
namespace DeploymentSettings
{

QString value(const QString &key, const QString &fallback = QString());
int intValue(const QString &key, int fallback);
// A time-out setting in seconds, never below one.
int timeoutSeconds(const QString &key, int fallback);
// A setting that takes one word of a fixed set (letter case and blanks around
// it do not count): the word's index in `allowed`, or `fallback` when the key
// is missing or blank. Any other text throws KorvaloError (Settings) naming
// the key and the allowed words: a misspelt word never quietly means the default.
int choice(const QString &key, const QStringList &allowed, int fallback);

// The file that was read, empty when none was found.
QString sourcePath();

// Reads the file again (tests change KORVALO_CONFIG between cases).
void reload();

} // namespace DeploymentSettings
