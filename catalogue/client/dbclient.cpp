/*
 * Connects to the catalogue server through the MariaDB client library, runs statements and turns
 * their answers into typed Qt tables. initLibrary() must come first, since a connection is refused
 * until the read hook is registered. parseServers() makes the address list that Session::connect()
 * tries in order, and the first server to accept leaves its handle, cipher and endpoint in the
 * session. run() then uses that handle, sending plain text when there are no values and a prepared
 * statement otherwise; both routes build cells with wartosc(). Failures come back as an Error
 * whose kind tells the caller whether reconnecting makes sense.
 */
#include "catalogue/client/dbclient.h"

#include "catalogue/client/deadline.h"
#include "catalogue/client/readhook.h"
#include "catalogue/client/tlsguard.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <atomic>
#include <errmsg.h>
#include <mutex>
#include <mysql.h>
#include <mysqld_error.h>
#include <optional>
#include <vector>

namespace DbClient
{

namespace
{
// Set once the read hook is registered and checked by connectOne(). Atomic because sessions may
// connect on another thread than the one that set the library up.
std::atomic<bool> ustawiona{false};

// Every read of the library, on the reading thread: one hook for both
// watchers, so nothing is registered while another thread reads.
void czytanie(int mode, MYSQL *mysql, const unsigned char *buffer, size_t length)
{
    DbDeadline::libraryRead(mysql);
    TlsGuard::libraryRead(mode, mysql, buffer, length);
}
} // namespace

void initLibrary()
{
    static std::once_flag once;
    // The flag goes up last, so whoever sees it true also finds the library initialised and the
    // hook in place. Later calls do nothing.
    std::call_once(once, [] {
        mysql_library_init(0, nullptr, nullptr);
        ma_pvio_register_callback(1, &czytanie);
        ustawiona = true;
    });
}

void endThread()
{
    // Frees what the library keeps for the calling thread, so it must come after that thread's
    // last use of the library.
    mysql_thread_end();
}

const QStringList &tlsNames()
{
    // The order is part of the contract: the position of the chosen name is cast straight to the
    // Tls enum by the connection's settings, so names and enum values must change together.
    static const QStringList names{QStringLiteral("off"), QStringLiteral("preferred"),
                                   QStringLiteral("required"), QStringLiteral("verify")};
    return names;
}

// Splits a comma-separated list, keeping its order. With default port 3306, "db1, db2:3307,
// [::1]:3308" gives db1 on 3306, db2 on 3307 and ::1 on 3308. Empty items are skipped, so a
// trailing comma does no harm and a blank text gives an empty list.
QList<Endpoint> parseServers(const QString &text, int defaultPort)
{
    QList<Endpoint> out;
    for (const QString &raw : text.split(u',')) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        Endpoint e;
        e.port = defaultPort;
        if (item.startsWith(u'[')) {
            const qsizetype close = item.indexOf(u']');
            // For "[::1]:3308" the closing bracket is at 4, so three characters from position 1
            // give "::1" and the port text starts at 6. Without a closing bracket the whole rest
            // is the host.
            e.host = item.mid(1, close < 0 ? -1 : close - 1);
            if (close >= 0 && item.mid(close + 1).startsWith(u':')) {
                bool ok = false;
                const int p = item.mid(close + 2).toInt(&ok);
                if (ok)
                    e.port = p;
            }
        } else if (item.count(u':') == 1) {
            // Exactly one colon means "host:port"; an IPv6 address has at least two and goes to
            // the branch below. An entry such as "db1:99999" stays in the list with port 0, and
            // connectOne() then reports it by name instead of it vanishing silently.
            const qsizetype colon = item.indexOf(u':');
            e.host = item.left(colon).trimmed();
            bool ok = false;
            const int p = item.mid(colon + 1).trimmed().toInt(&ok);
            // A port the network cannot carry is no port: the entry cannot be reached.
            e.port = ok && p >= 1 && p <= 65535 ? p : 0;
        } else {
            e.host = item; // a name, or an IPv6 address without a port
        }
        // An item such as ":3307" names no host and is dropped.
        if (!e.host.isEmpty())
            out << e;
    }
    return out;
}

namespace
{
// The types Qt's own MySQL driver gives each column, so values (and the texts
// built from them) come out as they always have.
QMetaType typKolumny(const MYSQL_FIELD &f)
{
    // The unsigned flag matters where the top half of the range would not fit the signed type:
    // 4000000000 fits UInt but not Int. YEAR ignores it, being small either way.
    const bool bez = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(bez ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(bez ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        // Decimals become doubles too, so "12.50" arrives as 12.5 and its trailing zero is gone.
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        // Character set 63 is "binary": bytes, not text.
        return QMetaType(f.charsetnr == 63 ? QMetaType::QByteArray : QMetaType::QString);
    default:
        // Types not listed, TIME among them, keep the server's text.
        return QMetaType(QMetaType::QString);
    }
}

// Builds one cell from the server's text for it. A null pointer is SQL NULL and gives a null value
// that still knows its type; an empty text has a pointer and length 0, so it stays an empty value
// and not a null one.
QVariant wartosc(const char *data, unsigned long length, QMetaType type)
{
    if (!data)
        return QVariant(type);
    // The explicit length matters: binary columns may hold zero bytes, where a C string would end
    // early.
    const QByteArray raw(data, qsizetype(length));
    switch (type.id()) {
    case QMetaType::Int:
        return raw.toInt();
    case QMetaType::UInt:
        return raw.toUInt();
    case QMetaType::LongLong:
        return raw.toLongLong();
    case QMetaType::ULongLong:
        return raw.toULongLong();
    case QMetaType::Double:
        return raw.toDouble();
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QDateTime: {
        QByteArray iso = raw;
        // The server writes "2024-05-01 10:20:30"; the ISO form has a T in place of the space. A
        // text that is no real date, such as "0000-00-00 00:00:00", gives an invalid QDateTime.
        iso.replace(' ', 'T');
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    }
    case QMetaType::QByteArray:
        return raw;
    default:
        return QString::fromUtf8(raw);
    }
}

// Resets the table and describes its columns. Names and types are filled side by side, and each
// row must later add its cells in the same order, since readers index all three by column number.
void opisz(Table *t, MYSQL_FIELD *fields, unsigned n)
{
    t->names.clear();
    t->types.clear();
    t->rows.clear();
    for (unsigned i = 0; i < n; ++i) {
        t->names << QString::fromUtf8(fields[i].name, qsizetype(fields[i].name_length));
        t->types << typKolumny(fields[i]);
    }
}

// MySQL 8's ER_CLIENT_INTERACTION_TIMEOUT: the server closed a session idle
// too long. MariaDB's headers use the number for something else, so it has no
// name there.
constexpr unsigned kRozlaczonyBezczynny = 4031;

// Tells a dead connection from a refused statement. The connection above reconnects and sends the
// statement again for Lost only, so a code added here makes its statements run a second time.
bool utracone(unsigned code)
{
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST ||
           code == CR_SERVER_LOST_EXTENDED || code == ER_CONNECTION_KILLED ||
           code == CR_CONNECTION_ERROR || code == CR_CONN_HOST_ERROR ||
           code == kRozlaczonyBezczynny;
}
} // namespace

Session::Session() = default;

Session::~Session()
{
    release();
}

void Session::release()
{
    // May be called repeatedly: the handle is cleared after closing, so it is never closed twice.
    // The endpoint and the read time-out are left as they were.
    if (m_handle)
        mysql_close(m_handle);
    m_handle = nullptr;
    m_cipher.clear();
}

// Reads the error off the handle, so it must be called before release(). While connecting the kind
// is always Connect, whatever the code; connectOne() then narrows it.
Error Session::lastError(bool connecting) const
{
    Error e;
    e.code = mysql_errno(m_handle);
    e.text = QString::fromUtf8(mysql_error(m_handle)).trimmed();
    if (connecting)
        e.failure = Failure::Connect;
    else if (utracone(e.code))
        e.failure = Failure::Lost;
    else
        e.failure = Failure::Server;
    return e;
}

// Tries the servers in the given order and stops at the first that accepts. Any earlier session is
// closed first, even if no server then answers. On failure the error is that of the last server
// tried, unless an encryption failure was met on the way.
bool Session::connect(const Settings &s, Error *error)
{
    release();
    m_readTimeoutS = s.readTimeoutS;
    Error kept;
    bool haveKept = false;
    if (s.servers.isEmpty()) {
        *error = {Failure::Connect, 0, QStringLiteral("No catalogue server address is set")};
        return false;
    }
    for (const Endpoint &e : s.servers) {
        Error err;
        if (connectOne(s, e, &err))
            return true;
        // Nobody waits for the rest any more.
        if (DbDeadline::cancelled()) {
            *error = err;
            return false;
        }
        // The first encryption failure outranks later ones: if server one refuses TLS and server
        // two is merely unreachable, the user hears about TLS, not about the second address.
        if (err.failure == Failure::NoTls || err.failure == Failure::Untrusted) {
            if (!haveKept) {
                kept = err;
                haveKept = true;
            }
        }
        *error = err;
    }
    if (haveKept)
        *error = kept;
    return false;
}

// Makes one attempt at one address. The handle is set afterwards only if this returned true,
// because failures past mysql_init() release it again; run() relies on that to know whether there
// is a session.
bool Session::connectOne(const Settings &s, const Endpoint &e, Error *error)
{
    release();
    if (e.port <= 0) {
        *error = {Failure::Connect, 0, QStringLiteral("Invalid port for %1").arg(e.host)};
        return false;
    }
    // Without the read hook no greeting is watched: never connect then.
    if (!ustawiona) {
        *error = {Failure::Connect, 0, QStringLiteral("The client library was not set up")};
        return false;
    }
    m_handle = mysql_init(nullptr);
    if (!m_handle) {
        *error = {Failure::Connect, 0, QStringLiteral("Out of memory")};
        return false;
    }
    // The time-outs below bound each wait; the deadlines bound each exchange
    // whole. The library counts a wait's milliseconds in 32 bits.
    const unsigned connectTimeout = unsigned(qBound(1, s.connectTimeoutS, 2147483));
    // Seconds become milliseconds in the library: 2147483 s is 2147483000 ms, still below
    // 2147483648, while one second more would pass the signed limit. The lower bound of 1 keeps
    // out 0 and negative settings.
    const unsigned readTimeout = unsigned(qBound(1, s.readTimeoutS, 2147483));
    // Options take effect only when set between mysql_init() and mysql_real_connect(), so new ones
    // belong in this stretch.
    mysql_optionsv(m_handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(m_handle, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_optionsv(m_handle, MYSQL_OPT_WRITE_TIMEOUT, &readTimeout);
    // The character set travels in the handshake: no "SET NAMES" round trip.
    mysql_optionsv(m_handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Only TCP, even for "localhost": the address given is the one used.
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m_handle, MYSQL_OPT_PROTOCOL, &protocol);
    DbDeadline::watchWaits(m_handle);
    const QByteArray ca = s.tlsCa.toLocal8Bit();
    if (s.tls != Tls::Off) {
        // The library asks for TLS when "enforce" is set and goes on without it
        // when the server offers none (unless it verifies): the greeting is
        // watched for that (TlsGuard), so no login leaves without TLS.
        const my_bool enforce = 1;
        const my_bool verify = s.tls == Tls::Verify;
        mysql_optionsv(m_handle, MYSQL_OPT_SSL_ENFORCE, &enforce);
        mysql_optionsv(m_handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
        // The authority file counts only in verify mode; with no file named, the library's own
        // default applies.
        if (verify && !ca.isEmpty())
            mysql_optionsv(m_handle, MYSQL_OPT_SSL_CA, ca.constData());
    }
    // Named copies, because the constData() pointers passed below must stay valid for the whole
    // connect call.
    const QByteArray host = e.host.toUtf8();
    const QByteArray user = s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    const QByteArray db = s.database.toUtf8();
    // Preferred is left out on purpose: it asks for TLS but accepts a session without it, so
    // neither the greeting watch nor the empty-cipher check below applies to it.
    const bool tlsAsked = s.tls == Tls::Required || s.tls == Tls::Verify;
    std::optional<TlsGuard::Watch> powitanie;
    if (tlsAsked)
        powitanie.emplace(m_handle);
    // TCP, greeting, TLS and login together within the connect time-out.
    DbDeadline::Scope termin(m_handle, std::chrono::seconds(s.connectTimeoutS));
    // The database is chosen in the handshake too: no separate selection.
    if (!mysql_real_connect(m_handle, host.constData(), user.constData(), password.constData(),
                            db.isEmpty() ? nullptr : db.constData(), unsigned(e.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        *error = lastError(true);
        // The order of these cases decides what the user is told. A watched refusal comes first,
        // as the connection was cut for that reason; then an expired deadline, whose library text
        // would only speak of a lost connection; the guess from code and wording comes last.
        if (powitanie && powitanie->refused()) {
            error->failure = Failure::NoTls;
        } else if (termin.timedOut()) {
            error->failure = Failure::TimedOut;
            error->text =
                QStringLiteral("Timed out: no connection to the catalogue server within %1 s")
                    .arg(s.connectTimeoutS);
        } else if (tlsAsked && (error->code == CR_SSL_CONNECTION_ERROR ||
                                error->text.contains(QLatin1String("SSL"), Qt::CaseInsensitive) ||
                                error->text.contains(QLatin1String("TLS")))) {
            // Must be read before release() closes the handle. A server that offered TLS and still
            // failed is taken as one whose certificate was not accepted; one that did not offer it
            // simply has no encryption.
            unsigned long capabilities = 0;
            mariadb_get_infov(m_handle, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
            const bool offered = capabilities & CLIENT_SSL;
            error->failure = offered ? Failure::Untrusted : Failure::NoTls;
        }
        release();
        return false;
    }
    const char *cipher = mysql_get_ssl_cipher(m_handle);
    m_cipher = cipher ? QString::fromLatin1(cipher) : QString();
    if (m_cipher.isEmpty()) {
        // Schannel may not name the suite it agreed on (Wine's never does):
        // an encrypted session still has its protocol version.
        const char *version = nullptr;
        mariadb_get_infov(m_handle, MARIADB_CONNECTION_TLS_VERSION, &version);
        m_cipher = version ? QString::fromLatin1(version) : QString();
    }
    // Last check, after login: a required encryption that left neither cipher nor protocol version
    // counts as no encryption, and the session is closed.
    if (m_cipher.isEmpty() && tlsAsked) {
        *error = {Failure::NoTls, 0, QStringLiteral("The server does not support encryption")};
        release();
        return false;
    }
    // Set on success only, so after a failed attempt it still names an earlier server; callers
    // must look at the result first.
    m_endpoint = e;
    return true;
}

// Runs one statement and fills the table with its whole result. A statement without a result set
// succeeds with an empty table. The table is meaningful only when this returns true: a failure
// during fetching can leave column names and some rows in it.
bool Session::run(const QString &sql, const QVariantList &values, Table *out, Error *error)
{
    if (!m_handle) {
        *error = {Failure::Lost, CR_SERVER_GONE_ERROR,
                  QStringLiteral("Lost connection to the catalogue server")};
        return false;
    }
    // The whole statement, however its answer arrives, within the read time-out.
    DbDeadline::Scope termin(m_handle, std::chrono::seconds(m_readTimeoutS));
    // A connection lost to a time-out is a server that stopped answering:
    // never worth the same wait again, and said as what it is.
    auto poTerminie = [&](Error e) {
        if (e.failure == Failure::Lost && termin.timedOut()) {
            e.failure = Failure::TimedOut;
            e.text =
                QStringLiteral("Timed out: no whole answer from the catalogue server within %1 s")
                    .arg(m_readTimeoutS);
        }
        return e;
    };
    auto blad = [&] { return poTerminie(lastError(false)); };
    const QByteArray text = sql.toUtf8();
    if (values.isEmpty()) {
        if (mysql_real_query(m_handle, text.constData(), text.size()) != 0) {
            *error = blad();
            return false;
        }
        MYSQL_RES *res = mysql_store_result(m_handle);
        // No result means two things: a statement that returns no columns, or a result that could
        // not be read. The field count tells them apart, being above zero only when columns were
        // expected.
        if (!res) {
            if (mysql_field_count(m_handle) != 0) {
                *error = blad();
                return false;
            }
            *out = Table();
            return true;
        }
        const unsigned n = mysql_num_fields(res);
        opisz(out, mysql_fetch_fields(res), n);
        out->rows.reserve(qsizetype(mysql_num_rows(res)));
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            // These lengths belong to the row just fetched and must be asked for again after each
            // fetch.
            const unsigned long *len = mysql_fetch_lengths(res);
            QVariantList r;
            r.reserve(n);
            for (unsigned i = 0; i < n; ++i)
                r << wartosc(row[i], len[i], out->types[qsizetype(i)]);
            out->rows << std::move(r);
        }
        // The cells are copies, so the result can go. Any further results must be read too, or the
        // library refuses the next statement on this handle as out of sync.
        mysql_free_result(res);
        // Further results of a multi-statement text are read and dropped.
        while (mysql_next_result(m_handle) == 0) {
            if (MYSQL_RES *more = mysql_store_result(m_handle))
                mysql_free_result(more);
        }
        return true;
    }

    MYSQL_STMT *st = mysql_stmt_init(m_handle);
    if (!st) {
        *error = blad();
        return false;
    }
    // Closes the statement on every way out below. It is declared after the deadline and so
    // destroyed before it, which keeps the closing within the time-out.
    struct Zwolnij {
        MYSQL_STMT *s;
        ~Zwolnij() { mysql_stmt_close(s); }
    } zwolnij{st};
    // Statement errors are kept on the statement, not on the connection, so lastError() would miss
    // them; the sorting and the time-out rule are the same.
    auto bladSt = [&] {
        Error e;
        e.code = mysql_stmt_errno(st);
        e.text = QString::fromUtf8(mysql_stmt_error(st)).trimmed();
        e.failure = utracone(e.code) ? Failure::Lost : Failure::Server;
        return poTerminie(e);
    };
    if (mysql_stmt_prepare(st, text.constData(), text.size()) != 0) {
        *error = bladSt();
        return false;
    }
    const unsigned long nParams = mysql_stmt_param_count(st);
    // The loop below takes one value per placeholder, so a mismatch has to stop here, before a
    // value past the end of the list is read.
    if (nParams != static_cast<unsigned long>(values.size())) {
        *error = {Failure::Server, 0,
                  QStringLiteral("The statement takes %1 values, %2 given")
                      .arg(nParams)
                      .arg(values.size())};
        return false;
    }
    // Sized once and never resized: each bind points into these arrays, and the pointers must hold
    // until the statement has been executed.
    std::vector<MYSQL_BIND> params(nParams);
    std::vector<QByteArray> paramBytes(nParams);
    std::vector<long long> paramInts(nParams);
    std::vector<double> paramDoubles(nParams);
    for (unsigned long i = 0; i < nParams; ++i) {
        const QVariant &v = values[qsizetype(i)];
        MYSQL_BIND &b = params[i];
        b = MYSQL_BIND();
        if (v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
            // Unsigned 64-bit values are not in this group: they go to the default branch as text,
            // so 18446744073709551615 is not squeezed into a signed number.
            paramInts[i] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &paramInts[i];
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            paramDoubles[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &paramDoubles[i];
            break;
        case QMetaType::QByteArray:
            paramBytes[i] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = paramBytes[i].data();
            b.buffer_length = static_cast<unsigned long>(paramBytes[i].size());
            break;
        default:
            // Everything else travels as UTF-8 text and the server converts it; a date, for one,
            // goes in its ISO form.
            paramBytes[i] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = paramBytes[i].data();
            b.buffer_length = static_cast<unsigned long>(paramBytes[i].size());
            break;
        }
    }
    if ((nParams && mysql_stmt_bind_param(st, params.data())) || mysql_stmt_execute(st) != 0) {
        *error = bladSt();
        return false;
    }
    MYSQL_RES *meta = mysql_stmt_result_metadata(st);
    if (!meta) {
        *out = Table();
        return true;
    }
    const unsigned n = mysql_num_fields(meta);
    opisz(out, mysql_fetch_fields(meta), n);
    const my_bool updateMax = 1;
    // Asks the library to measure the longest value of each column while storing the result. Must
    // be set before mysql_stmt_store_result(), since the buffers below are sized from it.
    mysql_stmt_attr_set(st, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (mysql_stmt_store_result(st) != 0) {
        mysql_free_result(meta);
        *error = bladSt();
        return false;
    }
    MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    // Every value arrives as text, as Qt's driver read it, and becomes its
    // column's type the same way as a plain statement's.
    std::vector<MYSQL_BIND> res(n);
    std::vector<QByteArray> bufs(n);
    std::vector<unsigned long> lens(n);
    std::vector<my_bool> nulls(n);
    for (unsigned i = 0; i < n; ++i) {
        // One byte more than the longest value, and never under 65: a longest value of 200 gives
        // 201 bytes, one of 10 gives 65.
        bufs[i].resize(qsizetype(qMax<unsigned long>(fields[i].max_length, 64) + 1));
        res[i] = MYSQL_BIND();
        res[i].buffer_type = MYSQL_TYPE_STRING;
        res[i].buffer = bufs[i].data();
        res[i].buffer_length = static_cast<unsigned long>(bufs[i].size());
        res[i].length = &lens[i];
        res[i].is_null = &nulls[i];
    }
    // Only now, since the field descriptions used for sizing belong to this result.
    mysql_free_result(meta);
    if (n && mysql_stmt_bind_result(st, res.data())) {
        *error = bladSt();
        return false;
    }
    for (;;) {
        const int rc = mysql_stmt_fetch(st);
        if (rc == MYSQL_NO_DATA)
            break;
        // 1 is the library's error result. Any other code still carries a row, a truncated one
        // included.
        if (rc == 1) {
            *error = bladSt();
            return false;
        }
        QVariantList r;
        r.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            // The buffers are reused for every row, so a NULL must be told by its flag, not by old
            // bytes left there. The reported length is the value's full one, hence the cap at the
            // buffer's size.
            r << wartosc(nulls[i] ? nullptr : bufs[i].constData(),
                         qMin(lens[i], static_cast<unsigned long>(bufs[i].size())),
                         out->types[qsizetype(i)]);
        }
        out->rows << std::move(r);
    }
    return true;
}

} // namespace DbClient
