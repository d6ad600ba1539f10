#pragma once

#include <QDialog>

// Password window that guards the Options window.
class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);
};
