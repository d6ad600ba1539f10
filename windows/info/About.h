// About, the About window (TAboutBox).
#pragma once

#include <QDialog>
#include <QPoint>
#include <QTimer>

class QLabel;
class QPushButton;
class QFrame;

// The About box: name, version, copyright and contacts; it closes itself
// after a ten-second countdown.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void FormCreate();
    void FormActivate();
    void Timer1Timer();
    void OKButtonClick();
    void Label3Click();
    void CommentsClick();

    // Fills the name and version labels from the version record.
    void wypelnijEtykiety();
    // Position for the next showing; the very first showing centres on the screen instead.
    void ustawPozycje(const QPoint &p);

    quint16 licznik = 10;
    QTimer *Timer1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *OKButton = nullptr;
    QLabel *Label4 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_pokazany = false;
    QPoint m_pozycja;
    bool m_maPozycje = false;
};
