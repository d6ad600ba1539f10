#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so tests can record the
// boxes instead of blocking on them.
namespace MessageBoxes
{

enum class Kind {
    Plain,       // the platform's plain box: application title, no icon
    Information, // caption "Information"
    Warning,     // caption "Warning"
    Error,       // caption "Error"
    Failure      // the general error display: application title, error icon
};

struct Shown {
    Kind kind;
    QString caption;
    QString text;
};

void show(Kind kind, const QString &text);

inline void plain(const QString &text)
{
    show(Kind::Plain, text);
}
inline void information(const QString &text)
{
    show(Kind::Information, text);
}
inline void warning(const QString &text)
{
    show(Kind::Warning, text);
}
inline void error(const QString &text)
{
    show(Kind::Error, text);
}

QString captionFor(Kind kind);

// While a hook is set, boxes are handed to it and not shown.
using Hook = std::function<void(const Shown &)>;
void setHook(Hook hook);

} // namespace MessageBoxes
