// Haslou, the password window in front of Options (TPasswordDlg).
#include "windows/options/Haslou.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TPasswordDlg::TPasswordDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Hasło"));
    // The controls below have absolute positions and no layout, so the window keeps one size.
    setFixedSize(205, 81);

    Label1 = new QLabel(QStringLiteral("Podaj hasło:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(7, 8);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setGeometry(7, 23, 191, 21);
    Password->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(Password);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(57, 51, 67, 24);
    // Enter in the password field presses this button.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(132, 51, 66, 24);
    // Accepting compares nothing: it just ends the dialog, and the typed text stays in Password
    // for the caller to read.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without any screen the window stays where it is.
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The frame's geometry includes the title bar, and move() places the frame's corner too,
        // so the whole window is centred, not just its contents.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    // Done at each showing, so typing can start at once even when the same window is opened again.
    Password->setFocus(Qt::OtherFocusReason);
}
