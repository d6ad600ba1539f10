#include "catalogue/statements.h"

#include "base/errors.h"
#include "catalogue/snapshot/slowaszukania.h"

namespace Statements
{

// The join on the type leaves out a group whose type row does not exist. Both tables have a nazwa
// column, so the type's is renamed nazwa1.
QString S1()
{
    return QStringLiteral("SELECT Grupa.id, Grupa.nazwa as nazwa, TypGrupy.nazwa AS nazwa1, "
                          "TypGrupy.typ_tarnix7 AS typ_tarnix7, TypGrupy.silnik AS silnik \n"
                          "FROM Grupa,TypGrupy\n"
                          "WHERE Grupa.typ=TypGrupy.id AND Grupa.xi=0  \n"
                          "ORDER BY Grupa.nazwa");
}

// A firm has a link row per machine, and DISTINCT folds these into one entry. Here xi is tested on
// the link alone. machineListed() repeats these conditions, so a change here belongs there too.
QString S2(const QString &groupId)
{
    return QStringLiteral(" SELECT DISTINCT Firma.id AS id,Firma.nazwa AS nazwa  FROM "
                          "Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=") +
           checkedKey(groupId) + QStringLiteral(" ORDER BY Firma.nazwa");
}

// Unlike S2 this sets no condition on Mas_Fir.typ, so a machine may be linked to the firm in
// several ways; DISTINCT lists it once. Grupa and Firma are joined merely to test their xi.
// machineListed() repeats these conditions as well.
QString S3(const QString &groupId, const QString &firmId)
{
    return QStringLiteral(" SELECT DISTINCT Maszyna.id,Maszyna.nazwa,Maszyna.typ  FROM "
                          "Grupa,Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Maszyna.grupa=Grupa.id AND  "
                          "Maszyna.xi=0 AND Grupa.xi=0 AND Firma.xi=0 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=") +
           checkedKey(groupId) + QStringLiteral(" AND ") + QStringLiteral(" Mas_Fir.firma=") +
           checkedKey(firmId) + QStringLiteral(" ORDER BY Maszyna.nazwa,Maszyna.typ;");
}

// A machine that is no longer live gives no row, not an error. The columns follow the table's
// definition, so readers should go by field name.
QString S4(const QString &machineId)
{
    return QStringLiteral(" SELECT *  FROM Maszyna  WHERE Maszyna.xi=0 AND  Maszyna.id=") +
           checkedKey(machineId) + QStringLiteral(" ;");
}

// These are inner joins: a value whose parameter or unit is missing or not live drops out of the
// table. No order is asked for, so none may be relied on.
QString S5(const QString &machineId)
{
    return QStringLiteral(" SELECT Mas_Par.id,Parametry.nazwa as parametr,Mas_Par.par as "
                          "wartość,Mas_Par.par_min as min,Mas_Par.par_max as "
                          "max,Jednostki.nazwa as jednostka,Mas_Par.uwagi,Mas_Par.typ  FROM "
                          "Maszyna,Mas_Par,Parametry,Jednostki  WHERE "
                          "Mas_Par.maszyna=Maszyna.id AND Mas_Par.parametr=Parametry.id AND "
                          "Parametry.jednostka=Jednostki.id AND  Maszyna.id=") +
           checkedKey(machineId) +
           QStringLiteral(" AND Maszyna.xi=0 AND Parametry.xi=0 AND Mas_Par.xi=0 AND "
                          "Jednostki.xi=0;");
}

QString S6(const QString &sourceId)
{
    return QStringLiteral("SELECT nazwa FROM Zrudlo WHERE id=") + checkedKey(sourceId) +
           QStringLiteral(" AND xi=0");
}

QString S7(const QString &machineId)
{
    return QStringLiteral("SELECT id,nazwa,typ FROM Mas_Pli WHERE maszyna =") +
           checkedKey(machineId) + QStringLiteral(" AND xi=0 AND typ=1");
}

// Names its columns as S5 does (parametr, wartość, jednostka), but has no min, max, uwagi or typ.
// Parameters without a live unit drop out here too.
QString S9(const QString &groupId)
{
    return QStringLiteral(" SELECT Gru_Par.id,Parametry.nazwa as parametr,Gru_Par.par as "
                          "wartość,Jednostki.nazwa as jednostka  FROM "
                          "Gru_Par,Parametry,Jednostki  WHERE Gru_Par.Grupa=") +
           checkedKey(groupId) +
           QStringLiteral(" AND Gru_Par.parametr=Parametry.id AND "
                          "Parametry.jednostka=Jednostki.id ") +
           QStringLiteral(" AND Parametry.xi=0 AND Gru_Par.xi=0 AND Jednostki.xi=0;");
}

// Works only in a LIKE that declares ESCAPE '!'. The word 50%_a becomes %50!%!_a%. An empty word
// gives %%, which matches any text that is not NULL.
QString likeContains(const QString &word)
{
    // "!" as the escape character works whatever the server's backslash mode.
    QString pattern = QStringLiteral("%");
    for (QChar c : word) {
        // The escape character is escaped as well; left alone it would take the character after it
        // as its own.
        if (c == u'!' || c == u'%' || c == u'_')
            pattern.append(u'!');
        pattern.append(c);
    }
    pattern.append(u'%');
    return pattern;
}

Prepared findMachines(const FindCriteria &criteria)
{
    // Machines first (STRAIGHT_JOIN), read in name order until the limit: a
    // common word stops early. Each word is checked on the machine's own text
    // or against the few firms whose names hold it before any link is looked
    // up, and then on the machine-manufacturer pair itself.
    const QString folded = QStringLiteral(" COLLATE utf8mb4_unicode_520_ci LIKE ? ESCAPE '!'");
    QString columns = QStringLiteral(
        "SELECT STRAIGHT_JOIN Maszyna.id AS id,Maszyna.nazwa AS nazwa,Maszyna.typ AS typ,Firma.id "
        "AS firma,Firma.nazwa AS producent,Grupa.id AS grupa,Grupa.nazwa AS grupa_nazwa,"
        "Maszyna.cena AS cena");
    QVariantList columnValues;
    QString from = QStringLiteral(" FROM Maszyna");
    QVariantList fromValues;
    QString where = QStringLiteral(
        " JOIN Grupa ON Grupa.id=Maszyna.grupa JOIN TypGrupy ON TypGrupy.id=Grupa.typ JOIN "
        "Mas_Fir ON Mas_Fir.maszyna=Maszyna.id AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 JOIN Firma ON "
        "Firma.id=Mas_Fir.firma WHERE Maszyna.xi=0 AND Grupa.xi=0 AND Firma.xi=0");
    QVariantList whereValues;
    if (!criteria.groupId.isEmpty()) {
        where += QStringLiteral(" AND Maszyna.grupa=?");
        whereValues << checkedKey(criteria.groupId).toLongLong();
    }
    if (!criteria.firmId.isEmpty()) {
        where += QStringLiteral(" AND Firma.id=?");
        whereValues << checkedKey(criteria.firmId).toLongLong();
    }
    if (criteria.priceFrom) {
        where += QStringLiteral(" AND Maszyna.cena>=?");
        whereValues << *criteria.priceFrom;
    }
    if (criteria.priceTo) {
        where += QStringLiteral(" AND Maszyna.cena<=?");
        whereValues << *criteria.priceTo;
    }
    for (int i = 0; i < criteria.ranges.size(); ++i) {
        const FindRange &r = criteria.ranges[i];
        const qlonglong parameter = checkedKey(r.parameterId).toLongLong();
        // The machine's live rows of the parameter that hold the condition.
        auto rows = [&](const QString &t, QVariantList &values) {
            // A value of 0 with a real range (max > min) stands for that range.
            const QString isRange =
                QStringLiteral("COALESCE(%1.par,0)=0 AND %1.par_max>%1.par_min").arg(t);
            QString sql = QStringLiteral(" FROM Mas_Par %1 WHERE %1.maszyna=Maszyna.id AND "
                                         "%1.parametr=? AND %1.xi=0")
                              .arg(t);
            values << parameter;
            QStringList inRange, inValue;
            QVariantList rangeValues, valueValues;
            if (r.from) {
                inRange << QStringLiteral("%1.par_max>=?").arg(t);
                inValue << QStringLiteral("%1.par>=?").arg(t);
                rangeValues << *r.from;
                valueValues << *r.from;
            }
            if (r.to) {
                inRange << QStringLiteral("%1.par_min<=?").arg(t);
                inValue << QStringLiteral("%1.par<=?").arg(t);
                rangeValues << *r.to;
                valueValues << *r.to;
            }
            if (!inRange.isEmpty()) {
                sql += QStringLiteral(" AND IF(%1,%2,%3)")
                           .arg(isRange, inRange.join(QStringLiteral(" AND ")),
                                inValue.join(QStringLiteral(" AND ")));
                values << rangeValues << valueValues;
            }
            return std::make_pair(isRange, sql);
        };
        const QString n = QString::number(i + 1);
        const auto low = rows(QStringLiteral("V") + n, columnValues);
        columns += QStringLiteral(",(SELECT MIN(IF(%1,V%2.par_min,V%2.par))%3) AS w%2_od")
                       .arg(low.first, n, low.second);
        const auto high = rows(QStringLiteral("W") + n, columnValues);
        columns += QStringLiteral(",(SELECT MAX(IF(%1,W%2.par_max,W%2.par))%3) AS w%2_do")
                       .arg(high.first, n, high.second);
        where += QStringLiteral(" AND EXISTS (SELECT 1%1)")
                     .arg(rows(QStringLiteral("P") + n, whereValues).second);
    }
    // Every word must begin a word of the machine's name, type, manufacturer
    // or group (catalogue/snapshot/slowaszukania.h). unicode_520_ci folds case and Polish
    // diacritics ("ł" as "l"); the catalogue's own collation does not.
    QStringList words;
    for (const QString &w : criteria.words)
        words << SlowaSzukania::slowa(w);
    words.removeDuplicates();
    const QString whole = QStringLiteral(
        " AND CONCAT(' ',REGEXP_REPLACE(CONVERT(CONCAT_WS(' ',Maszyna.nazwa,Maszyna.typ,"
        "Firma.nazwa,Grupa.nazwa) USING utf8mb4),?,' ')) COLLATE utf8mb4_unicode_520_ci LIKE ? "
        "ESCAPE '!'");
    // A field with letters and digits joined across separators ("KZ-5" as "KZ5").
    const QString joinedSeparators =
        QStringLiteral("(?<=[\\p{L}\\p{M}])[^\\p{L}\\p{N}\\p{M}]+(?=\\p{N})|"
                       "(?<=\\p{N})[^\\p{L}\\p{N}\\p{M}]+(?=\\p{L})");
    const QString joined = QStringLiteral(
        " OR CONCAT(' ',REGEXP_REPLACE(CONCAT_WS(' ',REGEXP_REPLACE(CONVERT(Maszyna.nazwa USING "
        "utf8mb4),?,''),REGEXP_REPLACE(CONVERT(Maszyna.typ USING utf8mb4),?,''),"
        "REGEXP_REPLACE(CONVERT(Firma.nazwa USING utf8mb4),?,''),REGEXP_REPLACE(CONVERT("
        "Grupa.nazwa USING utf8mb4),?,'')),?,' ')) COLLATE utf8mb4_unicode_520_ci LIKE ? "
        "ESCAPE '!'");
    const QString separators = QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+");
    for (int i = 0; i < words.size(); ++i) {
        const QString n = QString::number(i + 1);
        // A word of letters and digits ("kz5") may be found with separators
        // between them: the early checks look for its parts in order.
        const QStringList parts = SlowaSzukania::czesci(words[i]);
        QString contains = QStringLiteral("%");
        for (const QString &part : parts)
            contains += likeContains(part).mid(1);
        // The early checks only narrow (a word inside the text); a join takes at
        // most 61 tables.
        if (i < 8) {
            from += QStringLiteral(" LEFT JOIN (SELECT DISTINCT M%1.maszyna AS m FROM Mas_Fir M%1 "
                                   "JOIN Firma F%1 ON F%1.id=M%1.firma WHERE M%1.typ=1 AND "
                                   "M%1.xi=0 AND F%1.xi=0 AND CONVERT(F%1.nazwa USING utf8mb4)%2) "
                                   "AS S%1 ON S%1.m=Maszyna.id LEFT JOIN (SELECT G%1.id AS g FROM "
                                   "Grupa G%1 WHERE CONVERT(G%1.nazwa USING utf8mb4)%2) AS R%1 ON "
                                   "R%1.g=Maszyna.grupa")
                        .arg(n, folded);
            fromValues << contains << contains;
            where += QStringLiteral(" AND (CONVERT(CONCAT_WS(' ',Maszyna.nazwa,Maszyna.typ) USING "
                                    "utf8mb4)%1 OR S%2.m IS NOT NULL OR R%2.g IS NOT NULL)")
                         .arg(folded, n);
            whereValues << contains;
        }
        // Then the word at the start of a word: every run of characters that
        // are no letter, digit or mark one blank, as the program folds it.
        const QString start = QStringLiteral("% ") + likeContains(words[i]).mid(1);
        if (parts.size() == 1) {
            where += whole;
            whereValues << separators << start;
        } else {
            where += QStringLiteral(" AND (") + whole.mid(5) + joined + u')';
            whereValues << separators << start << joinedSeparators << joinedSeparators
                        << joinedSeparators << joinedSeparators << separators << start;
        }
    }
    // A manufacturer without words: its own links lead, a few rows sorted
    // afterwards, instead of a scan of every machine in name order.
    if (!criteria.firmId.isEmpty() && words.isEmpty())
        columns.replace(QStringLiteral("SELECT STRAIGHT_JOIN "), QStringLiteral("SELECT "));
    // The order of a key (nazwa, typ, xi, grupa, cena) that holds every
    // machine field the search reads: the server scans that key alone.
    QString order = QStringLiteral(" ORDER BY Maszyna.nazwa,Maszyna.typ,Maszyna.xi,Maszyna.grupa,"
                                   "Maszyna.cena,Maszyna.id");
    static const QStringList fixed{QStringLiteral("Maszyna.nazwa"), QStringLiteral("Maszyna.typ"),
                                   QStringLiteral("Firma.nazwa"), QStringLiteral("Grupa.nazwa"),
                                   QStringLiteral("Maszyna.cena")};
    const int c = criteria.orderColumn;
    const QString by = c < 0              ? QString()
                       : c < fixed.size() ? fixed[c]
                       : c - fixed.size() < criteria.ranges.size()
                           ? QStringLiteral("w%1_od").arg(c - fixed.size() + 1)
                           : QString();
    if (!by.isEmpty())
        order = QStringLiteral(" ORDER BY %1 IS NULL,%1%2,Maszyna.nazwa,Maszyna.typ,Maszyna.id")
                    .arg(by, criteria.descending ? QStringLiteral(" DESC") : QString());
    Prepared p;
    p.sql = columns + from + where + order + QStringLiteral(" LIMIT %1").arg(findShown + 1);
    p.values = columnValues + fromValues + whereValues;
    return p;
}

Prepared machineListed(const QString &groupId, const QString &firmId, const QString &machineId)
{
    // The conditions of S2 and of S3, each on its own.
    Prepared p;
    // The first EXISTS names no machine: any machine of the group may put the firm on the list.
    // The second asks for this very machine. With no FROM outside, the query gives one row even
    // when nothing matches.
    p.sql = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM Firma,Mas_Fir,Maszyna WHERE Firma.id=Mas_Fir.firma AND "
        "Maszyna.id=Mas_Fir.maszyna AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 AND Maszyna.grupa=? AND "
        "Firma.id=?) AND EXISTS (SELECT 1 FROM Grupa,Firma,Mas_Fir,Maszyna WHERE "
        "Firma.id=Mas_Fir.firma AND Maszyna.id=Mas_Fir.maszyna AND Maszyna.grupa=Grupa.id AND "
        "Maszyna.xi=0 AND Grupa.xi=0 AND Firma.xi=0 AND Mas_Fir.xi=0 AND Maszyna.grupa=? AND "
        "Mas_Fir.firma=? AND Maszyna.id=?) AS jest");
    const qlonglong group = checkedKey(groupId).toLongLong();
    const qlonglong firm = checkedKey(firmId).toLongLong();
    // Five marks: group and firm for the first EXISTS, then group, firm and machine for the
    // second.
    p.values << group << firm << group << firm << checkedKey(machineId).toLongLong();
    return p;
}

Prepared findParameters(const QString &groupId)
{
    Prepared p;
    const QString columns = QStringLiteral(
        "SELECT DISTINCT Parametry.id AS id,Parametry.nazwa AS nazwa,Jednostki.nazwa AS jednostka");
    // As the card lists them (S5): with a live unit; the type code the
    // transfer record reads is no parameter a user searches by.
    const QString unit =
        QStringLiteral(" JOIN Jednostki ON Jednostki.id=Parametry.jednostka AND Jednostki.xi=0");
    const QString searchable = QStringLiteral(" AND Parametry.nazwa<>'typ_tarnix7'");
    if (groupId.isEmpty()) {
        // A scalar subquery stops at the first row; EXISTS here has the server
        // read every parameter row of the catalogue first.
        p.sql = QStringLiteral("SELECT Parametry.id AS id,Parametry.nazwa AS nazwa,Jednostki.nazwa "
                               "AS jednostka FROM Parametry") +
                unit + QStringLiteral(" WHERE Parametry.xi=0") + searchable +
                QStringLiteral(" AND (SELECT Mas_Par.id FROM Mas_Par JOIN "
                               "Maszyna ON Maszyna.id=Mas_Par.maszyna WHERE "
                               "Mas_Par.parametr=Parametry.id AND Mas_Par.xi=0 AND Maszyna.xi=0 "
                               "LIMIT 1) IS NOT NULL ORDER BY Parametry.nazwa,Parametry.id");
    } else {
        // From the group's machines: a group holds few of them, a parameter many.
        p.sql = columns +
                QStringLiteral(" FROM Maszyna JOIN Mas_Par ON Mas_Par.maszyna=Maszyna.id AND "
                               "Mas_Par.xi=0 JOIN Parametry ON Parametry.id=Mas_Par.parametr") +
                unit +
                QStringLiteral(" WHERE Maszyna.grupa=? AND Maszyna.xi=0 AND Parametry.xi=0") +
                searchable + QStringLiteral(" ORDER BY Parametry.nazwa,Parametry.id");
        p.values << checkedKey(groupId).toLongLong();
    }
    return p;
}

// Both texts ask for the links that findMachines() joins: type 1, live link, machine, group and
// firm, and a group that has a type. Keep the three in step, so that a firm offered here has
// machines for the search to find. DISTINCT is needed in the group's text alone, where a firm
// appears once per machine; EXISTS yields a firm once.
Prepared findFirms(const QString &groupId)
{
    Prepared p;
    if (groupId.isEmpty()) {
        // From the firms: each stops at its first live machine.
        p.sql = QStringLiteral(
            "SELECT Firma.id AS id,Firma.nazwa AS nazwa FROM Firma WHERE Firma.xi=0 AND EXISTS "
            "(SELECT 1 FROM Mas_Fir JOIN Maszyna ON Maszyna.id=Mas_Fir.maszyna JOIN Grupa ON "
            "Grupa.id=Maszyna.grupa JOIN TypGrupy ON TypGrupy.id=Grupa.typ WHERE "
            "Mas_Fir.firma=Firma.id AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 AND Maszyna.xi=0 AND "
            "Grupa.xi=0) ORDER BY Firma.nazwa,Firma.id");
    } else {
        // From the group's machines: a firm without any would read all its links.
        p.sql = QStringLiteral(
            "SELECT DISTINCT Firma.id AS id,Firma.nazwa AS nazwa FROM Maszyna JOIN Grupa ON "
            "Grupa.id=Maszyna.grupa JOIN TypGrupy ON TypGrupy.id=Grupa.typ JOIN Mas_Fir ON "
            "Mas_Fir.maszyna=Maszyna.id AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 JOIN Firma ON "
            "Firma.id=Mas_Fir.firma WHERE Maszyna.grupa=? AND Maszyna.xi=0 AND Grupa.xi=0 AND "
            "Firma.xi=0 ORDER BY Firma.nazwa,Firma.id");
        p.values << checkedKey(groupId).toLongLong();
    }
    return p;
}

} // namespace Statements
