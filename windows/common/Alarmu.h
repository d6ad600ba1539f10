// Alarmu, the program's own message, question and input window (TAlarmF).
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

// Which button closed the message window.
enum class TcN1 { tn_nic, tn_nie, tn_tak };

// The program's own message, question and input window. One instance lives
// from start-up to exit; every operation shows it modally and returns when it
// closes. Captions carry over from one operation to the next.
class TAlarmF : public QDialog
{
    Q_OBJECT
public:
    explicit TAlarmF(QWidget *parent = nullptr);

    void BitBtn1Click();
    // One gauge step; public so that a caller can drive the countdown.
    void Timer1Timer();
    void BitBtn2Click();
    void FormActivate();
    void FormCreate();

    // Error box with an 8-bit (code page) text.
    void alarm(const QByteArray &napis);
    void Klepsydra(const QString &napis);
    // Warning box.
    void komunikat(const QString &napis);
    // Message with a gauge; closes by itself once the gauge has run. A step
    // outside 0..255 is refused with a range error before the window shows.
    void informacja(const QString &napis, int Tinterwal);
    void KursorOff();
    // Question: true when answered with the first button.
    bool TAKczyNIE(const QString &napis);
    // Input box for JakiNapis: true when closed with the first button.
    bool PodajNapis(const QString &napis);

    quint8 interwal = 0;
    TcN1 TcN = TcN1::tn_nic;
    bool NieMaError = true;
    QString JakiNapis;

    QTextEdit *Memo1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void UkryjKontrolki();
    void ustawTekst(const QString &napis);
    void ulozWGorze();

    // Activation already ran for this showing from showEvent.
    bool m_aktywowanyPrzyPokazaniu = false;
};
