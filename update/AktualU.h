#pragma once

#include <QDialog>

// Update check window.
class TAktualF : public QDialog
{
    Q_OBJECT
public:
    explicit TAktualF(QWidget *parent = nullptr);
};
