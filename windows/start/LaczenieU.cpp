// LaczenieU, the small window of the start-up connection (TLaczenieF).
#include "windows/start/LaczenieU.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Lays out a single label in a fixed-size, centred top-level window and leaves it hidden; a
// one-shot timer shows it later.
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
    // The window is the timer's context object, so destroying it before the 250 ms are up cancels
    // the call. The delay needs a running event loop to end.
    QTimer::singleShot(opoznienieMs, this, [this] {
        show();
        raise();
        activateWindow();
        setFocus();
    });
}
