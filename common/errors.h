#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program. Handlers never let it reach Qt's event
// loop: ErrorDisplay::guarded() catches it and shows its text.
class KorvaloError : public std::runtime_error
{
public:
    enum class Kind { Database, Range, Conversion, Clipboard, Picture, Io, Other, Tls, Settings };

    KorvaloError(Kind kind, const QString &text)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text)
    {
    }

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }

    static KorvaloError rangeError() { return {Kind::Range, QStringLiteral("Range check error")}; }

private:
    Kind m_kind;
    QString m_text;
};
