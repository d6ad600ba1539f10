/*
 * Runs SQL over a named Qt MySQL connection and serves the result both to views and to code
 * reading the current row by field name. A query looks its connection up by name, loads the whole
 * result into its model, indexes the field names and then announces the row. Views get localized
 * text from the model, while the typed readers start from the raw value. The connection has to be
 * open before a query is, and its closing signal makes the queries drop their results before the
 * database handle closes.
 */
#include "catalogue/query.h"

#include "catalogue/settings.h"
#include "common/errors.h"
#include "common/xq2014.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace
{
QString tekstBledu(const QSqlError &e)
{
    // The server's own message comes first; the general text covers errors that carry none.
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

QString liczbaDoWyswietlenia(double v)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", shown as "0,3" where
    // the locale uses a comma.
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', QLocale().decimalPoint());
    return s;
}
} // namespace

QString tekstWartosci(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return liczbaDoWyswietlenia(v.toDouble());
    case QMetaType::QDate:
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a plain date, so no "00:00" is shown.
        if (dt.time() == QTime(0, 0))
            return QLocale().toString(dt.date(), QLocale::ShortFormat);
        return QLocale().toString(dt, QLocale::ShortFormat);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QVariant CatalogueModel::data(const QModelIndex &item, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return tekstWartosci(QSqlQueryModel::data(item, Qt::DisplayRole));
    return QSqlQueryModel::data(item, role);
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QVariant();
    return QSqlQueryModel::headerData(section, orientation, role);
}

Polaczenie::Polaczenie(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
}

Polaczenie::~Polaczenie()
{
    emit closing();
    {
        // The handle must be gone before removeDatabase(), which otherwise finds the connection
        // still in use; hence the inner block. The false argument keeps the lookup from opening
        // the connection.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void Polaczenie::open()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isValid())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("The MySQL driver is not available"));
    // Without an address the client library would quietly try this machine's own server.
    if (m_server.trimmed().isEmpty())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("No catalogue server address is set"));
    db.setHostName(m_server);
    db.setDatabaseName(m_database);
    db.setUserName(m_user);
    db.setPassword(m_password);
    db.setPort(m_port);
    const int connectTimeout =
        DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/connect_timeout"), 10);
    const int readTimeout =
        DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/read_timeout"), 30);
    // The second value fills both places marked %2, so the defaults give 10 s to connect and 30 s
    // each to read and write.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=%2")
                             .arg(connectTimeout)
                             .arg(readTimeout));
    if (!db.open())
        throw KorvaloError(KorvaloError::Kind::Database, tekstBledu(db.lastError()));
}

void Polaczenie::close()
{
    emit closing();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.close();
}

bool Polaczenie::isOpen() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

Zapytanie::Zapytanie(Polaczenie *connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_model(this)
{
    connect(m_connection, &Polaczenie::closing, this, &Zapytanie::close);
}

void Zapytanie::close()
{
    if (!m_active)
        return; // already closed: resetting the views again costs time for nothing
    m_active = false;
    m_row = 0;
    m_fields.clear();
    m_model.clear();
    emit closed();
}

void Zapytanie::open()
{
    // The old result goes first, so a statement that fails leaves the query closed, not showing
    // stale rows.
    close();
    QSqlDatabase db = QSqlDatabase::database(m_connection->name(), false);
    if (!db.isOpen())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Lost connection to the catalogue server"));
    QSqlQuery q(db);
    bool ok = false;
    if (m_values.isEmpty()) {
        ok = q.exec(m_sql);
    } else {
        ok = q.prepare(m_sql);
        for (const QVariant &v : std::as_const(m_values))
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok)
        throw KorvaloError(KorvaloError::Kind::Database, tekstBledu(q.lastError()));
    m_model.setQuery(std::move(q));
    // The model may load a long result in batches; fetching to the end makes rowCount() the full
    // count.
    while (m_model.canFetchMore())
        m_model.fetchMore();
    const QSqlRecord rec = m_model.record();
    for (int i = 0; i < rec.count(); ++i) {
        // The first field of a name wins, as a lookup by name finds it.
        if (!m_fields.contains(rec.fieldName(i)))
            m_fields.insert(rec.fieldName(i), i);
    }
    // Set before the signals, so that their receivers can already read values. The row is
    // announced directly because setRow(0) would see no change and stay silent.
    m_active = true;
    m_row = 0;
    emit opened();
    emit currentRowChanged(m_row);
}

int Zapytanie::rowCount() const
{
    return m_active ? m_model.rowCount() : 0;
}

void Zapytanie::next()
{
    // May step one past the last row, where eof() turns true: with 3 rows the positions run 0, 1,
    // 2, 3 and stop.
    if (m_row < rowCount())
        setRow(m_row + 1);
}

void Zapytanie::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    emit currentRowChanged(m_row);
}

int Zapytanie::fieldIndex(const QString &name) const
{
    const auto it = m_fields.constFind(name);
    if (it == m_fields.constEnd()) {
        // A closed query has no fields, so a read gives a null value; on an open one an unknown
        // name is an error.
        if (!m_active)
            return -1;
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Field '%1' not found").arg(name));
    }
    return *it;
}

QVariant Zapytanie::value(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0 || m_row < 0 || m_row >= rowCount())
        return QVariant();
    // The base class is called by name to get past CatalogueModel's override, whose localized text
    // such as "1,5" would spoil the numeric reads.
    return m_model.QSqlQueryModel::data(m_model.index(m_row, col), Qt::DisplayRole);
}

QString Zapytanie::asText(const QString &name) const
{
    return tekstWartosci(value(name));
}

double Zapytanie::asFloat(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return d;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return 0.0;
    // NaN marks text that is no number, which leaves 0 free as a genuine result.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double r = TekstNaLiczbe(s, nan);
    if (std::isnan(r))
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return r;
}

qint64 Zapytanie::asInteger(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return 0;
    bool ok = false;
    // Parsing the text keeps large 64-bit integers exact, where a double would round them. Empty
    // text throws here, while asFloat() reads it as 0.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Cut toward zero as always; a value beyond 64 bits has no integer.
            const double d = v.toDouble();
            // The bounds are -2^63 and 2^63, the upper one excluded because the largest qint64 is
            // 2^63 - 1. Within them 2.7 gives 2 and -2.7 gives -2; casting a value outside would
            // be undefined.
            if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return qint64(d);
            throw KorvaloError::rangeError();
        }
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    return n;
}
