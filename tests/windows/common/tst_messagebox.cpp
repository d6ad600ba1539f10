/*
 * Opens a real message box over a small window in the screen's corner and checks where it lands.
 * MessageBoxes::warning blocks until the box is closed, so a timer started beforehand finds the
 * box, notes its frame and caption, and presses OK. The positions are compared after the call
 * returns.
 */
#include <QtTest>

#include "windows/common/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

// Real boxes, no recorder: where each placement puts the box on the screen.
class TstMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TstMessageBox::placement_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<bool>("onScreenCentre"); // else over the active window
    QTest::newRow("centred on the screen") << int(MessageBoxes::Placement::ScreenCentre) << true;
    QTest::newRow("default: over the active window")
        << int(MessageBoxes::Placement::Default) << false;
}

void TstMessageBox::placement()
{
    QFETCH(int, placement);
    QFETCH(bool, onScreenCentre);
    // A window well away from the screen's centre.
    QWidget okno;
    okno.setGeometry(20, 30, 240, 120);
    okno.show();
    okno.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&okno));

    QRect box;
    QString caption;
    QTimer timer;
    timer.setInterval(5);
    // The box does not exist yet when the timer starts, so each 5 ms tick looks for a visible
    // modal QMessageBox and gives up until there is one. The frame is read before the click, as
    // the box is gone afterwards.
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!mb || !mb->isVisible())
            return;
        timer.stop();
        box = mb->frameGeometry();
        caption = mb->windowTitle();
        mb->button(QMessageBox::Ok)->click();
    });
    timer.start();
    MessageBoxes::warning(QStringLiteral("Brak danych do kopiowania"),
                          MessageBoxes::Placement(placement));
    QCOMPARE(caption, QStringLiteral("Warning"));

    const QPoint expected =
        onScreenCentre ? okno.screen()->geometry().center() : okno.frameGeometry().center();
    // Integer halving of two rectangles and of the free space can shift a centre by a pixel each
    // way, hence the tolerance of 2.
    QVERIFY2((box.center() - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre %1,%2, expected %3,%4")
                            .arg(box.center().x())
                            .arg(box.center().y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

QTEST_MAIN(TstMessageBox)
#include "tst_messagebox.moc"
