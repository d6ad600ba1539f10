/*
 * Turns tab-separated text into rows of named cells and converts those cells on demand. Reading
 * checks only the shape of a table: its header, the expected columns and the number of cells in a
 * row. Whether a cell is filled in or is a number is checked later, when a caller asks a row for
 * it. Each row therefore carries its file name and line number, so that a late TableError can
 * still point at the place in the text.
 */
#include "tables.h"

#include <QFile>
#include <QFileInfo>

QString TableRow::text(const QString &column) const
{
    // A column the row lacks gives the same empty string as a blank cell, so a misspelt column
    // name goes unnoticed here.
    return cells.value(column).trimmed();
}

QString TableRow::where() const
{
    return QStringLiteral("%1:%2: ").arg(file).arg(line);
}

QString TableRow::required(const QString &column) const
{
    const QString t = text(column);
    if (t.isEmpty())
        throw TableError(where() + QStringLiteral("column \"%1\" is empty").arg(column));
    return t;
}

double TableRow::number(const QString &column) const
{
    double v = 0;
    const QString t = required(column);
    if (!parseNumber(t, &v))
        throw TableError(where() +
                         QStringLiteral("column \"%1\": \"%2\" is not a number").arg(column, t));
    return v;
}

int TableRow::integer(const QString &column) const
{
    bool ok = false;
    const QString t = required(column);
    // Whole numbers go through toInt() and not parseNumber(), so "12" passes while "12,0" and
    // "12.5" are refused.
    const int v = t.toInt(&ok);
    if (!ok)
        throw TableError(
            where() + QStringLiteral("column \"%1\": \"%2\" is not a whole number").arg(column, t));
    return v;
}

bool TableRow::flag(const QString &column) const
{
    const QString t = text(column);
    if (t.isEmpty() || t == QStringLiteral("nie"))
        return false;
    if (t == QStringLiteral("tak"))
        return true;
    throw TableError(where() +
                     QStringLiteral("column \"%1\": write \"tak\" or leave it empty, not \"%2\"")
                         .arg(column, t));
}

bool parseNumber(const QString &text, double *value)
{
    // "1,5" becomes "1.5" and parses, but "1.234,5" becomes "1.234.5" and fails, so thousands
    // separators are not accepted. On failure *value is set to 0.
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

Table readTable(const QString &dir, const QString &name, const QStringList &expected)
{
    Table table;
    table.file = name;
    QFile f(dir + QStringLiteral("/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw TableError(QStringLiteral("%1: cannot read (%2)").arg(f.fileName(), f.errorString()));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    int number = 0;
    for (QString line : lines) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A comment needs its "#" in the very first position; with a space before it the line is
        // read as data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty parts are kept, so two tabs in a row still move on by one column.
        const QStringList cells = line.split(u'\t');
        if (table.columns.isEmpty()) {
            table.columns = cells;
            for (QString &c : table.columns)
                c = c.trimmed();
            for (const QString &c : expected) {
                if (!table.columns.contains(c))
                    throw TableError(QStringLiteral("%1:%2: missing column \"%3\"")
                                         .arg(name)
                                         .arg(number)
                                         .arg(c));
            }
            continue;
        }
        // Besides reporting a stray tab, this keeps table.columns[i] below within range.
        if (cells.size() > table.columns.size())
            throw TableError(QStringLiteral("%1:%2: %3 cells, but the table has %4 columns")
                                 .arg(name)
                                 .arg(number)
                                 .arg(cells.size())
                                 .arg(table.columns.size()));
        TableRow row;
        row.file = name;
        row.line = number;
        // A short row simply has no entry for its last columns, and text() then returns an empty
        // string for them.
        for (int i = 0; i < cells.size(); ++i)
            row.cells.insert(table.columns[i], cells[i]);
        table.rows << row;
    }
    // Reached by an empty file or one with only comments; a header without rows is valid and gives
    // an empty table.
    if (table.columns.isEmpty())
        throw TableError(QStringLiteral("%1: no header line").arg(name));
    return table;
}
