#pragma once

#include <QString>
#include <QUrl>

// Address for an HTTP request: the text as the program built it, with what a
// URL path cannot carry (blanks, Polish letters, "#", "?") percent-encoded.
QUrl adresZapytania(const QString &adres);
