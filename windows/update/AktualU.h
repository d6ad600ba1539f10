// AktualU, the update check window (TAktualF).
#pragma once

#include <QDialog>
#include <QString>

class QColor;
class QLabel;
class HttpClient;
namespace Wait
{
class Indicator;
}
class QPlainTextEdit;
class QPushButton;

// Update check window: compares the installed version with the one published
// on the product's page and offers the download page when that one is newer.
class TAktualF : public QDialog
{
    Q_OBJECT
public:
    // The download is waited for in `oczekiwanie` (none: nothing shown, no Esc).
    explicit TAktualF(QWidget *parent = nullptr, Wait::Indicator *oczekiwanie = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click();

    // Page read by a check; the opening command sets it.
    QString AdresURL;
    // Download page opened by the download button.
    QString AdresURLftp;
    // Template of the temporary file a check downloads into (a unique name is
    // made from it each time; the file is removed after reading).
    QString PlikTmp;
    QString NazwaProgramu;
    QString WersjaProgramu;
    QString DataProgramu;

    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLabel *StaticText10 = nullptr;
    QLabel *StaticText11 = nullptr;
    QLabel *StaticText12 = nullptr;
    QLabel *StaticText13 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ustawTloStatusu(const QColor &kolor);

    HttpClient *m_http = nullptr;
};
