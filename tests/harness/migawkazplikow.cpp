/*
 * Writes a snapshot file from SQL text files instead of a database server. FixtureSource loads the
 * schema, rewritten by sqliteSchema, and then the fixture's rows into a SQLite database in memory;
 * save() hands it to Migawka::zapisz as the source to read from. The schema has to go in first,
 * since that step creates the tables and fills m_types, by which porcja later types the values it
 * returns.
 */
#include "migawkazplikow.h"

#include "catalogue/snapshot/migawka.h"
#include "catalogue/snapshot/sqlitefile.h"
#include "testconfig.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace
{
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

// MariaDB's schema as SQLite takes it, and each table's field types.
QString sqliteSchema(const QString &schema, QHash<QString, QHash<QString, QMetaType>> &types)
{
    QStringList out;
    QString table;
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression column(QStringLiteral("^\\s+(\\w+) (\\w+)"));
    // Works line by line, so it counts on the schema having one column or key to a line. The
    // variable table keeps the name from the last CREATE TABLE, and the columns that follow are
    // filed under it.
    for (QString line : schema.split(u'\n')) {
        line = line.section(QStringLiteral("--"), 0, 0);
        if (const auto m = create.match(line); m.hasMatch())
            table = m.captured(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("SET ")) ||
            trimmed.startsWith(QLatin1String("KEY ")) ||
            trimmed.startsWith(QLatin1String("UNIQUE KEY ")))
            continue;
        if (trimmed.startsWith(u')')) {
            // The last field lost its comma's follower: drop the comma.
            if (!out.isEmpty() && out.last().endsWith(u','))
                out.last().chop(1);
            // Stands in for the whole closing line, table options included. So "name
            // VARCHAR(20),", "KEY k (name)" and ") ENGINE=InnoDB;" come out as "name VARCHAR(20)"
            // and ");".
            out << QStringLiteral(");");
            continue;
        }
        if (const auto m = column.match(line); m.hasMatch() && !table.isEmpty()) {
            const QString t = m.captured(2);
            QMetaType type(QMetaType::QString);
            if (t == QLatin1String("INT"))
                type = QMetaType(QMetaType::Int);
            else if (t == QLatin1String("DOUBLE"))
                type = QMetaType(QMetaType::Double);
            else if (t == QLatin1String("DATE"))
                type = QMetaType(QMetaType::QDate);
            types[table].insert(m.captured(1), type);
            // SQLite has no AUTO_INCREMENT; INTEGER PRIMARY KEY makes the column its row id,
            // numbered by itself. The type was recorded above from the original word INT, so the
            // column still counts as an integer.
            line.replace(QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY"),
                         QStringLiteral("INTEGER PRIMARY KEY"));
        }
        out << line;
    }
    return out.join(u'\n');
}

class FixtureSource final : public Migawka::ZrodloZapisu
{
public:
    explicit FixtureSource(const QString &fixture) : m_database(fixture)
    {
        m_db.open(QStringLiteral(":memory:"), SqliteFile::Database::Mode::Create);
        m_db.exec(
            sqliteSchema(readText(QStringLiteral(KORVALO_SOURCE_DIR "/demo/schema.sql")), m_types));
        QString rows = readText(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/") + fixture +
                                QStringLiteral(".sql"));
        // SQLite has no SET NAMES statement and would reject the script there.
        rows.remove(QRegularExpression(QStringLiteral("^SET NAMES[^;]*;"),
                                       QRegularExpression::MultilineOption));
        m_db.exec(rows);
    }

    QList<std::pair<QString, qint64>> rozpocznij() override { return {}; }
    void zakoncz(bool) override {}

    Tabela porcja(const Migawka::Schemat::TabelaKatalogu &t, const QVariant &po, int ile) override
    {
        QStringList where;
        if (t.tylkoZywe)
            where << QStringLiteral("xi=0");
        if (po.isValid())
            where << QStringLiteral("id>?2");
        // Pages by id: with ids 1, 4 and 7 and ile 2, an invalid po returns 1 and 4, and po 4
        // returns 7. Numbering the parameters keeps ile at ?1 whether or not ?2 is present.
        SqliteFile::Statement st(
            m_db, QStringLiteral("SELECT * FROM %1%2 ORDER BY id LIMIT ?1")
                      .arg(t.nazwa, where.isEmpty() ? QString()
                                                    : QStringLiteral(" WHERE ") +
                                                          where.join(QStringLiteral(" AND "))));
        st.bind(po.isValid() ? QVariantList{ile, po} : QVariantList{ile});
        Tabela out;
        for (int i = 0; i < st.columnCount(); ++i) {
            out.names << st.columnName(i);
            // SQLite has no date type of its own, so values are read as the type noted from the
            // schema; a column not noted there is read as text.
            out.types << m_types.value(t.nazwa).value(st.columnName(i),
                                                      QMetaType(QMetaType::QString));
        }
        while (st.step()) {
            QVariantList r;
            for (int i = 0; i < out.names.size(); ++i)
                r << st.value(i, out.types[i]);
            out.rows << r;
        }
        return out;
    }

    Tabela porcjaPorzadku(const QString &tabela, const QString &kolumna, qint64 po,
                          int ile) override
    {
        SqliteFile::Statement st(
            m_db,
            QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL").arg(tabela, kolumna));
        QStringList values;
        while (st.step())
            values << st.text(0);
        QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
        polish.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(values.begin(), values.end(),
                  [&](const QString &a, const QString &b) { return polish.compare(a, b) < 0; });
        Tabela out;
        out.names = {QStringLiteral("b"), QStringLiteral("r"), QStringLiteral("n")};
        qint64 rank = 0;
        // The rank r rises only where the collation sees a difference, n with each value. For the
        // sorted values "Ala", "ala", "Łom" the ranks are 1, 1, 2 and n is 1, 2, 3; po 1 with ile
        // 1 returns just "ala". Values up to po are still walked through, so ranks agree from one
        // portion to the next.
        for (int i = 0; i < values.size(); ++i) {
            if (i == 0 || polish.compare(values[i - 1], values[i]) != 0)
                ++rank;
            if (i + 1 > po && out.rows.size() < ile)
                out.rows.append({values[i].toUtf8(), rank, qint64(i + 1)});
        }
        return out;
    }

    QString kluczBazy() const override { return QStringLiteral("fixture:0/") + m_database; }
    QString nazwaBazy() const override { return m_database; }
    QString serwer() const override { return QStringLiteral("fixture:0"); }

private:
    QString m_database;
    SqliteFile::Database m_db;
    QHash<QString, QHash<QString, QMetaType>> m_types;
};
} // namespace

namespace FixtureSnapshot
{
QString save(const QString &fixture, const QString &file)
{
    FixtureSource source(fixture);
    Migawka::zapisz(source, file);
    return source.kluczBazy();
}
} // namespace FixtureSnapshot
