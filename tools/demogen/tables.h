#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A tab-separated table as a person writes it: "#" lines are comments, the
// first other line names the columns, empty trailing cells may be left out.
struct TableRow {
    QString file;
    int line = 0;
    QHash<QString, QString> cells;

    // The cell of a column; empty when the row leaves it out.
    QString text(const QString &column) const;
    // The cell, which must not be empty.
    QString required(const QString &column) const;
    double number(const QString &column) const;
    int integer(const QString &column) const;
    // "tak" or empty.
    bool flag(const QString &column) const;
    // "file:line: " for messages.
    QString where() const;
};

struct Table {
    QString file;
    QStringList columns;
    QList<TableRow> rows;
};

class TableError : public std::runtime_error
{
public:
    explicit TableError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Reads DIR/NAME; every column in `expected` must be present. Throws TableError.
Table readTable(const QString &dir, const QString &name, const QStringList &expected);

// A number as a person writes it: "." or "," as the decimal point.
bool parseNumber(const QString &text, double *value);
