#pragma once

#include "catalogue/cataloguemodel.h"
#include "catalogue/katalog.h"
#include "catalogue/wartosci.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// A query object: a request to the catalogue service (or, on a connection, a
// statement text), its whole result and a current row. The model is the data
// source of the views bound to it.
class Zapytanie : public QObject
{
    Q_OBJECT
public:
    // What a query bound to the catalogue service asks it for.
    using Request = std::function<Tabela(Katalog &)>;

    // Asks the catalogue service; closes when the service's answers may no longer hold.
    explicit Zapytanie(Katalog *katalog, QObject *parent = nullptr);

    void close();
    // One of the service's answers.
    void setRequest(const Prosba &prosba);
    // Any other request to the service; it names no statement.
    void setRequest(Request request);
    // The same request as the other query's, asked again when opened.
    void setRequestOf(const Zapytanie &other);
    Request request() const { return m_request; }
    // Takes a result already read as if it had been opened now, in one step:
    // nothing bound to the query shows a part of it.
    void setResult(Tabela result, const Prosba &prosba);
    // The statement text the service's server form sends for the request;
    // empty for a request that names none.
    QString statement() const;
    // Asks the service; the first row becomes current. Throws on a server error.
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
    // The whole result; no fields while closed.
    const Tabela &result() const { return m_model.table(); }

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);

protected:
    // A query of a subclass that reads its results elsewhere (and hides open()).
    struct WithoutService {
    };
    Zapytanie(WithoutService, QObject *parent);
    // A whole result becomes the query's, its first row current.
    void take(Tabela t);

private:
    int fieldIndex(const QString &name) const;

    Katalog *m_katalog = nullptr;
    CatalogueModel m_model;
    Request m_request;
    std::optional<Prosba> m_prosba;
    QHash<QString, int> m_fields;
    bool m_active = false;
    int m_row = 0;
};
