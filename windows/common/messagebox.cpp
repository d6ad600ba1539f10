/*
 * Shows message and question boxes, or hands their content to a hook instead. show and ask first
 * build the same record of kind, caption, text and placement; when a hook is set it receives the
 * record, no window opens, and ask returns the answer stored beforehand. Otherwise a box opens
 * over the active window and the call blocks until it is closed. The hook, the stored answer and
 * the title are shared by the whole process.
 */
#include "windows/common/messagebox.h"

#include "windows/common/placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace MessageBoxes
{
namespace
{
// Kept inside a function so that it is constructed on first use, whatever the order in which other
// globals start.
Hook &hook()
{
    static Hook h;
    return h;
}

// A box that can be centred on the screen while it keeps its parent, so it
// stays modal over the program's windows and out of the taskbar.
class Okno : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    Placement placement = Placement::Default;

protected:
    void showEvent(QShowEvent *event) override
    {
        // Sizes the box and places it over its parent.
        QMessageBox::showEvent(event);
        // A box brought back by the window system keeps the place it had.
        if (event->spontaneous())
            return;
        if (placement != Placement::ScreenCentre) {
            naEkranie(this, parentWidget() ? parentWidget()->window() : nullptr);
            return;
        }
        const QWidget *okno = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen *ekran = okno ? okno->screen() : screen();
        if (!ekran)
            return;
        // The box's own frame is unknown before it is shown: the parent's stands in.
        int bok = 0, gora = 0;
        // geometry leaves the frame out while x and y include it, so the differences are the side
        // border and the height of the title bar.
        if (okno) {
            bok = okno->geometry().x() - okno->x();
            gora = okno->geometry().y() - okno->y();
        }
        // The bottom border is taken to be as wide as a side one. A 400 x 150 box with a border of
        // 8 and a title of 30 counts as 416 x 188, and on a 1920 x 1080 screen at 0,0 it goes to
        // 752,446.
        const QSize zewnatrz = size() + QSize(2 * bok, gora + bok);
        const QRect obszar = ekran->geometry();
        move(obszar.x() + (obszar.width() - zewnatrz.width()) / 2,
             obszar.y() + (obszar.height() - zewnatrz.height()) / 2);
    }
};
} // namespace

bool &odpowiedz()
{
    static bool tak = true;
    return tak;
}

// Resets the stored answer to yes, so one set for an earlier hook does not carry over; setAnswer
// therefore has to follow this call. An empty hook brings the real windows back.
void setHook(Hook h)
{
    hook() = std::move(h);
    odpowiedz() = true;
}

void setAnswer(bool yes)
{
    odpowiedz() = yes;
}

bool ask(const QString &text)
{
    const Shown box{Kind::Question, captionFor(Kind::Question), text, Placement::Default};
    if (hook()) {
        hook()(box);
        return odpowiedz();
    }
    Okno mb(QMessageBox::Question, box.caption, text, QMessageBox::Yes | QMessageBox::No,
            QApplication::activeWindow());
    // Enter alone answers No, and every result other than Yes returns false.
    mb.setDefaultButton(QMessageBox::No);
    return mb.exec() == QMessageBox::Yes;
}

namespace
{
QString &tytul()
{
    static QString t;
    return t;
}
} // namespace

void setApplicationTitle(const QString &title)
{
    tytul() = title;
}

QString applicationTitle()
{
    return tytul().isEmpty() ? QStringLiteral("Korvalo") : tytul();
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
    // These kinds take the program's title. They are listed instead of using default, so a
    // compiler can warn when a new kind is added without a caption.
    case Kind::Plain:
    case Kind::Failure:
    case Kind::Question:
        break;
    }
    return applicationTitle();
}

void showReported(const QString &text)
{
    error(text, Placement::ScreenCentre);
}

void show(Kind kind, const QString &text, Placement placement)
{
    const Shown box{kind, captionFor(kind), text, placement};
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
    // Failure shares the error icon but, through captionFor, carries the program's title rather
    // than "Error".
    case Kind::Failure:
        icon = QMessageBox::Critical;
        break;
    case Kind::Question:
        icon = QMessageBox::Question;
        break;
    }
    Okno mb(icon, box.caption, text, QMessageBox::Ok, QApplication::activeWindow());
    mb.placement = placement;
    mb.exec();
}

} // namespace MessageBoxes
