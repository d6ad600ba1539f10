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

    // What failed, in the program's words (may be empty), and why, in the
    // words of the server or the system; text() joins them as they came.
    static KorvaloError zPowodem(Kind kind, const QString &coNieUdalo, const QString &powod)
    {
        KorvaloError e(kind, coNieUdalo.isEmpty() || powod.isEmpty() ? coNieUdalo + powod
                                                                     : coNieUdalo + u'\n' + powod);
        e.m_coNieUdalo = coNieUdalo;
        e.m_powod = powod;
        e.m_maPowod = true;
        return e;
    }

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    bool maPowod() const { return m_maPowod; }
    QString coNieUdalo() const { return m_coNieUdalo; }
    QString powod() const { return m_powod; }

    static KorvaloError rangeError() { return {Kind::Range, QStringLiteral("Range check error")}; }

private:
    Kind m_kind;
    QString m_text;
    QString m_coNieUdalo, m_powod;
    bool m_maPowod = false;
};
