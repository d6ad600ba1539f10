// SplashU, the splash window (TSplashForm).
#pragma once

#include <QWidget>

class QLabel;

// Borderless splash, 688 x 422, its picture stretched edge to edge.
class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
};
