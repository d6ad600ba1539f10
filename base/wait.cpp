/*
 * Blocks the caller in a nested event loop until a wait is finished or abandoned. While it runs,
 * an application-wide event filter swallows user input unless the indicator lets it through.
 * finish() and abandon() only set a flag and quit the nested loop; exec() then undoes its set-up
 * and reports which of the two happened.
 */
#include "base/wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace Wait
{

// Types not listed here, such as paint, timer and mouse move events, pass the filter untouched.
bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

Loop::Loop(Server s, Indicator *indicator, QObject *parent)
    : QObject(parent), m_server(s), m_indicator(indicator)
{
}

Loop::~Loop()
{
    if (m_loop)
        m_loop->quit();
}

void Loop::finish()
{
    // The flag outlives the call, so a finish() that comes before exec() makes exec() return true
    // at once.
    m_finished = true;
    if (m_loop)
        m_loop->quit();
}

void Loop::abandon()
{
    // A wait already finished stays finished, even if the user gives up before exec() has
    // returned.
    if (m_finished)
        return;
    m_abandoned = true;
    if (m_loop)
        m_loop->quit();
}

bool Loop::exec()
{
    if (m_finished)
        return true;
    QEventLoop loop;
    m_loop = &loop;
    m_running = true;
    // The filter installed last sees input first: the innermost wait's.
    QCoreApplication::instance()->installEventFilter(this);
    if (m_indicator)
        m_indicator->begun(*this);
    QTimer pokaz;
    pokaz.setSingleShot(true);
    connect(&pokaz, &QTimer::timeout, this, [this] {
        if (m_indicator)
            m_indicator->shown(*this);
    });
    pokaz.start(shownAfterMs);
    while (!m_finished && !m_abandoned) {
        loop.exec();
        // A loop ended by the program quitting ends the wait too.
        if (!m_finished && !m_abandoned)
            m_abandoned = true;
    }
    // Stopped before ended(), so shown() cannot follow it.
    pokaz.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_indicator)
        m_indicator->ended(*this);
    m_running = false;
    // The loop lives on this function's stack; clearing the pointer keeps a later finish() from
    // reaching it.
    m_loop = nullptr;
    return m_finished;
}

bool Loop::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event))
        return false;
    // Returning true stops the event here. Without an indicator that is the result for all user
    // input.
    return !(m_indicator && m_indicator->passes(*this, watched, event));
}

} // namespace Wait
