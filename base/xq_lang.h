// xq_lang, the translation lookup in a language file of key=value lines (Tlumacz).
#pragma once

#include <QString>

extern QString PlikJezyka; // full path of the language file; empty in this program
extern QString Kodowanie;  // encoding name: "win" (the 8-bit code page) or "utf-8"

// The translation of `klucz`, or `klucz` itself. Reads the whole file on every
// call; a file that exists but cannot be read is reported in an error box.
QString Tlumacz(const QString &klucz);
