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
    Failure,     // the general error display: application title, error icon
    Question     // "Tak" and "Nie", application title
};

// Where a box appears: the platform's default (centred over the active
// window), or centred on the screen.
enum class Placement { Default, ScreenCentre };

struct Shown {
    Kind kind;
    QString caption;
    QString text;
    Placement placement = Placement::Default;
};

void show(Kind kind, const QString &text, Placement placement = Placement::Default);

inline void plain(const QString &text)
{
    show(Kind::Plain, text);
}
inline void information(const QString &text, Placement placement = Placement::Default)
{
    show(Kind::Information, text, placement);
}
inline void warning(const QString &text, Placement placement = Placement::Default)
{
    show(Kind::Warning, text, placement);
}
inline void error(const QString &text, Placement placement = Placement::Default)
{
    show(Kind::Error, text, placement);
}

// Asks with "Tak" and "Nie"; true for "Tak". "Nie" is the default button, so
// Enter alone never confirms. While a hook is set, the hook sees the question
// and the answer set by setAnswer() is taken.
bool ask(const QString &text);
void setAnswer(bool yes);

QString captionFor(Kind kind);

// The application's title, the caption of the plain boxes and of the general
// error display. Kept here rather than as Qt's application display name, which
// Qt would append to every other window's caption.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// An error report of the layers without windows (base/report.h) as an error
// box centred on the screen: the reporter the program's assembly sets.
void showReported(const QString &text);

// While a hook is set, boxes are handed to it and not shown.
using Hook = std::function<void(const Shown &)>;
void setHook(Hook hook);

} // namespace MessageBoxes
