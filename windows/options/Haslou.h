// Haslou, the password window in front of Options (TPasswordDlg).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Password window that guards the Options window. It only collects the text;
// the caller checks it.
class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
