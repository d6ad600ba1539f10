/*
 * Checks the helpers that turn text into numbers and back, pick fields out of a text, report I/O
 * errors, shift characters and keep values in a range. The whole set is repeated for each C
 * library locale from initTestCase_data(): init() switches to the locale and cleanup() ends it.
 * The expected values do not change with it, so a conversion that follows the C locale's decimal
 * comma fails in some of the runs. Tests that change Qt's default locale put it back themselves.
 */
#include <QtTest>

#include "base/errors.h"
#include "base/report.h"
#include "base/xq2014.h"
#include "harness/clibrarylocale.h"
#include "harness/harness.h"

#include <clocale>
#include <limits>
#include <optional>

class TstXq2014 : public QObject
{
    Q_OBJECT
private slots:
    // Every test runs under the C library locales of TestCLocale::addRows().
    void initTestCase_data();
    void init();
    void cleanup();
    void tekstNaLiczbe_data();
    void tekstNaLiczbe();
    void poleTekstu_data();
    void poleTekstu();
    void liczbaNaTekst_data();
    void liczbaNaTekst();
    void liczbaNaTekstNeverUsesTheLocale();
    void liczbaNaTekstLokalnie_data();
    void liczbaNaTekstLokalnie();
    void calkowitaNaTekst();
    void sprawdzIO();
    void przesunZnaki_data();
    void przesunZnaki();
    void przesunZnakiRefusesLongText();
    void zakres();

private:
    // Optional because the locale's name is known only at run time and a new object is needed for
    // each test.
    std::optional<ScopedCLocale> m_cLocale;
};

// Rows added here are global: QtTest runs each test function once for each of them, with its own
// rows inside.
void TstXq2014::initTestCase_data()
{
    TestCLocale::addRows();
}

void TstXq2014::init()
{
    QFETCH_GLOBAL(QString, cLocale);
    QFETCH_GLOBAL(QString, decimalPoint);
    m_cLocale.emplace(cLocale);
    QVERIFY2(m_cLocale->error().isEmpty(), qPrintable(m_cLocale->error()));
    // Makes sure that the switch took effect; otherwise the test would run with an ordinary
    // decimal point and prove nothing.
    QCOMPARE(QString::fromUtf8(std::localeconv()->decimal_point), decimalPoint);
}

void TstXq2014::cleanup()
{
    m_cLocale.reset();
}

// The value -99 is the fallback handed to TekstNaLiczbe(), so a row expecting it means "not a
// number".
void TstXq2014::tekstNaLiczbe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("comma") << "12,5" << 12.5;
    QTest::newRow("point") << "12.5" << 12.5;
    // Blanks are dropped wherever they stand, so this reads as 1234,50; the no-break space in the
    // next row is treated alike.
    QTest::newRow("thousands with blank") << "1 234,50" << 1234.5;
    QTest::newRow("thousands with no-break space") << QString::fromUtf8("1\u00a0234,50") << 1234.5;
    QTest::newRow("exponent") << "2e3" << 2000.0;
    QTest::newRow("exponent with sign") << "1.5E-2" << 0.015;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("blanks around comma") << " 7 , 5 " << 7.5;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("negative") << "-0,25" << -0.25;
    // Comma and point both serve as the decimal sign, and one of them may appear once. Neither is
    // taken for a thousands separator.
    QTest::newRow("two points") << "1.234,5" << -99.0;
    QTest::newRow("comma and point") << "1,234.5" << -99.0;
    QTest::newRow("unit after number") << "12 zł" << -99.0;
    QTest::newRow("empty") << "" << -99.0;
    QTest::newRow("lone minus") << "-" << -99.0;
    QTest::newRow("lone point") << "." << -99.0;
    QTest::newRow("letters") << "abc" << -99.0;
    // If a tab were dropped as a blank is, this would wrongly read as 12.
    QTest::newRow("tab is not removed") << "1\t2" << -99.0;
    QTest::newRow("exponent without digits") << "1e" << -99.0;
    QTest::newRow("hex is not a number") << "0x10" << -99.0;
    QTest::newRow("infinity text") << "inf" << -99.0;
    const double inf = std::numeric_limits<double>::infinity();
    // Too large a number is still a number: it gives infinity with its sign, not the fallback, and
    // too small a one gives zero.
    QTest::newRow("overflow") << "1.5e400" << inf;
    QTest::newRow("negative overflow") << "-1,5e400" << -inf;
    // The exponent 314 has to be weighed together with the leading zeros: 0.00001e314 is 1e309,
    // past the largest double of about 1.8e308.
    QTest::newRow("overflow after leading zeros") << "0,00001e314" << inf;
    QTest::newRow("exponent beyond 32 bits") << "1e99999999999" << inf;
    QTest::newRow("underflow") << "1,5e-400" << 0.0;
    // Equals 1.2345e-325, less than half of the smallest subnormal (about 4.9e-324), so it rounds
    // to zero; the next row is the smallest that stays above it.
    QTest::newRow("underflow after leading zeros") << "0.0012345e-322" << 0.0;
    QTest::newRow("smallest subnormal") << "5e-324" << std::numeric_limits<double>::denorm_min();
}

void TstXq2014::tekstNaLiczbe()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a small relative difference, but against an expected 0.0 that leaves
    // no room at all.
    QCOMPARE(TekstNaLiczbe(text, -99.0), expected);
}

// Fields count from 0, and each character of the separators splits by itself. An empty field, like
// one that does not exist, gives the default, "<def>" here.
void TstXq2014::poleTekstu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("key") << "klucz=wartość"
                         << "=" << 0 << "klucz";
    QTest::newRow("value") << "klucz=wartość"
                           << "=" << 1 << "wartość";
    QTest::newRow("beyond last") << "klucz=wartość"
                                 << "=" << 2 << "<def>";
    // The text starts with a separator, so field 0 is empty and the version is field 1. Between
    // "]" and "[" lies another empty field, which is why the useful ones are 1, 3, 5 and 7.
    QTest::newRow("version") << "[1.12][2021-10-05][Program][uwagi]"
                             << "[]" << 1 << "1.12";
    QTest::newRow("date") << "[1.12][2021-10-05][Program][uwagi]"
                          << "[]" << 3 << "2021-10-05";
    QTest::newRow("name") << "[1.12][2021-10-05][Program][uwagi]"
                          << "[]" << 5 << "Program";
    QTest::newRow("remarks") << "[1.12][2021-10-05][Program][uwagi]"
                             << "[]" << 7 << "uwagi";
    QTest::newRow("between brackets") << "[1.12][2021-10-05][Program][uwagi]"
                                      << "[]" << 2 << "<def>";
    QTest::newRow("double separator middle") << "a==b"
                                             << "=" << 1 << "<def>";
    QTest::newRow("double separator after") << "a==b"
                                            << "=" << 2 << "b";
    QTest::newRow("empty first field") << "=x"
                                       << "=" << 0 << "<def>";
    // Without separators the whole text is field 0, and there is no field 1.
    QTest::newRow("no separators whole text") << "abc"
                                              << "" << 0 << "abc";
    QTest::newRow("no separators field 1") << "abc"
                                           << "" << 1 << "<def>";
    QTest::newRow("negative field") << "a=b"
                                    << "=" << -1 << "<def>";
    // The capital X does not split, so the fields are "aXb" and "c".
    QTest::newRow("case sensitive separators") << "aXbxc"
                                               << "x" << 1 << "c";
    QTest::newRow("blanks kept") << " a = b "
                                 << "=" << 1 << " b ";
}

void TstXq2014::poleTekstu()
{
    QFETCH(QString, text);
    QFETCH(QString, separators);
    QFETCH(int, field);
    QFETCH(QString, expected);
    QCOMPARE(PoleTekstu(text, QStringLiteral("<def>"), separators, field), expected);
}

// The width is a minimum: shorter results are filled with blanks on the left, longer ones are
// never cut. Halves are rounded away from zero, judged by the value the double really holds.
void TstXq2014::liczbaNaTekst_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    QTest::newRow("price") << 12500.0 << 2 << 2 << "12500.00";
    QTest::newRow("0.8") << 0.8 << 2 << 2 << "0.80";
    QTest::newRow("0.05") << 0.05 << 2 << 2 << "0.05";
    QTest::newRow("negative rounds away") << -3.456 << 2 << 2 << "-3.46";
    QTest::newRow("half away from zero") << 1.5 << 0 << 0 << "2";
    QTest::newRow("negative half") << -2.5 << 0 << 0 << "-3";
    QTest::newRow("2.4 whole") << 2.4 << 0 << 0 << "2";
    QTest::newRow("padded") << 7.0 << 5 << 1 << "  7.0";
    QTest::newRow("never cut") << 123456.0 << 2 << 2 << "123456.00";
    QTest::newRow("zero") << 0.0 << 2 << 2 << "0.00";
    QTest::newRow("tiny negative keeps sign") << -0.004 << 2 << 2 << "-0.00";
    // The nearest double to 2.675 lies slightly below it, so this is no half and goes down; 0.125
    // is held exactly and goes up to 0.13.
    QTest::newRow("2.675 stored below") << 2.675 << 2 << 2 << "2.67";
    QTest::newRow("1.005 stored below") << 1.005 << 2 << 2 << "1.00";
    QTest::newRow("0.125 exact half") << 0.125 << 2 << 2 << "0.13";
    QTest::newRow("carry to new digit") << 9.999 << 2 << 2 << "10.00";
    QTest::newRow("g over 840") << 210.0 / 840.0 << 2 << 2 << "0.25";
    QTest::newRow("area") << 1.2 * 2.5 << 2 << 2 << "3.00";
    QTest::newRow("area factor") << 10 * 1.3 << 2 << 2 << "13.00";
    QTest::newRow("large") << 1e15 << 2 << 2 << "1000000000000000.00";
    QTest::newRow("small") << 1e-20 << 2 << 2 << "0.00";
}

void TstXq2014::liczbaNaTekst()
{
    QFETCH(double, x);
    QFETCH(int, width);
    QFETCH(int, places);
    QFETCH(QString, expected);
    QCOMPARE(LiczbaNaTekst(x, width, places), expected);
}

void TstXq2014::liczbaNaTekstNeverUsesTheLocale()
{
    const QLocale before;
    // With the Polish default a conversion that follows Qt's locale would give "12345,68".
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(LiczbaNaTekst(12345.678, 2, 2), QStringLiteral("12345.68"));
    QLocale::setDefault(before);
}

void TstXq2014::liczbaNaTekstLokalnie_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Polish version") << "pl_PL" << 1.12 << "1,12";
    QTest::newRow("English version") << "en_US" << 1.12 << "1.12";
    QTest::newRow("no grouping") << "pl_PL" << 1234567.0 << "1234567,00";
    QTest::newRow("half away") << "en_US" << 0.125 << "0.13";
    // Eight or more digits before the decimal sign switch to the exponent form with seven
    // significant digits: 1.23456789 becomes 1.234568.
    QTest::newRow("exponent past 7 digits") << "en_US" << 123456789.0 << "1.234568E+8";
    QTest::newRow("Polish exponent") << "pl_PL" << -123456789.0 << "-1,234568E+8";
    QTest::newRow("exponent of a whole mantissa") << "pl_PL" << 1e7 << "1E+7";
    // The form is chosen after rounding: 9999999.996 becomes 10000000.00, which has eight digits.
    // In the next row 9999999.994 rounds to 9999999.99 and keeps the fixed form.
    QTest::newRow("rounds up into exponent form") << "pl_PL" << 9999999.996 << "1E+7";
    QTest::newRow("last fixed value") << "pl_PL" << 9999999.994 << "9999999,99";
}

void TstXq2014::liczbaNaTekstLokalnie()
{
    QFETCH(QString, locale);
    QFETCH(double, x);
    QFETCH(QString, expected);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString got = LiczbaNaTekstLokalnie(x);
    // Put back before the comparison, since a failing QCOMPARE returns at once and would leave the
    // locale set for later tests.
    QLocale::setDefault(before);
    QCOMPARE(got, expected);
}

void TstXq2014::calkowitaNaTekst()
{
    QCOMPARE(CalkowitaNaTekst(0), QStringLiteral("0"));
    QCOMPARE(CalkowitaNaTekst(-15), QStringLiteral("-15"));
    QCOMPARE(CalkowitaNaTekst(2147483647), QStringLiteral("2147483647"));
}

// Two pieces of shared state are at work: the last I/O code, which SprawdzIO() reads and resets,
// and the flag BezBleduIO, which it clears on a failure and returns. The flag stays false until
// the caller sets it again, so one failure marks the whole sequence of steps as failed.
void TstXq2014::sprawdzIO()
{
    // Reported as the program shows it, bound where the windows are made.
    Report::setErrorReporter(&MessageBoxes::showReported);
    BoxRecorder rec;
    // A sequence: the first failure reports and clears the flag.
    BezBleduIO = true;
    UstawKodIO(0);
    QVERIFY(SprawdzIO(QStringLiteral("krok 1")));
    UstawKodIO(2);
    QVERIFY(!SprawdzIO(QStringLiteral("Brak otwarcia pliku C:\\dane\\plik.txt")));
    QVERIFY(!BezBleduIO);
    QCOMPARE(rec.boxes.size(), 1);
    QCOMPARE(rec.boxes[0].kind, MessageBoxes::Kind::Error);
    QCOMPARE(rec.boxes[0].caption, QStringLiteral("Error"));
    QCOMPARE(rec.boxes[0].placement, MessageBoxes::Placement::ScreenCentre);
    QCOMPARE(rec.boxes[0].text,
             QStringLiteral("Błąd I/O nr. 2 Brak otwarcia pliku C:\\dane\\plik.txt"));
    // The code was read and reset: with the flag false nothing more shows.
    QVERIFY(!SprawdzIO(QStringLiteral("krok 3")));
    QCOMPARE(rec.boxes.size(), 1);
    // A later failing step still shows its own box.
    UstawKodIO(5);
    // The flag was already false, so it is the new code 5 that brings up the box, not a change of
    // the flag.
    QVERIFY(!SprawdzIO(QStringLiteral("błąd odczytu")));
    QCOMPARE(rec.boxes.size(), 2);
    QCOMPARE(rec.boxes[1].text, QStringLiteral("Błąd I/O nr. 5 błąd odczytu"));
    QCOMPARE(OdczytajKodIO(), 0);
}

// Each character's code is lowered by its position, counted from 1: in "bdf", b loses 1, d loses 2
// and f loses 3, which gives "abc".
void TstXq2014::przesunZnaki_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bdf") << "bdf"
                         << "abc";
    QTest::newRow("empty") << ""
                           << "";
    // The second character has code 1 and loses 2; the result -1 wraps round to 255.
    QTest::newRow("wraps below zero")
        << QString(QChar(u'a')) + QChar(char16_t(1)) << QString(QChar(u'`')) + QChar(char16_t(255));
    // The code of this letter is 322; less 1 it is 321, which is then limited to 255. Limiting
    // before the shift would give 254.
    QTest::newRow("above 255 limited") << QStringLiteral("ł") << QString(QChar(char16_t(255)));
    QTest::newRow("options source") << "bdfhj"
                                    << "abcde";
}

void TstXq2014::przesunZnaki()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(PrzesunZnaki(text), expected);
}

// 255 characters is the longest text accepted; one more throws.
void TstXq2014::przesunZnakiRefusesLongText()
{
    QCOMPARE(PrzesunZnaki(QString(255, u'z')).size(), 255);
    QVERIFY_THROWS_EXCEPTION(KorvaloError, PrzesunZnaki(QString(256, u'z')));
}

void TstXq2014::zakres()
{
    QCOMPARE(OgraniczDoZakresu(5, 0, 3), 3.0);
    QCOMPARE(OgraniczDoZakresu(-1, 0, 3), 0.0);
    // The limits are the wrong way round here: 2 is first cut to the maximum 1 and then raised to
    // the minimum 5.
    QCOMPARE(OgraniczDoZakresu(2, 5, 1), 5.0); // min applied last
    // Exact halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike in LiczbaNaTekst(),
    // where they go away from zero.
    QCOMPARE(ZaokraglijWZakresie(2.5, 0, 255), 2);
    QCOMPARE(ZaokraglijWZakresie(3.5, 0, 255), 4);
    QCOMPARE(ZaokraglijWZakresie(300, 0, 255), 255);
    // The value lies within the given range but does not fit a 32-bit integer, so it must throw
    // instead of returning a wrapped number.
    QVERIFY_THROWS_EXCEPTION(KorvaloError, ZaokraglijWZakresie(1e12, 0, 1e13));
}

QTEST_MAIN(TstXq2014)
#include "tst_xq2014.moc"
