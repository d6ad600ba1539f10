/*
 * Checks the texts built by the Postep functions: time left, byte sizes and picture counts in
 * Polish. The functions are called with plain numbers and keep nothing between calls here, so a
 * data row can be read alone. The wording is compared exactly, including the decimal comma and the
 * plural forms.
 */
#include <QtTest>

#include "logic/snapshot/postep.h"

// The progress window's texts: the time left from the pace so far, and sizes.
class TstPostep : public QObject
{
    Q_OBJECT
private slots:
    void timeLeft_data();
    void timeLeft();
    void sizes_data();
    void sizes();
    void pictureCounts_data();
    void pictureCounts();
};

// The time left is the time so far, times what remains, divided by what is done, then rounded up.
void TstPostep::timeLeft_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("all");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    // Without a total there is nothing to work out, and the text is empty instead of a waiting
    // message.
    QTest::newRow("whole not known") << qint64(10) << qint64(0) << qint64(5000) << QString();
    // Half is done, but 1.5 seconds is too short a time to judge the pace by.
    QTest::newRow("too early to tell")
        << qint64(500) << qint64(1000) << qint64(1500) << "Obliczam pozostały czas...";
    QTest::newRow("nothing done yet")
        << qint64(0) << qint64(1000) << qint64(9000) << "Obliczam pozostały czas...";
    // 100 units took 21 s and 100 remain, so 21 s is rounded up to 25.
    QTest::newRow("seconds, rounded up to 5")
        << qint64(100) << qint64(200) << qint64(21000) << "Pozostało około 25 s";
    QTest::newRow("almost done is never 0 s")
        << qint64(999) << qint64(1000) << qint64(10000) << "Pozostało około 5 s";
    // One part took 61 s and three remain: 183 s is just over 3 minutes, which rounds up to 4.
    QTest::newRow("minutes, rounded up")
        << qint64(1) << qint64(4) << qint64(61000) << "Pozostało około 4 min";
    // 99 parts at 60 s each are 99 minutes.
    QTest::newRow("hours") << qint64(1) << qint64(100) << qint64(60000)
                           << "Pozostało około 1 h 39 min";
    // The remainder would be negative here; the text stops at the lowest step, 5 s.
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
    // Units go by 1024: 12800 / 1024 = 12.5.
    QTest::newRow("kilobytes") << qint64(12800) << "12,5 kB";
    QTest::newRow("megabytes") << qint64(3565158) << "3,4 MB";
    QTest::newRow("gigabytes") << qint64(1342177280) << "1,25 GB";
}

void TstPostep::sizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // The locale is passed in, so the comma does not depend on the machine's settings.
    QCOMPARE(Postep::rozmiar(bytes, QLocale(QLocale::Polish)), text);
    // The sizes in the data are even, so half is exact and gives 500 of 1000.
    QCOMPARE(Postep::promile(bytes / 2, bytes), 500);
}

// The texts are already built here, while the rows are added; pictureCounts() only compares them.
void TstPostep::pictureCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    using P = QString;
    QTest::newRow("one") << Postep::zdjecia(1) << P("1 zdjęcie");
    QTest::newRow("two to four") << Postep::zdjecia(4) << P("4 zdjęcia");
    QTest::newRow("five and up") << Postep::zdjecia(5) << P("5 zdjęć");
    QTest::newRow("none") << Postep::zdjecia(0) << P("0 zdjęć");
    // 12 ends in 2 but takes the form for five and up, as 113 does below; 22 goes back to the form
    // for two to four.
    QTest::newRow("the teens") << Postep::zdjecia(12) << P("12 zdjęć");
    QTest::newRow("twenty-two") << Postep::zdjecia(22) << P("22 zdjęcia");
    QTest::newRow("one hundred and thirteen") << Postep::zdjecia(113) << P("113 zdjęć");
    QTest::newRow("twenty-one") << Postep::zdjecia(21) << P("21 zdjęć");
    // The last argument counts pictures of unknown size, and at 0 the bracket is left out.
    QTest::newRow("cost, every size known")
        << Postep::kosztZdjec(12, P("3,4 MB"), 0)
        << P("Zdjęć w katalogu: 12, do pobrania razem około 3,4 MB.");
    QTest::newRow("cost, four sizes not given")
        << Postep::kosztZdjec(12, P("3,4 MB"), 4)
        << P("Zdjęć w katalogu: 12, do pobrania razem około 3,4 MB (4 zdjęcia bez podanego "
             "rozmiaru).");
    QTest::newRow("cost, one size not given")
        << Postep::kosztZdjec(12, P("3,4 MB"), 1)
        << P("Zdjęć w katalogu: 12, do pobrania razem około 3,4 MB (1 zdjęcie bez podanego "
             "rozmiaru).");
    QTest::newRow("fetched, all") << Postep::wynikZdjec(12, 0, 12)
                                  << P("Zdjęcia zapisane na dysku: 12 z 12");
    QTest::newRow("fetched, two failed")
        << Postep::wynikZdjec(10, 2, 12)
        << P("Zdjęcia zapisane na dysku: 10 z 12, nie udało się pobrać: 2");
    // 3 saved and 1 failed make 4 of 12, and the missing rest is what adds "przerwano". Above, 10
    // and 2 account for all 12.
    QTest::newRow("fetched, stopped") << Postep::wynikZdjec(3, 1, 12)
                                      << P("Zdjęcia zapisane na dysku: 3 z 12, nie udało się "
                                           "pobrać: 1, przerwano");
}

void TstPostep::pictureCounts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TstPostep)
#include "tst_postep.moc"
