#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A small hold on SQLite's C interface for the catalogue on disk: one file,
// statements with bound values, every failure thrown as SqliteFile::Error.
namespace SqliteFile
{

struct Error {
    int code = 0;         // SQLite's primary result code
    QString text;         // SQLite's own words
    bool damaged() const; // the file is not a database, or not a whole one
    bool tooLong() const; // the statement ran past Database::setRunLimitMs
};

class Statement;

class Database
{
public:
    enum class Mode { ReadOnly, Create };
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Throws Error.
    void open(const QString &path, Mode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Statements without a result, separated by ";".
    void exec(const QString &sql);
    sqlite3 *handle() const { return m_db; }

    // How long one statement may run, from its first step to its last (0: no
    // bound); past it the statement fails with Error::tooLong().
    void setRunLimitMs(qint64 ms) { m_limitMs = ms; }
    // A statement's run begins (Statement calls it).
    void runBegins() { m_run.start(); }

private:
    static int progress(void *self);

    sqlite3 *m_db = nullptr;
    qint64 m_limitMs = 0;
    QElapsedTimer m_run;
};

class Statement
{
public:
    Statement() = default;
    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_st != nullptr; }
    // Resets the statement and binds every value in order (?1, ?2, ...).
    void bind(const QVariantList &values);
    void bindValue(int index, const QVariant &value);
    // Runs to the next row: true while there is one.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    bool isNull(int i) const;
    qint64 integer(int i) const;
    double real(int i) const;
    QString text(int i) const;
    QByteArray bytes(int i) const;
    // The column's value as a value of `type`, the way the server's answer has it.
    QVariant value(int i, QMetaType type) const;

private:
    Database *m_owner = nullptr;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
    bool m_running = false;
};

// A value of the server's answer as the file keeps it (dates as ISO text).
QVariant stored(const QVariant &v);

} // namespace SqliteFile
