// SplashU, the splash window (TSplashForm).
#include "windows/start/SplashU.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// Lays one label over the whole fixed-size window, loads its picture from the program's resources
// and centres the window on the primary screen if there is one; showing it is left to the caller.
TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(688, 422);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 688, 422);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}
