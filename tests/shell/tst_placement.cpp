/*
 * Checks the top-left corner obok() gives a window placed beside the main one on a 1280 by 1024
 * screen.
 */
#include <QtTest>

#include "common/placement.h"

// Where a window beside the main window goes.
class TstPlacement : public QObject
{
    Q_OBJECT
private slots:
    void besideTheMainWindow_data();
    void besideTheMainWindow();
};

void TstPlacement::besideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QSize s(400, 300);
    QTest::newRow("right of it") << QRect(0, 50, 600, 500) << s << QPoint(600, 50);
    QTest::newRow("no room on the right: left of it")
        << QRect(700, 50, 500, 500) << s << QPoint(300, 50);
    // Right would end at 1200 + 400 = 1600 and left start at 100 - 400 = -300, so x is 1280 - 400
    // = 880.
    QTest::newRow("no room either side: against the right edge")
        << QRect(100, 50, 1100, 500) << s << QPoint(880, 50);
    // 900 + 300 passes 1024, so y becomes 1024 - 300 = 724.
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

QTEST_APPLESS_MAIN(TstPlacement)
#include "tst_placement.moc"
