// OpcjeU, the Options window (TOpcjeF): the connection profiles.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// Options window: the profile list and the fields of settings of one's own.
// OK stores the picked profile in the current connection settings
// (catalogue/profiles.h); the main window applies them after it closes.
class TOpcjeF : public QDialog
{
    Q_OBJECT
public:
    explicit TOpcjeF(QWidget *parent = nullptr);

    void FormCreate();
    void FormResize();
    void ComboBox4Change();
    void BitBtn1Click();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
