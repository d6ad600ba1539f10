/*
 * Holds the caller inside a nested event loop until the awaited work ends or the wait is given up.
 * exec() puts the Loop on a shared list, installs it as an application-wide event filter and
 * blocks there. finish() and abandon() only set a flag and quit the nested loop; exec() then
 * undoes its setup and reports the outcome. All waits share the widgets made by setStatusBar(),
 * and without that call a wait still works but shows only the cursor.
 */
#include "common/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace Wait
{
namespace
{
struct Pasek {
    QPointer<QStatusBar> bar;
    // The status bar owns this label and the button; the pointers turn null when it deletes them,
    // so exec() tests both before use.
    QPointer<QLabel> text;
    QPointer<QPushButton> button;
};

Pasek &pasek()
{
    static Pasek p;
    return p;
}

// The loop now waiting; "Przerwij" abandons it.
QList<Loop *> &aktywne()
{
    static QList<Loop *> l;
    return l;
}

bool wejscieUzytkownika(QEvent::Type t)
{
    switch (t) {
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
} // namespace

QString statusText(Server s)
{
    switch (s) {
    case Server::Pictures:
        return QStringLiteral("Czekam na serwer zdjęć...");
    case Server::Updates:
        return QStringLiteral("Czekam na serwer aktualizacji... (Esc przerywa)");
    case Server::Catalogue:
        break;
    }
    return QStringLiteral("Czekam na serwer katalogu... (Esc przerywa)");
}

void setStatusBar(QStatusBar *bar)
{
    Pasek &p = pasek();
    p.bar = bar;
    p.text = new QLabel(bar);
    p.text->setObjectName(QStringLiteral("WaitText"));
    p.text->hide();
    p.button = new QPushButton(QStringLiteral("Przerwij"), bar);
    p.button->setObjectName(QStringLiteral("WaitAbandon"));
    p.button->setAccessibleName(QStringLiteral("Przerwij"));
    p.button->setFocusPolicy(Qt::NoFocus);
    p.button->hide();
    bar->addPermanentWidget(p.text);
    bar->addPermanentWidget(p.button);
    QObject::connect(p.button, &QPushButton::clicked, bar, [] {
        if (!aktywne().isEmpty())
            aktywne().last()->abandon();
    });
}

Loop::Loop(Server s, QObject *parent) : QObject(parent), m_server(s) {}

Loop::~Loop()
{
    if (m_loop)
        m_loop->quit();
}

void Loop::finish()
{
    // The flag is kept even when no loop runs yet: a finish() that comes before exec() makes
    // exec() return true at once instead of waiting for a signal already gone.
    m_finished = true;
    if (m_loop)
        m_loop->quit();
}

void Loop::abandon()
{
    // A finish() that came first wins. One that comes after abandon() but before exec() returns
    // also makes the result true.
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
    aktywne().append(this);
    qApp->installEventFilter(this);
    QTimer pokaz;
    pokaz.setSingleShot(true);
    connect(&pokaz, &QTimer::timeout, this, [this] {
        Pasek &p = pasek();
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_shown = true;
        if (p.text) {
            p.text->setText(statusText(m_server));
            p.text->show();
        }
        if (p.button)
            p.button->show();
    });
    // A wait that ends sooner stops the timer before it fires, so neither cursor nor text flickers
    // up.
    pokaz.start(500);
    while (!m_finished && !m_abandoned) {
        loop.exec();
        // A loop ended by the program quitting ends the wait too.
        if (!m_finished && !m_abandoned)
            m_abandoned = true;
    }
    pokaz.stop();
    qApp->removeEventFilter(this);
    aktywne().removeAll(this);
    // Override cursors stack, so one is taken off only when the timer really pushed one.
    if (m_shown) {
        QGuiApplication::restoreOverrideCursor();
        Pasek &p = pasek();
        if (p.text)
            p.text->hide();
        if (p.button)
            p.button->hide();
        m_shown = false;
    }
    m_running = false;
    m_loop = nullptr;
    return m_finished;
}

bool Loop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (!wejscieUzytkownika(t))
        return false;
    // Qt calls the application filter installed last first, and returning true stops the event
    // there, so one Esc press abandons the innermost wait and leaves outer ones waiting.
    if (t == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        abandon();
        return true;
    }
    // The one control that stays usable while waiting.
    QPushButton *b = pasek().button;
    if (b && !b->isHidden() && watched == b &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease))
        return false;
    return true;
}

} // namespace Wait
