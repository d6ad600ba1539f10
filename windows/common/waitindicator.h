#pragma once

#include "base/wait.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;

// The program's form of a wait: after 500 ms the busy cursor and, in the
// status bar it is given, the status text and "Przerwij"; Esc or "Przerwij"
// abandon the innermost wait. One serves the connection and the HTTP client.
class WaitIndicator : public QObject, public Wait::Indicator
{
    Q_OBJECT
public:
    explicit WaitIndicator(QObject *parent = nullptr);
    ~WaitIndicator() override;

    // The status text shown after 500 ms of waiting on that server.
    static QString statusText(Wait::Server s);

    // The main window's status bar: the waiting text and "Przerwij" go there.
    void attach(QStatusBar *bar);

    void begun(Wait::Loop &loop) override;
    void shown(Wait::Loop &loop) override;
    void ended(Wait::Loop &loop) override;
    bool passes(Wait::Loop &loop, QObject *watched, QEvent *event) override;

    // Some wait is under way.
    bool czeka() const { return !m_running.isEmpty(); }

    std::function<bool()> dyskDostepny;
    std::function<void()> pracujZDysku;

private:
    // The waits under way, innermost last, and those shown.
    QList<Wait::Loop *> m_running;
    QList<Wait::Loop *> m_shown;
    QPointer<QLabel> m_text;
    QPointer<QPushButton> m_button;
    QPointer<QPushButton> m_disk;
};
