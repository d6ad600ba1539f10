// LaczenieU, the small window of the start-up connection (TLaczenieF).
#pragma once

#include <QWidget>

class QLabel;

// Without the splash nothing else is on the screen while the start-up
// connection is waited on: this says so, and takes the keyboard so that Esc
// reaches the wait. It shows itself a moment after it is made, so a quick
// connection never flashes it. A box or dialog that comes during the wait (the
// connection's failure above all) is the user's now: the window goes for good
// rather than cover it.
class TLaczenieF : public QWidget
{
    Q_OBJECT
public:
    explicit TLaczenieF(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;

    // How long after its making the window appears.
    static constexpr int opoznienieMs = 250;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_ustapilo = false;
};
