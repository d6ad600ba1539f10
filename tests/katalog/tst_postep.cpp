/*
 * Checks, without opening a window, the functions that turn amounts of work, elapsed milliseconds
 * and byte counts into the Polish texts a user reads. Each row of a data function is one case, and
 * the test of the same name compares the text for it.
 */
#include <QtTest>

#include "logic/katalog/postep.h"

// The progress window's texts: the time left from the pace so far, and sizes.
class TstPostep : public QObject
{
    Q_OBJECT
private slots:
    void timeLeft_data();
    void timeLeft();
    void sizes_data();
    void sizes();
};

void TstPostep::timeLeft_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("all");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole not known") << qint64(10) << qint64(0) << qint64(5000) << QString();
    QTest::newRow("too early to tell")
        << qint64(500) << qint64(1000) << qint64(1500) << "Obliczam pozostały czas...";
    // With nothing done there is no pace to reckon from, however long it has taken.
    QTest::newRow("nothing done yet")
        << qint64(0) << qint64(1000) << qint64(9000) << "Obliczam pozostały czas...";
    // 100 of 200 in 21 s leaves another 21 s, shown as 25.
    QTest::newRow("seconds, rounded up to 5")
        << qint64(100) << qint64(200) << qint64(21000) << "Pozostało około 25 s";
    QTest::newRow("almost done is never 0 s")
        << qint64(999) << qint64(1000) << qint64(10000) << "Pozostało około 5 s";
    // One part of four took 61 s, so three more need 183 s, just over 3 minutes, shown as 4.
    QTest::newRow("minutes, rounded up")
        << qint64(1) << qint64(4) << qint64(61000) << "Pozostało około 4 min";
    QTest::newRow("hours") << qint64(1) << qint64(100) << qint64(60000)
                           << "Pozostało około 1 h 39 min";
    QTest::newRow("more done than thought (an estimate that was low)")
        << qint64(1200) << qint64(1000) << qint64(9000) << "Pozostało około 5 s";
}

void TstPostep::timeLeft()
{
    QFETCH(qint64, done);
    QFETCH(qint64, all);
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(Postep::pozostalo(done, all, ms), text);
}

void TstPostep::sizes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(850) << "850 B";
    // Units are steps of 1024: 12800 / 1024 = 12.5, with the comma of the Polish locale.
    QTest::newRow("kilobytes") << qint64(12800) << "12,5 kB";
    QTest::newRow("megabytes") << qint64(3565158) << "3,4 MB";
    QTest::newRow("gigabytes") << qint64(1342177280) << "1,25 GB";
}

void TstPostep::sizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(Postep::rozmiar(bytes, QLocale(QLocale::Polish)), text);
    // The sizes are all even, so the half is exact: 425 of 850 is 500 thousandths.
    QCOMPARE(Postep::promile(bytes / 2, bytes), 500);
}

QTEST_MAIN(TstPostep)
#include "tst_postep.moc"
