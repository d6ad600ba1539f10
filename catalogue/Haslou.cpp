/*
 * Gives the dialog its object name and title, without adding widgets.
 */
#include "catalogue/Haslou.h"

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Hasło"));
}
