#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One cell of a table written as CSV: text, or a number as the locale writes it.
struct PoleCsv {
    QString tekst;
    bool liczba = false;
};
using WierszCsv = QList<PoleCsv>;

// A table as a spreadsheet in a Polish setup opens it without an import
// dialog: UTF-8 with a byte-order mark, ";" between fields, CRLF line ends,
// a field quoted (quotes doubled) where it holds ";", a quote or a line break.
QByteArray tekstCsv(const QList<WierszCsv> &wiersze);

// The text is a number as a spreadsheet reads one: an optional "-", digits,
// a decimal point or comma with digits, an exponent.
bool tekstLiczby(const QString &tekst);

// One field as written. A text starting with "=", "+", "-", "@", TAB or CR
// gets a leading apostrophe, so that no spreadsheet takes it as a formula; a
// number is written as it is (a negative one stays a number). A field marked
// as a number whose text is not one is a text like any other.
QString poleCsv(const PoleCsv &pole);
// A text field.
inline QString poleCsv(const QString &tekst)
{
    return poleCsv(PoleCsv{tekst});
}
