#pragma once

#include <QHash>
#include <QObject>
#include <QSqlQueryModel>
#include <QString>
#include <QVariant>

// Text form of a database value as the card and the grids show it: NULL is
// empty text (never "0"), numbers use the locale's decimal separator.
QString tekstWartosci(const QVariant &v);

// A query result as views see it: the display text of every cell is
// tekstWartosci() of its value.
class CatalogueModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    // Rows carry an indicator, not a number.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};

// The one database connection of the main window.
class Polaczenie : public QObject
{
    Q_OBJECT
public:
    explicit Polaczenie(const QString &name, QObject *parent = nullptr);
    ~Polaczenie() override;

    QString name() const { return m_name; }

    void setServer(const QString &s) { m_server = s; }
    void setDatabase(const QString &d) { m_database = d; }
    void setUser(const QString &u) { m_user = u; }
    void setPassword(const QString &p) { m_password = p; }
    void setPort(int p) { m_port = p; }
    QString server() const { return m_server; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    int port() const { return m_port; }

    // Throws KorvaloError (Database) when the server cannot be reached or refuses.
    void open();
    void close();
    bool isOpen() const;

signals:
    // Every query on the connection closes itself on this.
    void closing();

private:
    QString m_name;
    QString m_server, m_database, m_user, m_password;
    int m_port = 3306;
};

// A query object: a statement text, its whole result and a current row. The
// model is the data source of the views bound to it.
class Zapytanie : public QObject
{
    Q_OBJECT
public:
    Zapytanie(Polaczenie *connection, QObject *parent = nullptr);

    void close();
    // Clears the text and adds the statement as one line.
    void setStatement(const QString &sql)
    {
        m_sql = sql;
        m_values.clear();
    }
    // A prepared statement: each "?" in the text takes the next value, bound on
    // the server side, so no value ever becomes part of the statement text.
    void setStatement(const QString &sql, const QVariantList &values)
    {
        m_sql = sql;
        m_values = values;
    }
    QString statement() const { return m_sql; }
    QVariantList boundValues() const { return m_values; }
    // Runs the statement; the first row becomes current. Throws on a server error.
    void open();
    bool isActive() const { return m_active; }

    bool isEmpty() const { return rowCount() == 0; }
    int rowCount() const;
    void first() { setRow(0); }
    void next();
    bool eof() const { return !m_active || m_row >= rowCount(); }
    int row() const { return m_row; }
    void setRow(int row);

    bool hasField(const QString &name) const { return m_fields.contains(name); }
    QVariant value(const QString &name) const;
    // Empty text for NULL or no current row.
    QString asText(const QString &name) const;
    // NULL reads as 0; text that is not a number throws a conversion error.
    qint64 asInteger(const QString &name) const;
    double asFloat(const QString &name) const;

    CatalogueModel *model() { return &m_model; }

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);

private:
    int fieldIndex(const QString &name) const;

    Polaczenie *m_connection;
    CatalogueModel m_model;
    QString m_sql;
    QVariantList m_values;
    QHash<QString, int> m_fields;
    bool m_active = false;
    int m_row = 0;
};
