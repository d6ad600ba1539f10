// PostepU, the progress window of a long catalogue task (TPostepF).
#pragma once

#include "base/wait.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// Shows how far a long task is (saving the catalogue to disk, downloading it,
// fetching every picture): what is being done, how much of the whole, an
// estimate of the time left and "Przerwij". It is the task's form of a wait:
// while the task waits on a server the window keeps painting, its "Przerwij"
// (and Esc) abandon the wait, and every other input is held off.
class TPostepF : public QDialog, public Wait::Indicator
{
    Q_OBJECT
public:
    explicit TPostepF(QWidget *parent = nullptr);

    // A new task: the caption and its first line; nothing done yet.
    void zacznij(const QString &tytul, const QString &opis);
    // What is being done now, and how much of the whole (wszystkie <= 0: not known).
    void ustaw(const QString &opis, const QString &ile, qint64 zrobione, qint64 wszystkie);
    // True once the user asked to stop; the task ends at its next step.
    bool przerwano() const { return m_przerwano; }
    // Between two steps: says what was done and offers the next one; true when
    // the user takes it, false for "Zamknij" (or Esc, or the close box).
    bool zapytaj(const QString &tekst, const QString &dalej);

    void begun(Wait::Loop &loop) override;
    void shown(Wait::Loop &loop) override;
    void ended(Wait::Loop &loop) override;
    bool passes(Wait::Loop &loop, QObject *watched, QEvent *event) override;

    QLabel *Label1 = nullptr; // what is being done
    QLabel *Label2 = nullptr; // how much of the whole
    QLabel *Label3 = nullptr; // the time left
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr; // "Przerwij", or "Zamknij" when asking
    QPushButton *Button2 = nullptr; // the next step offered, hidden otherwise

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void przerwij();
    void dopasuj();

    QList<Wait::Loop *> m_czekania;
    class QEventLoop *m_pytanie = nullptr;
    bool m_dalej = false;
    QElapsedTimer m_zegar;
    bool m_przerwano = false;
};
