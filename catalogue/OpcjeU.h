#pragma once

#include <QDialog>

// Options window: connection profiles and custom settings.
class TOpcjeF : public QDialog
{
    Q_OBJECT
public:
    explicit TOpcjeF(QWidget *parent = nullptr);
};
