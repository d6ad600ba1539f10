/*
 * Checks that Qt dialogs opened through DialogiZapisu show Polish texts, and that saving starts in
 * the home folder when there is no documents folder. A modal dialog blocks the call that opens it,
 * so a polling timer started beforehand finds the window from inside the dialog's own event loop,
 * reads it and rejects it, which lets the opening call return. The translations are loaded once,
 * before the tests, and what the timer collected is compared after the dialog has closed.
 */
#include <QtTest>

#include "base/tlumaczeniaqt.h"
#include "logic/export/zapis.h"
#include "windows/export/dialogi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>

namespace
{
// The texts of every button in the modal dialog now shown; the dialog is then cancelled.
QStringList buttonsOfTheDialogShown(const std::function<void()> &open,
                                    const std::function<void(QWidget *)> &look = {})
{
    QStringList texts;
    // Later ticks can still find the same dialog while it closes; without this flag its texts
    // would be added twice.
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d || seen)
            return;
        seen = true;
        if (look)
            look(d);
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && !b->text().isEmpty())
                texts << b->text();
        }
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->reject();
    });
    // Has to run before open(), which returns after the dialog closes. If no modal window appears,
    // the list stays empty and the caller's checks fail.
    poll.start();
    open();
    return texts;
}
} // namespace

// Qt's own dialogs speak Polish, whatever the system's language.
class TstPolishDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveDialogIsPolish();
    void printShowsAPolishPreviewOfThePages();
    void saveStartsInTheHomeFolderWithoutDocuments();
};

void TstPolishDialogs::initTestCase()
{
    // With the C locale as default, the Polish texts must come from the translations loaded next,
    // not from the locale.
    QLocale::setDefault(QLocale::c());
    QVERIFY(wczytajTlumaczeniaQt());
}

void TstPolishDialogs::saveDialogIsPolish()
{
    const QStringList buttons = buttonsOfTheDialogShown([] {
        DialogiZapisu::zapytajOPlik(nullptr, QStringLiteral("Zapisz kartę jako PDF"),
                                    QStringLiteral("karta.pdf"), QStringLiteral("PDF (*.pdf)"));
    });
    QVERIFY2(buttons.contains(QStringLiteral("&Zachowaj")), qPrintable(buttons.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("Anuluj")), qPrintable(buttons.join(u'|')));
    QVERIFY(!buttons.contains(QStringLiteral("&Save")));
    QVERIFY(!buttons.contains(QStringLiteral("Cancel")));
}

void TstPolishDialogs::printShowsAPolishPreviewOfThePages()
{
    int painted = 0;
    QString title;
    bool preview = false;
    // Starts as true, so the later check for false proves that the rejected preview gave that
    // answer.
    bool printed = true;
    buttonsOfTheDialogShown(
        [&] {
            QPrinter printer;
            printed = DialogiZapisu::zapytajODruk(printer, nullptr, [&](QPrinter &p) {
                ++painted;
                QPainter painter(&p);
                painter.drawText(QPointF(100, 100), QStringLiteral("PL 300"));
            });
        },
        [&](QWidget *d) {
            preview = qobject_cast<QPrintPreviewDialog *>(d) != nullptr;
            title = d->windowTitle();
        });
    QVERIFY2(preview, qPrintable(title));
    QVERIFY(painted > 0);
    QVERIFY(!printed);
    QVERIFY2(!title.isEmpty() && title != QStringLiteral("Print Preview"), qPrintable(title));
}

void TstPolishDialogs::saveStartsInTheHomeFolderWithoutDocuments()
{
    // The suite runs in a home of its own, with no documents folder in it
    // (on Windows the system's known folder may be there anyway).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool had = QFileInfo(documents).isDir();
    if (!had) {
        // Compared as QDir, so two spellings of the same folder are equal.
        QCOMPARE(QDir(DialogiZapisu::folderPoczatkowy()), QDir::home());
        QVERIFY(QDir().mkpath(documents));
    }
    QCOMPARE(QDir(DialogiZapisu::folderPoczatkowy()), QDir(documents));
    if (!had)
        QDir(documents).removeRecursively();
}

QTEST_MAIN(TstPolishDialogs)
#include "tst_polishdialogs.moc"
