#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

// The program's own message, question and input window.
class TAlarmF : public QDialog
{
    Q_OBJECT
public:
    explicit TAlarmF(QWidget *parent = nullptr);

    bool NieMaError = true;

    // Error box with an 8-bit (code page) text.
    void alarm(const QByteArray &napis);
    // Warning box.
    void komunikat(const QString &napis);
};
