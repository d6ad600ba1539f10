// zmianyU, the text viewer for the change log and the licence (TZmianyF).
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;
class QWidget;

// Text file viewer for the change log and the licence: shows one document,
// rich text with its formatting, anything else as plain text.
class TZmianyF : public QDialog
{
    Q_OBJECT
public:
    explicit TZmianyF(QWidget *parent = nullptr);

    void FormCreate();
    void FormActivate();
    void FormResize();
    void BitBtn1Click();

    // Name of the document to show; the opening commands set it.
    QString NazwaPliku;

    QTextEdit *RichEdit1 = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
