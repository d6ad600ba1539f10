#pragma once

#include <QString>

// Translation lookup in a language file of key=value lines.
extern QString PlikJezyka; // full path of the language file; empty in this program
extern QString Kodowanie;  // encoding name: "win" (the 8-bit code page) or "utf-8"

QString Tlumacz(const QString &klucz);
