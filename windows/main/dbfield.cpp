/*
 * Copies one field of a query's current row into a widget as text. Query signals and both setters
 * all end in refresh, so source and field name may be set in either order.
 */
#include "windows/main/dbfield.h"

#include "catalogue/client/query.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

PoleDanych::PoleDanych(QWidget *control) : QObject(control), m_control(control) {}

void PoleDanych::setSource(Zapytanie *source)
{
    // Otherwise the old query would go on refreshing the widget, and setting the same source twice
    // would double each refresh.
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    m_source = source;
    if (m_source) {
        m_links << connect(m_source, &Zapytanie::opened, this, &PoleDanych::refresh)
                << connect(m_source, &Zapytanie::closed, this, &PoleDanych::refresh)
                << connect(m_source, &Zapytanie::currentRowChanged, this, &PoleDanych::refresh);
    }
    refresh();
}

void PoleDanych::setFieldName(const QString &field)
{
    m_field = field;
    refresh();
}

QString PoleDanych::text() const
{
    if (!m_source || m_field.isEmpty() || !m_source->isActive() || !m_source->hasField(m_field))
        return QString();
    return m_source->asText(m_field);
}

void PoleDanych::refresh()
{
    const QString t = text();
    if (auto *e = qobject_cast<QLineEdit *>(m_control)) {
        e->setText(t);
        // setText leaves the cursor at the end, which would scroll the start of a long value out
        // of sight.
        e->setCursorPosition(0);
    } else if (auto *l = qobject_cast<QLabel *>(m_control)) {
        l->setText(t);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(m_control)) {
        p->setPlainText(t);
    }
}
