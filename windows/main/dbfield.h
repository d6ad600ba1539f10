#pragma once

#include "catalogue/client/query.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Shows one field of a query's current row in a line edit or a label, like a
// data-aware control: empty while unbound, while the query is closed or when
// the value is NULL.
class PoleDanych : public QObject
{
    Q_OBJECT
public:
    explicit PoleDanych(QWidget *control);

    void setSource(Zapytanie *source);
    void setFieldName(const QString &field);
    Zapytanie *source() const { return m_source; }
    QString fieldName() const { return m_field; }
    QString text() const;

private:
    void refresh();

    QWidget *m_control;
    QPointer<Zapytanie> m_source;
    QString m_field;
    QList<QMetaObject::Connection> m_links;
};
