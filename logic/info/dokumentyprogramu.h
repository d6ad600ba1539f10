#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Documents shipped with the program (help, change log, licence). A bare name
// is looked up in the current directory first, as given, and then in the
// program's own data folders, so the installed documents are found however
// the program was started.

// The path to use for `nazwa`: the name itself when it exists as given, else
// the first match in `foldery`; empty when found nowhere.
QString znajdzDokument(const QString &nazwa, const QStringList &foldery);
// The same over Platform::dataDirs().
QString znajdzDokument(const QString &nazwa);

// A text document's bytes as text: by a UTF-8 or UTF-16 byte-order mark
// (either order), otherwise in the 8-bit code page.
QString dekodujTekst(const QByteArray &bytes);
