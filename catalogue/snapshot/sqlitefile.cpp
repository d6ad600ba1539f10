/*
 * Wraps an SQLite connection and its prepared statements, turning failed opens, prepares, binds
 * and steps into thrown Error values. The time limit runs through both classes: exec or a
 * statement's first step starts the connection's clock, SQLite calls Database::progress while it
 * works, and a non-zero answer there ends the statement with the code that tooLong() recognises.
 * Statements and the progress handler keep the Database's address, so it has to stay alive while
 * statements run. stored and Statement::value are counterparts: one shapes a value for the file,
 * the other reads it back as the wanted type.
 */
#include "catalogue/snapshot/sqlitefile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

namespace SqliteFile
{
namespace
{
// Connections report extended codes, so the low byte is cut out to get the primary one: 266 (a
// failed read) becomes 10, SQLITE_IOERR. The message is read at once, as the next call on the
// connection may replace it.
[[noreturn]] void fail(sqlite3 *db, int rc)
{
    Error e;
    e.code = rc & 0xff;
    e.text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    throw e;
}
} // namespace

bool Error::damaged() const
{
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// SQLite gives this code when the progress handler answers non-zero.
bool Error::tooLong() const
{
    return code == SQLITE_INTERRUPT;
}

Database::~Database()
{
    close();
}

void Database::open(const QString &path, Mode mode)
{
    close();
    // Create also opens a file that already exists and keeps its content; ReadOnly fails if there
    // is none.
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // The file name in the form the system's own calls take (UTF-8 is what
    // SQLite expects on every system).
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Its message has to be read
    // before close() frees it, which is why fail() is not used here.
    if (rc != SQLITE_OK) {
        Error e;
        e.code = rc & 0xff;
        e.text = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        close();
        throw e;
    }
    // The file's schema is never trusted to run functions of its own (views,
    // triggers, defaults), and a double-quoted name that names no column is
    // an error, never a string.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Defensive mode also refuses journal_mode=OFF, which the writer's own
    // new file (renamed into place only when whole) relies on for speed.
    if (mode == Mode::ReadOnly) {
        // This holds for one connection, but the heap limit below is for the whole process. Asking
        // with -1 reads it without changing it, so a second reader finds 4194304 bytes already set
        // and leaves them.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // Reading, SQLite's caches together stay near 4 MB whatever a
        // connection's page cache allows: past it pages are reused rather than
        // added (they come again from the system's file cache). Only where
        // nothing set a limit of its own (a save running keeps its smaller one).
        if (sqlite3_soft_heap_limit64(-1) == 0)
            sqlite3_soft_heap_limit64(4 * 1024 * 1024);
    }
    // SQLite asks about every 1000 steps of its virtual machine, so a limit is noticed slightly
    // late. The handler belongs to the connection and is set again on each open.
    sqlite3_progress_handler(m_db, 1000, &Database::progress, this);
}

// Static because SQLite calls it through a plain C pointer, with the object as its argument. With
// a limit of 200 ms the statement goes on at 200 and is stopped at 201.
int Database::progress(void *self)
{
    const auto *d = static_cast<const Database *>(self);
    return d->m_limitMs > 0 && d->m_run.isValid() && d->m_run.elapsed() > d->m_limitMs ? 1 : 0;
}

// Statements may outlive this call: close_v2 keeps the connection's memory until the last of them
// is finalized. Without a connection nothing happens, so open() and the destructor can call it
// freely.
void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// The clock starts once for the whole text, so statements separated by ";" share one limit.
// Running stops at the first failure, and outside a transaction those before it have already taken
// effect.
void Database::exec(const QString &sql)
{
    runBegins();
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
}

// Only the first statement of sql is compiled; anything after its ";" is ignored. Text with no
// statement in it, such as a lone comment, throws nothing but leaves isValid() false.
Statement::Statement(Database &db, const QString &sql) : m_owner(&db), m_db(db.handle())
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_st, nullptr);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_st);
}

Statement::Statement(Statement &&other) noexcept
    : m_owner(other.m_owner), m_db(other.m_db), m_st(other.m_st), m_running(other.m_running)
{
    // Finalizing a null statement does nothing, so only the new owner releases it.
    other.m_st = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_st);
        m_owner = other.m_owner;
        m_db = other.m_db;
        m_st = other.m_st;
        m_running = other.m_running;
        other.m_st = nullptr;
    }
    return *this;
}

// SQLite refuses to bind while a statement is running, hence the reset first. Clearing keeps
// values of the last run out: after three values and then two, ?3 is NULL.
void Statement::bind(const QVariantList &values)
{
    reset();
    sqlite3_clear_bindings(m_st);
    for (int i = 0; i < values.size(); ++i)
        bindValue(i + 1, values[i]);
}

void Statement::bindValue(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_st, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
            rc = sqlite3_bind_int64(m_st, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_st, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            // b ends with this case, so SQLITE_TRANSIENT has SQLite copy the bytes at once.
            // constData() is never null, so an empty array is bound as an empty blob and not as
            // NULL.
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(m_st, index, b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_st, index, t.constData(), sqlite3_uint64(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(m_db, rc);
}

bool Statement::step()
{
    // Only a run's first step starts the clock, so the limit spans all its rows, including the
    // time the caller spends between them. The clock is shared by the connection: another
    // statement's first step starts it afresh.
    if (!m_running && m_owner) {
        m_owner->runBegins();
        m_running = true;
    }
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    // After the last row or a failure the run is over, and a further step would begin a new one
    // with a new clock.
    m_running = false;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, rc);
}

void Statement::reset()
{
    m_running = false;
    // sqlite3_reset repeats the error of the last step, which step() has already thrown, so its
    // result is dropped. Bound values stay.
    sqlite3_reset(m_st);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_st);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_st, i));
}

// Ask before reading the value: once a read has converted it, SQLite no longer defines the type.
// Columns count from 0, bound values from 1.
bool Statement::isNull(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

qint64 Statement::integer(int i) const
{
    return sqlite3_column_int64(m_st, i);
}

double Statement::real(int i) const
{
    return sqlite3_column_double(m_st, i);
}

QString Statement::text(int i) const
{
    // The text is fetched before its length, since fetching may convert the value and the length
    // must be that of the UTF-8 form. SQLite's buffer lasts only until the next step or reset, so
    // the result is a copy.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(m_st, i));
}

QByteArray Statement::bytes(int i) const
{
    const auto *p = static_cast<const char *>(sqlite3_column_blob(m_st, i));
    return QByteArray(p, sqlite3_column_bytes(m_st, i));
}

// NULL becomes a null QVariant that still carries the wanted type.
QVariant Statement::value(int i, QMetaType type) const
{
    if (isNull(i))
        return QVariant(type);
    switch (type.id()) {
    case QMetaType::Int:
        return QVariant(int(integer(i)));
    case QMetaType::UInt:
        return QVariant(uint(integer(i)));
    case QMetaType::LongLong:
        return QVariant(qlonglong(integer(i)));
    case QMetaType::ULongLong:
        // The same bits read as unsigned: a stored -1 comes back as 18446744073709551615.
        return QVariant(qulonglong(integer(i)));
    case QMetaType::Double:
        return QVariant(real(i));
    case QMetaType::QDate:
        // The empty text that stored() writes for an invalid date parses to an invalid date again.
        return QVariant(QDate::fromString(text(i), Qt::ISODate));
    case QMetaType::QDateTime:
        return QVariant(QDateTime::fromString(text(i), Qt::ISODateWithMs));
    case QMetaType::QByteArray:
        return QVariant(bytes(i));
    default:
        return QVariant(text(i));
    }
}

QVariant stored(const QVariant &v)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::QDate:
        // A date the server sent that is no date stays one: an empty text.
        return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QStringLiteral("");
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(Qt::ISODateWithMs)
                                        : QStringLiteral("");
    // Values above 9223372036854775807 turn negative, so SQL in the file compares and sorts them
    // below zero; only reading them back as ULongLong restores them.
    case QMetaType::ULongLong:
        // Kept bit for bit in SQLite's signed integer.
        return QVariant(qlonglong(v.toULongLong()));
    default:
        return v;
    }
}

} // namespace SqliteFile
