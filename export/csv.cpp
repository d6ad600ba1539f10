/*
 * Builds CSV bytes row by row: poleCsv quotes single fields, then tekstCsv joins and encodes them;
 * an empty table still gives the byte-order mark.
 */
#include "export/csv.h"

QString poleCsv(const QString &pole)
{
    if (!pole.contains(u';') && !pole.contains(u'"') && !pole.contains(u'\n') &&
        !pole.contains(u'\r'))
        return pole;
    QString s = pole;
    // Inner quotes double before the outer pair goes on: a"b becomes "a""b".
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

QByteArray tekstCsv(const QList<QStringList> &wiersze)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QStringList &w : wiersze) {
        QStringList pola;
        pola.reserve(w.size());
        for (const QString &p : w)
            pola << poleCsv(p);
        out += pola.join(u';').toUtf8();
        out += "\r\n";
    }
    return out;
}
