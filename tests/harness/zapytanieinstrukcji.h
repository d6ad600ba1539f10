#pragma once

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"

#include <QObject>
#include <QString>
#include <QVariantList>

// A query on a statement text of the test's own, run on the connection as the
// service's server form runs its statements, read as the program reads any
// answer. Closes when the connection does.
class ZapytanieInstrukcji : public Zapytanie
{
public:
    explicit ZapytanieInstrukcji(Polaczenie *connection, QObject *parent = nullptr)
        : Zapytanie(WithoutService{}, parent), m_connection(connection)
    {
        QObject::connect(connection, &Polaczenie::closing, this, &Zapytanie::close);
    }

    // Each "?" in the text takes the next value, bound on the server side.
    void setStatement(const QString &sql, const QVariantList &values = {})
    {
        m_sql = sql;
        m_values = values;
    }
    QString statement() const { return m_sql; }
    QVariantList boundValues() const { return m_values; }
    void open()
    {
        close();
        take(m_connection->run(m_sql, m_values));
    }

private:
    Polaczenie *m_connection;
    QString m_sql;
    QVariantList m_values;
};
