/*
 * Tells the user that the program is waiting for a server and offers ways to break the wait off. A
 * wait enters m_running when it begins and m_shown once it has lasted long enough to be displayed;
 * ended undoes both. The buttons act on the last entry of m_running. Each entry of m_shown stands
 * for one override cursor on Qt's stack, so the two must grow and shrink together. Without attach
 * the cursor and Esc still work, since the widgets are checked for null before use.
 */
#include "windows/common/waitindicator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

WaitIndicator::WaitIndicator(QObject *parent) : QObject(parent) {}

WaitIndicator::~WaitIndicator()
{
    // A wait still shown keeps no busy cursor behind.
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        QGuiApplication::restoreOverrideCursor();
}

QString WaitIndicator::statusText(Wait::Server s)
{
    switch (s) {
    case Wait::Server::Pictures:
        return QStringLiteral("Czekam na serwer zdjęć...");
    case Wait::Server::Updates:
        return QStringLiteral("Czekam na serwer aktualizacji... (Esc przerywa)");
    case Wait::Server::PublishedCatalogue:
        return QStringLiteral("Czekam na serwer WWW katalogu... (Esc przerywa)");
    case Wait::Server::Catalogue:
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enumeration.
        break;
    }
    return QStringLiteral("Czekam na serwer katalogu... (Esc przerywa)");
}

void WaitIndicator::attach(QStatusBar *bar)
{
    m_text = new QLabel(bar);
    m_text->setObjectName(QStringLiteral("WaitText"));
    m_text->hide();
    m_button = new QPushButton(QStringLiteral("Przerwij"), bar);
    m_button->setObjectName(QStringLiteral("WaitAbandon"));
    m_button->setAccessibleName(QStringLiteral("Przerwij"));
    // Without focus the button can be clicked while the keyboard focus stays where the user left
    // it.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
    m_disk = new QPushButton(QStringLiteral("Pracuj z dysku"), bar);
    m_disk->setObjectName(QStringLiteral("WaitDisk"));
    m_disk->setAccessibleName(QStringLiteral("Pracuj z dysku"));
    m_disk->setFocusPolicy(Qt::NoFocus);
    m_disk->hide();
    bar->addPermanentWidget(m_text);
    bar->addPermanentWidget(m_disk);
    bar->addPermanentWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_running.isEmpty())
            m_running.last()->abandon();
    });
    connect(m_disk, &QPushButton::clicked, this, [this] {
        if (m_running.isEmpty())
            return;
        // The switch to the disk comes first, so it is already made when the abandoned wait
        // returns to its caller.
        if (pracujZDysku)
            pracujZDysku();
        m_running.last()->abandon();
    });
}

void WaitIndicator::begun(Wait::Loop &loop)
{
    m_running.append(&loop);
}

void WaitIndicator::shown(Wait::Loop &loop)
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_shown.append(&loop);
    if (m_text) {
        m_text->setText(statusText(loop.server()));
        m_text->show();
    }
    if (m_button)
        m_button->show();
    // Offered only for the catalogue server, and only when the callback is set and says that a
    // disk copy can be used.
    if (m_disk && loop.server() == Wait::Server::Catalogue && dyskDostepny && dyskDostepny())
        m_disk->show();
}

void WaitIndicator::ended(Wait::Loop &loop)
{
    m_running.removeAll(&loop);
    // A wait that ended before it was displayed set no cursor, so restoring one here would take
    // away somebody else's.
    if (!m_shown.removeOne(&loop))
        return;
    QGuiApplication::restoreOverrideCursor();
    if (m_text)
        m_text->hide();
    if (m_button)
        m_button->hide();
    if (m_disk)
        m_disk->hide();
}

bool WaitIndicator::passes(Wait::Loop &loop, QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        loop.abandon();
        return false;
    }
    // The controls that stay usable while waiting.
    const auto wolny = [watched](const QPushButton *b) {
        return b && !b->isHidden() && watched == b;
    };
    // Only a press and a release on a button that is on display pass; other events, and Esc above,
    // give false.
    return (wolny(m_button) || wolny(m_disk)) &&
           (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease);
}
