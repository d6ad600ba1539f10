#pragma once

// Acts on a modal window as soon as it is the active one, from a timer set
// before the command that opens it; a window that stays open past the
// deadline is rejected so a failing test cannot hang.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

inline QTimer *gdyModalne(QObject *owner, QDialog *okno, std::function<void()> akcja)
{
    auto *t = new QTimer(owner);
    t->setInterval(5);
    auto deadline = std::make_shared<QDeadlineTimer>(20000);
    QObject::connect(t, &QTimer::timeout, owner, [t, okno, akcja, deadline] {
        if (QApplication::activeModalWidget() == okno && okno->isVisible()) {
            t->stop();
            t->deleteLater();
            akcja();
        } else if (deadline->hasExpired()) {
            t->stop();
            t->deleteLater();
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                w->reject();
            qWarning("a modal window was left open");
        }
    });
    t->start();
    return t;
}
