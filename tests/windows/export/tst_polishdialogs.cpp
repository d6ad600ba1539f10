#include <QtTest>

#include "base/tlumaczeniaqt.h"
#include "logic/export/zapis.h"
#include "windows/export/dialogi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>

namespace
{
// The texts of every button in the modal dialog now shown; the dialog is then cancelled.
QStringList buttonsOfTheDialogShown(const std::function<void()> &open)
{
    QStringList texts;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d || seen)
            return;
        seen = true;
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && !b->text().isEmpty())
                texts << b->text();
        }
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->reject();
    });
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
    void printDialogIsPolish();
};

void TstPolishDialogs::initTestCase()
{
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

void TstPolishDialogs::printDialogIsPolish()
{
    const QStringList buttons = buttonsOfTheDialogShown([] {
        QPrinter printer;
        DialogiZapisu::zapytajODruk(printer, nullptr);
    });
    QVERIFY2(buttons.contains(QStringLiteral("Wy&drukuj")), qPrintable(buttons.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("Anuluj")), qPrintable(buttons.join(u'|')));
    QVERIFY(!buttons.contains(QStringLiteral("&Print")));
}

QTEST_MAIN(TstPolishDialogs)
#include "tst_polishdialogs.moc"
