#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A table as a spreadsheet in a Polish setup opens it without an import
// dialog: UTF-8 with a byte-order mark, ";" between fields, CRLF line ends,
// a field quoted (quotes doubled) where it holds ";", a quote or a line break.
QByteArray tekstCsv(const QList<QStringList> &wiersze);
QString poleCsv(const QString &pole);
