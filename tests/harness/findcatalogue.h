/*
 * Ties a scratch database to the life of one object: create names and fills it, exec runs more
 * statements in it, and the destructor drops it. create has to come before exec, and its error
 * text tells whether the database can be used.
 */
#pragma once

// A catalogue database of one test's own on the suite's server: the schema and
// tests/fixtures/find.sql, dropped again at the end.

#include "harness/harness.h"
#include "testconfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

class FindCatalogue
{
public:
    FindCatalogue() = default;
    FindCatalogue(const FindCatalogue &) = delete;
    FindCatalogue &operator=(const FindCatalogue &) = delete;
    // Also runs after a create that failed halfway, so a partly filled database is dropped too.
    // The error text is ignored.
    ~FindCatalogue()
    {
        if (!m_name.isEmpty())
            TestDb::adminExec(QString(), {QStringLiteral("DROP DATABASE `%1`").arg(m_name)});
    }

    // Returns the error text, empty on success.
    QString create()
    {
        // Twelve hex digits of a new UUID keep parallel runs on one server apart. The name is
        // stored before the CREATE, so the destructor knows it whatever fails later.
        m_name = QStringLiteral("find_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QString e = TestDb::adminExec(
            QString(), {QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE "
                                       "utf8mb4_polish_ci")
                            .arg(m_name)});
        // Each step runs only if the one before succeeded, so e holds the first error.
        if (e.isEmpty())
            e = TestDb::adminExec(m_name, statements(KORVALO_SOURCE_DIR "/demo/schema.sql"));
        if (e.isEmpty())
            e = TestDb::adminExec(m_name,
                                  statements(KORVALO_SOURCE_DIR "/tests/fixtures/find.sql"));
        return e;
    }

    QString name() const { return m_name; }
    QString exec(const QStringList &sql) const { return TestDb::adminExec(m_name, sql); }

    static QString user() { return TestDb::env("KORVALO_TEST_ADMIN_USER"); }
    static QString password() { return TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"); }

private:
    static QStringList statements(const char *path)
    {
        QFile f(QString::fromUtf8(path));
        // The server rejects this statement, so an unreadable file comes back as an error from
        // create and not as an empty database.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("SELECT missing_fixture_file")};
        QStringList out;
        QString text = QString::fromUtf8(f.readAll());
        // Goes by text alone, so a fixture must not hold two hyphens inside a quoted value.
        // Comments go first so that a semicolon followed by one still ends its line.
        text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        // Only a semicolon at the end of a line separates statements; "A; B" on one line stays in
        // one piece.
        for (const QString &s : text.split(QRegularExpression(QStringLiteral(";\\s*\n")))) {
            if (!s.trimmed().isEmpty())
                out << s.trimmed();
        }
        return out;
    }
    QString m_name;
};
