/*
 * Turns rows of cells into the bytes of a CSV file. tekstCsv passes each cell through poleCsv,
 * which uses tekstLiczby to confirm cells marked as numbers, then adds an apostrophe or quotes
 * where needed.
 */
#include "logic/export/csv.h"

#include <QRegularExpression>

namespace
{
bool poczatekFormuly(const QString &s)
{
    return !s.isEmpty() && QStringLiteral("=+-@\t\r").contains(s.front());
}
} // namespace

bool tekstLiczby(const QString &tekst)
{
    static const QRegularExpression liczba(
        QStringLiteral("^-?[0-9]+([.,][0-9]+)?([eE][+-]?[0-9]+)?$"));
    return liczba.match(tekst).hasMatch();
}

QString poleCsv(const PoleCsv &pole)
{
    QString s = pole.tekst;
    // The apostrophe goes in before the quoting and so lands inside the quotes: the text -5;a
    // becomes "'-5;a".
    if (!(pole.liczba && tekstLiczby(s)) && poczatekFormuly(s))
        s.prepend(u'\'');
    if (!s.contains(u';') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

QByteArray tekstCsv(const QList<WierszCsv> &wiersze)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const WierszCsv &w : wiersze) {
        QStringList pola;
        pola.reserve(w.size());
        for (const PoleCsv &p : w)
            pola << poleCsv(p);
        out += pola.join(u';').toUtf8();
        out += "\r\n";
    }
    return out;
}
