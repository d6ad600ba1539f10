#pragma once

#include <QString>
#include <QStringList>

// Deployment settings: one INI file, read once and never written. A missing
// file or key gives an empty text (or the stated default).
namespace DeploymentSettings
{

QString value(const QString &key, const QString &fallback = QString());
int intValue(const QString &key, int fallback);
// The longest time-out: its milliseconds still fit the 32 bits that waits
// are counted in (here and in the client library), about 24 days.
constexpr int longestTimeoutSeconds = 2147483;
// A time-out setting in seconds: text and values above the longest give the
// fallback, values below one second are one second.
int timeoutSeconds(const QString &key, int fallback);
// A setting that takes one word of a fixed set (letter case and blanks around
// it do not count): the word's index in `allowed`, or `fallback` when the key
// is missing or blank. Any other text throws KorvaloError (Settings) naming
// the key and the allowed words: a misspelt word never quietly means the default.
int choice(const QString &key, const QStringList &allowed, int fallback);

// Section and key names are matched without regard to letter case, on every
// platform, as Windows reads INI files.

// Every key the program knows, as "section/key" in lower case.
QStringList knownKeys();
// Keys the file gives outside [catalogue] that the program does not know, or
// gives twice (in two letter cases) with different values, as the file spells them.
QStringList unknownKeys();
// Throws KorvaloError (Settings) naming the key and the file when [catalogue],
// which governs the connection and its security, holds a key the program does
// not know or one given twice with different values.
void checkCatalogueSection();

// The file that was read, empty when none was found.
QString sourcePath();

// Reads the file again (tests change KORVALO_CONFIG between cases).
void reload();

} // namespace DeploymentSettings
