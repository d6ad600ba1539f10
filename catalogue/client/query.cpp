/*
 * Runs a request against the catalogue service and reads the result by row and field name. Opening
 * and handing in a ready result both close first and end in take(), which builds the name index
 * and fills the model before emitting a signal. The typed getters all go through value(), so a
 * closed query or a row past the end reads as null, then as empty text or zero.
 */
#include "catalogue/client/query.h"

#include "base/errors.h"
#include "base/xq2014.h"

Zapytanie::Zapytanie(Katalog *katalog, QObject *parent)
    : QObject(parent), m_katalog(katalog), m_model(this)
{
    connect(m_katalog, &Katalog::zamyka, this, &Zapytanie::close);
}

Zapytanie::Zapytanie(WithoutService, QObject *parent) : QObject(parent), m_model(this) {}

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

void Zapytanie::setRequest(const Prosba &prosba)
{
    // The lambda keeps its own copy, so the caller's object need not outlive the query.
    m_request = [prosba](Katalog &k) { return k.odpowiedz(prosba); };
    m_prosba = prosba;
}

void Zapytanie::setRequest(Request request)
{
    m_request = std::move(request);
    // Otherwise statement() would go on giving the text of an earlier request.
    m_prosba.reset();
}

void Zapytanie::setRequestOf(const Zapytanie &other)
{
    m_request = other.m_request;
    m_prosba = other.m_prosba;
}

QString Zapytanie::statement() const
{
    return m_prosba ? m_katalog->instrukcja(*m_prosba) : QString();
}

void Zapytanie::open()
{
    // Closing comes before the request, so if that throws, the query stays closed and shows no old
    // rows.
    close();
    if (!m_request)
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("The query asks the catalogue for nothing"));
    take(m_request(*m_katalog));
}

void Zapytanie::setResult(Tabela result, const Prosba &prosba)
{
    close();
    setRequest(prosba);
    take(std::move(result));
}

void Zapytanie::take(Tabela t)
{
    // The names are indexed before the table is moved into the model. Names id, name, id give id 0
    // and name 1.
    for (qsizetype i = 0; i < t.names.size(); ++i) {
        // The first field of a name wins, as a lookup by name finds it.
        if (!m_fields.contains(t.names[i]))
            m_fields.insert(t.names[i], int(i));
    }
    m_model.setTable(std::move(t));
    m_active = true;
    m_row = 0;
    emit opened();
    // Emitted directly, since setRow(0) would return early with the row already 0.
    emit currentRowChanged(m_row);
}

int Zapytanie::rowCount() const
{
    return m_active ? m_model.rowCount() : 0;
}

void Zapytanie::next()
{
    // May step one past the last row: with 3 rows, row 2 goes to 3, where eof() is true.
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
    return m_model.raw(m_row, col);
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
    // Whole numbers are parsed from text, so large 64-bit values lose no digits in a double. A
    // double 3.7 fails here and is cut to 3 below, while the text "3.7" throws.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Cut toward zero as always; a value beyond 64 bits has no integer.
            const double d = v.toDouble();
            // The upper bound is strict because 2^63 is one more than qint64 holds, while -2^63
            // fits.
            if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return qint64(d);
            throw KorvaloError::rangeError();
        }
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    return n;
}
