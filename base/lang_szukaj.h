#pragma once

#include <QByteArray>
#include <QString>

// The language file's contents, without the file: decoding and the search.

// Widens the file's bytes: as UTF-8 (a leading byte-order mark is dropped), or
// else in the 8-bit code page, where a mark stays part of the first line.
QString DekodujPlikJezyka(const QByteArray &bajty, bool utf8);

// The value of the last line of `tresc` whose key matches `klucz`, or `klucz`
// itself. Lines end at LF or CR LF; empty lines and lines beginning with "#"
// are skipped; the key is the text before the first "=", the value the text
// up to the second; nothing is trimmed; only ASCII letters fold case.
QString SzukajTlumaczenia(const QString &tresc, const QString &klucz);
