/*
 * Checks the pure rectangle arithmetic of obok and wEkranie against fixed screens, which is why it
 * runs without an application object.
 */
#include <QtTest>

#include "windows/common/placement.h"

// Where a window beside the main window goes.
class TstPlacement : public QObject
{
    Q_OBJECT
private slots:
    void besideTheMainWindow_data();
    void besideTheMainWindow();
    void insideTheScreen_data();
    void insideTheScreen();
};

void TstPlacement::besideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QSize s(400, 300);
    // With a 1280 x 1024 screen: 0 + 600 leaves room for 400 more, so x is 600. In the next row
    // 700 + 500 + 400 = 1600 is too far, so the window goes to 700 - 400 = 300.
    QTest::newRow("right of it") << QRect(0, 50, 600, 500) << s << QPoint(600, 50);
    QTest::newRow("no room on the right: left of it")
        << QRect(700, 50, 500, 500) << s << QPoint(300, 50);
    // Under the main window the right edges line up: 100 + 1100 - 400 = 800. The top is 50 + 500 =
    // 550, unless the window would pass the bottom; then it is 1024 - 300 = 724.
    QTest::newRow("no room either side: under it, below the card")
        << QRect(100, 50, 1100, 500) << s << QPoint(800, 550);
    QTest::newRow("no room either side nor under it: as low as the screen goes")
        << QRect(100, 50, 1100, 900) << s << QPoint(800, 724);
    QTest::newRow("no room either side, wider than the card's side: on the screen")
        << QRect(0, 50, 1280, 500) << QSize(1300, 300) << QPoint(0, 550);
    QTest::newRow("low main window: kept on the screen")
        << QRect(0, 900, 600, 100) << s << QPoint(600, 724);
}

void TstPlacement::besideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(obok(main, size, QRect(0, 0, 1280, 1024)), expected);
}

void TstPlacement::insideTheScreen_data()
{
    QTest::addColumn<QRect>("ramka");
    QTest::addColumn<QRect>("expected");
    // A 1366x768 screen with a 40 px panel at the top.
    QTest::newRow("fits: stays") << QRect(66, 103, 802, 583) << QRect(66, 103, 802, 583);
    // 570 + 800 = 1370 passes 1366 by 4, so x becomes 566. The usable area ends at 40 + 728 = 768,
    // so a 400 high window ends up at 368 at the lowest.
    QTest::newRow("past the right edge by 4 px")
        << QRect(570, 100, 800, 500) << QRect(566, 100, 800, 500);
    QTest::newRow("left of the screen after a larger one")
        << QRect(-85, 200, 900, 500) << QRect(0, 200, 900, 500);
    QTest::newRow("under the panel") << QRect(100, 10, 600, 400) << QRect(100, 40, 600, 400);
    QTest::newRow("below the bottom") << QRect(100, 600, 600, 400) << QRect(100, 368, 600, 400);
    QTest::newRow("taller than the screen: shrunk to it")
        << QRect(66, 103, 802, 900) << QRect(66, 40, 802, 728);
    QTest::newRow("larger both ways") << QRect(-20, -20, 2000, 1200) << QRect(0, 40, 1366, 728);
}

void TstPlacement::insideTheScreen()
{
    QFETCH(QRect, ramka);
    QFETCH(QRect, expected);
    QCOMPARE(wEkranie(ramka, QRect(0, 40, 1366, 728)), expected);
}

QTEST_APPLESS_MAIN(TstPlacement)
#include "tst_placement.moc"
