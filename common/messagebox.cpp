/*
 * Builds a box's caption from its kind, then either hands the finished description to the
 * installed hook or blocks in a modal QMessageBox until the user closes it.
 */
#include "common/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace MessageBoxes
{
namespace
{
Hook &hook()
{
    // Built on first use, so setHook works even when called during another file's static
    // initialisation.
    static Hook h;
    return h;
}
} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

QString captionFor(Kind kind)
{
    switch (kind) {
    case Kind::Information:
        return QStringLiteral("Information");
    case Kind::Warning:
        return QStringLiteral("Warning");
    case Kind::Error:
        return QStringLiteral("Error");
    case Kind::Plain:
    case Kind::Failure:
        break;
    }
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Korvalo") : title;
}

void show(Kind kind, const QString &text)
{
    const Shown box{kind, captionFor(kind), text};
    // An empty hook, the initial state, tests false, so passing an empty one to setHook brings the
    // real boxes back.
    if (hook()) {
        hook()(box);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case Kind::Plain:
        break;
    case Kind::Information:
        icon = QMessageBox::Information;
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Kind::Error:
    case Kind::Failure:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox mb(icon, box.caption, text, QMessageBox::Ok, QApplication::activeWindow());
    mb.exec();
}

} // namespace MessageBoxes
