// LaczenieU, the small window of the start-up connection (TLaczenieF).
#include "windows/start/LaczenieU.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Puts up a waiting window only if no dialog claims the screen first. The constructor builds it
// hidden, filters events for the whole application and starts a one-shot timer. A dialog or modal
// window shown at any moment sets m_ustapilo, which hides this window and turns a timer still
// pending into a no-op.
TLaczenieF::TLaczenieF(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LaczenieF"));
    setWindowTitle(QStringLiteral("Korvalo"));
    setFocusPolicy(Qt::StrongFocus);
    Label1 = new QLabel(QStringLiteral("Łączę z serwerem katalogu... (Esc przerywa)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label1);
    setFixedSize(sizeHint());
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
    // Every window shown while it lives passes here: a box may come before
    // this one has shown itself, too.
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(opoznienieMs, this, [this] {
        if (m_ustapilo)
            return;
        show();
        raise();
        activateWindow();
        setFocus();
    });
}

bool TLaczenieF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto *w = static_cast<QWidget *>(watched);
        // Child widgets get Show events too, so only top-level windows count, and among those only
        // modal ones or dialogs; a plain window leaves this one up.
        if (w->isWindow() && (w->isModal() || qobject_cast<const QDialog *>(w))) {
            m_ustapilo = true;
            hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}
