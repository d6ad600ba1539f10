/*
 * Checks the one-line text record that rekordTransferu() builds from a machine's card and a source
 * of parameters. StaleZrodlo is that source here: it answers from plain values and keeps the names
 * it was asked for. Some tests compare the whole record, others cut it with kawalki() and look at
 * single pieces. The whole set runs again for each C library locale, which init() puts in force
 * before a test and cleanup() ends after it.
 */
#include <QtTest>

#include "base/errors.h"
#include "harness/clibrarylocale.h"
#include "logic/transfer/transferrecord.h"

#include <clocale>
#include <optional>

using Parametry = QHash<QString, double>;
// The test tables store their columns through Qt's meta-type system, so the card has to be
// declared to it, at global scope and ahead of the addColumn() that uses it.
Q_DECLARE_METATYPE(KartaMaszyny)

// A machine and its group as plain values; remembers what was asked.
class StaleZrodlo : public ZrodloRekordu
{
public:
    Parametry parametry;
    bool jestSilnik = false;
    qint32 kod = 0;
    QStringList pytania;

    double parametr(const QString &nazwa) override
    {
        // The name is noted before the lookup, so a missing parameter is recorded too. A missing
        // one gives 0.0, the same answer as a stored 0.
        pytania << nazwa;
        return parametry.value(nazwa, 0.0);
    }
    // This call and kodGrupy() leave no trace in pytania, so the lists compared later hold
    // parameter names alone.
    bool silnik() override { return jestSilnik; }
    qint32 kodGrupy() override { return kod; }
};

namespace
{
// The one-letter texts hold no separator, so the identity becomes "G@F-N-T" and kawalki() can cut
// the record at fixed places. The default price 0.0 makes the record turn to the parameter cena.
KartaMaszyny karta(double cena = 0.0, const QString &adres = QString())
{
    return KartaMaszyny{QStringLiteral("G"),
                        QStringLiteral("F"),
                        QStringLiteral("N"),
                        QStringLiteral("T"),
                        cena,
                        adres};
}

// The 23 pieces of a record whose identity holds no separator.
QStringList kawalki(const QString &rekord)
{
    // The leading "m#0|" is four characters long. It is set aside here and put back as the first
    // piece at the end.
    QStringList p = rekord.mid(4).split(u'|');
    // Both capacities share one field, such as "0.80/0.00". The second is inserted first and the
    // first then goes in at the same index, which leaves them in their own order. A missing slash
    // would give an empty piece, as value() tolerates an index past the end.
    const QStringList wydajnosci = p.takeAt(3).split(u'/');
    p.insert(3, wydajnosci.value(1));
    p.insert(3, wydajnosci.value(0));
    const QString ostatni = p.takeLast();
    // The last field joins the materials and the picture address. The cut is at its first '#', so
    // a later '#' stays in the address.
    const qsizetype hash = ostatni.indexOf(u'#');
    p << ostatni.left(hash) << ostatni.mid(hash + 1);
    // Twenty fields follow the prefix. The two cuts add one piece each and the prefix one more,
    // which makes the 23 that pieces() checks for.
    p.prepend(QStringLiteral("m#0"));
    return p;
}
} // namespace

class TstTransferRecord : public QObject
{
    Q_OBJECT
private slots:
    // Every test runs under the C library locales of TestCLocale::addRows().
    void initTestCase_data();
    void init();
    void cleanup();
    void workedExamples_data();
    void workedExamples();
    void pieces_data();
    void pieces();
    void typeCode_data();
    void typeCode();
    void separatorsInNamesAreWrittenUnchanged();
    void controlCharactersBecomeBlanks_data();
    void controlCharactersBecomeBlanks();
    void onlyTheNeededParametersAreAskedFor();
    void numbersIgnoreTheLocale();
    void typeCodeOutOfRangeIsAnError();

private:
    // Optional, so that the locale can begin in init() and end in cleanup(), although this object
    // lives through all the tests.
    std::optional<ScopedCLocale> m_cLocale;
};

void TstTransferRecord::initTestCase_data()
{
    TestCLocale::addRows();
}

void TstTransferRecord::init()
{
    // The values come from the table filled by initTestCase_data(), not from the test's own table.
    QFETCH_GLOBAL(QString, cLocale);
    QFETCH_GLOBAL(QString, decimalPoint);
    m_cLocale.emplace(cLocale);
    // A locale that could not be set fails here, and QtTest then leaves out the test function
    // instead of running it under the wrong locale.
    QVERIFY2(m_cLocale->error().isEmpty(), qPrintable(m_cLocale->error()));
    // The decimal point is read back from the C library itself, which proves that the row's locale
    // is really in force.
    QCOMPARE(QString::fromUtf8(std::localeconv()->decimal_point), decimalPoint);
}

void TstTransferRecord::cleanup()
{
    // QtTest calls this after a failed test as well, so a locale does not outlast the test it was
    // set for.
    m_cLocale.reset();
}

void TstTransferRecord::workedExamples_data()
{
    QTest::addColumn<KartaMaszyny>("karta");
    QTest::addColumn<Parametry>("parametry");
    QTest::addColumn<bool>("silnik");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("rekord");

    // The card price 12.5 becomes 12500.00, the area is 1.2 × 2.5 = 3.00, and the service value
    // 1.5 is written as the whole number 2.
    QTest::newRow("plough")
        << KartaMaszyny{"Pługi", "Przykład", "PL 300", "3-skibowy", 12.5, ""}
        << Parametry{{"zapotrz.mocy", 45}, {"wydajność", 0.8}, {"szerokość", 1.2},
                     {"długość", 2.5},     {"kns", 0.05},      {"n", 3},
                     {"obsługa", 1.5},     {"t", 10},          {"materiały", 120}}
        << false << 7
        << "m#0|Pługi@Przykład-PL 300-3-skibowy|12500.00|45.00|0.80/0.00|0|3.00|0.00|0.05|1|3|7|"
           "wiata|2|0|10|1|||ON|120.00#";
    // The card price is 0, so cena 95.5 gives 95500.00. For a power unit g is divided by 840: 210
    // / 840 = 0.25.
    QTest::newRow("tractor")
        << KartaMaszyny{"Ciągniki", "Przykład", "C-60", "4x4", 0.0, ""}
        << Parametry{{"cena", 95.5},
                     {"moc", 60},
                     {"powierzchnia garażu", 18},
                     {"opłaty stałe", 1.2},
                     {"kns", 0.1},
                     {"g", 210},
                     {"n", 1},
                     {"t", 12}}
        << true << 4
        << "m#0|Ciągniki@Przykład-C-60-4x4|95500.00|60.00|0.00/0.00|0|18.00|1.20|0.10|0.25|1|4|"
           "wiata|0|0|12|1|ciągnik||ON|0.00#";
    // The word "ciągnik" appears although silnik is false: it follows from the type code, here 0,
    // and not from the power unit flag.
    QTest::newRow("nothing known")
        << KartaMaszyny{"Przyczepy", "Przykład", "P-1", "jednoosiowa", 0.0, ""} << Parametry{}
        << false << 0
        << "m#0|Przyczepy@Przykład-P-1-jednoosiowa|0.00|0.00|0.00/0.00|0|0.00|0.00|0.00|1|0|0|"
           "wiata|0|0|0|1|ciągnik||ON|0.00#";
}

void TstTransferRecord::workedExamples()
{
    QFETCH(KartaMaszyny, karta);
    QFETCH(Parametry, parametry);
    QFETCH(bool, silnik);
    QFETCH(int, kod);
    QFETCH(QString, rekord);
    StaleZrodlo z;
    z.parametry = parametry;
    z.jestSilnik = silnik;
    z.kod = kod;
    // Comparing the full text also fixes the order of the fields, the separators and the constant
    // fields that no other test looks at.
    QCOMPARE(rekordTransferu(karta, z), rekord);
}

void TstTransferRecord::pieces_data()
{
    QTest::addColumn<double>("cena");
    QTest::addColumn<Parametry>("parametry");
    QTest::addColumn<bool>("silnik");
    QTest::addColumn<int>("kod");
    QTest::addColumn<int>("kawalek");
    QTest::addColumn<QString>("oczekiwany");

    // The same cena is used in three rows, so the card price alone decides. Only a price above 0
    // is taken from the card; 0 and -3.0 both give way to cena.
    const Parametry cena{{"cena", 95.5}};
    QTest::newRow("card price") << 12.5 << cena << false << 0 << 3 << "12500.00";
    QTest::newRow("card price 0 takes cena") << 0.0 << cena << false << 0 << 3 << "95500.00";
    QTest::newRow("negative card price takes cena")
        << -3.0 << cena << false << 0 << 3 << "95500.00";
    // The sign is tested on the card price only. A negative cena has nothing to fall back on and
    // is written as it is, -2 × 1000 = -2000.00.
    QTest::newRow("negative cena stays")
        << 0.0 << Parametry{{"cena", -2}} << false << 0 << 3 << "-2000.00";

    // Both parameters are present, so the rows differ in the silnik flag alone: true picks moc,
    // false picks the power demand.
    const Parametry moc{{"moc", 60}, {"zapotrz.mocy", 45}};
    QTest::newRow("power unit: moc") << 0.0 << moc << true << 0 << 4 << "60.00";
    QTest::newRow("other: power demand") << 0.0 << moc << false << 0 << 4 << "45.00";
    QTest::newRow("second capacity")
        << 0.0 << Parametry{{"wydajność (2)", 1.2}} << false << 0 << 6 << "1.20";

    // With type code 7 the area is 2 × 5 = 10.00. Code 15 multiplies it by 1.3, which gives 13.00,
    // and a garage area is multiplied in the same way.
    const Parametry wymiary{{"szerokość", 2}, {"długość", 5}};
    QTest::newRow("area from width and length") << 0.0 << wymiary << false << 7 << 8 << "10.00";
    QTest::newRow("area factor for T 15") << 0.0 << wymiary << false << 15 << 8 << "13.00";
    QTest::newRow("garage area beats width and length")
        << 0.0 << Parametry{{"powierzchnia garażu", 10}, {"szerokość", 2}, {"długość", 5}} << false
        << 15 << 8 << "13.00";
    // The missing length reads as 0, so the product is 0 and the factor for code 15 changes
    // nothing.
    QTest::newRow("width without length")
        << 0.0 << Parametry{{"szerokość", 2}} << false << 15 << 8 << "0.00";

    // 420 / 840 = 0.50. Without g the quotient is 0.00, not the fixed 1 that other groups get.
    QTest::newRow("g per 840 for a power unit")
        << 0.0 << Parametry{{"g", 420}} << true << 0 << 11 << "0.50";
    QTest::newRow("power unit without g") << 0.0 << Parametry{} << true << 0 << 11 << "0.00";
    // The same g is ignored when silnik is false, and the constant is written "1", without
    // decimals.
    QTest::newRow("fixed 1 for other groups")
        << 0.0 << Parametry{{"g", 420}} << false << 0 << 11 << "1";

    // Halves in n and t go away from zero, 2.5 to 3 and -1.5 to -2. The type code rounds
    // differently, see typeCode_data().
    QTest::newRow("whole n rounds half up")
        << 0.0 << Parametry{{"n", 2.5}} << false << 0 << 12 << "3";
    QTest::newRow("whole t rounds away from zero")
        << 0.0 << Parametry{{"t", -1.5}} << false << 0 << 17 << "-2";
    QTest::newRow("materials") << 0.0 << Parametry{{"materiały", 0.005}} << false << 0 << 22
                               << "0.01";
}

void TstTransferRecord::pieces()
{
    QFETCH(double, cena);
    QFETCH(Parametry, parametry);
    QFETCH(bool, silnik);
    QFETCH(int, kod);
    QFETCH(int, kawalek);
    QFETCH(QString, oczekiwany);
    StaleZrodlo z;
    z.parametry = parametry;
    z.jestSilnik = silnik;
    z.kod = kod;
    const QStringList p = kawalki(rekordTransferu(karta(cena), z));
    QCOMPARE(p.size(), 23);
    // The tables number the pieces from 1, the list counts from 0.
    QCOMPARE(p[kawalek - 1], oczekiwany);
}

void TstTransferRecord::typeCode_data()
{
    QTest::addColumn<double>("parametr");
    QTest::addColumn<int>("kodGrupy");
    QTest::addColumn<int>("t");
    QTest::addColumn<QString>("budynek");
    QTest::addColumn<QString>("ciagnik");

    // The parameter is 0 here, so the group's code is used. The code then decides both words:
    // among these rows 5, 8 and 15 give "garaż", while 0, 4, 8 and 12 give "ciągnik".
    QTest::newRow("group code") << 0.0 << 7 << 7 << "wiata"
                                << "";
    QTest::newRow("no code at all") << 0.0 << 0 << 0 << "wiata"
                                    << "ciągnik";
    QTest::newRow("parameter beats group") << 5.0 << 7 << 5 << "garaż"
                                           << "";
    QTest::newRow("8 gives both words") << 8.0 << 0 << 8 << "garaż"
                                        << "ciągnik";
    QTest::newRow("12 is a tractor") << 0.0 << 12 << 12 << "wiata"
                                     << "ciągnik";
    QTest::newRow("15 is a garage") << 0.0 << 15 << 15 << "garaż"
                                    << "";
    // A half goes to the even neighbour: 4.5 becomes 4 and 7.5 becomes 8. Rounding away from zero
    // would turn 4.5 into 5 and change both words.
    QTest::newRow("half rounds to even down") << 4.5 << 0 << 4 << "wiata"
                                              << "ciągnik";
    QTest::newRow("half rounds to even up") << 7.5 << 0 << 8 << "garaż"
                                            << "ciągnik";
    // Only 0 counts as no code. -1 is kept and written, and the group's 7 is not used.
    QTest::newRow("negative parameter") << -1.0 << 7 << -1 << "wiata"
                                        << "";
}

void TstTransferRecord::typeCode()
{
    QFETCH(double, parametr);
    QFETCH(int, kodGrupy);
    QFETCH(int, t);
    QFETCH(QString, budynek);
    QFETCH(QString, ciagnik);
    StaleZrodlo z;
    z.parametry = {{QStringLiteral("typ_tarnix7"), parametr}};
    z.kod = kodGrupy;
    const QStringList p = kawalki(rekordTransferu(karta(), z));
    // Counted from 0, index 12 holds the code, 13 the building word and 18 the tractor word.
    QCOMPARE(p[12], QString::number(t));
    QCOMPARE(p[13], budynek);
    QCOMPARE(p[18], ciagnik);
}

void TstTransferRecord::separatorsInNamesAreWrittenUnchanged()
{
    StaleZrodlo z;
    // Each text holds characters that the record also uses as separators. Such a record no longer
    // splits into 23 pieces, so the test compares its beginning and end instead of calling
    // kawalki().
    const KartaMaszyny k{"G|1", "F@#", "N-/", "a|b#c", 1.0, "http://h/korvalo3/dane/A/x#1.jpg"};
    const QString r = rekordTransferu(k, z);
    QVERIFY2(r.startsWith(QStringLiteral("m#0|G|1@F@#-N-/-a|b#c|1000.00|")), qPrintable(r));
    QVERIFY2(r.endsWith(QStringLiteral("|ON|0.00#http://h/korvalo3/dane/A/x#1.jpg")),
             qPrintable(r));
}

void TstTransferRecord::controlCharactersBecomeBlanks_data()
{
    QTest::addColumn<int>("pole"); // 0 group, 1 manufacturer, 2 name, 3 type, 4 picture address
    QTest::addColumn<int>("kawalek");
    const char *nazwy[] = {"group", "manufacturer", "name", "type", "picture address"};
    // The four name texts share piece 2, the identity, while the address is piece 23.
    for (int pole = 0; pole < 5; ++pole)
        QTest::newRow(nazwy[pole]) << pole << (pole == 4 ? 23 : 2);
}

void TstTransferRecord::controlCharactersBecomeBlanks()
{
    QFETCH(int, pole);
    QFETCH(int, kawalek);
    // CR, LF, CR LF, tab, NUL, escape, DEL, a C1 control and the line separator,
    // beside the separators an injected field would need.
    const QString zly = QStringLiteral("Linia1\nLinia2|999|#x\r\r\n\t") + QChar(0) + QChar(0x1b) +
                        QChar(0x7f) + QChar(0x85) + QChar(0x2028) + u'.';
    // Every control character becomes one blank and runs are not merged. Four in the literal's
    // tail and five appended ones make the nine, so CR LF counts as two. The '|' and '#' stay.
    const QString dobry = QStringLiteral("Linia1 Linia2|999|#x") + QString(9, u' ') + u'.';
    KartaMaszyny k{"G", "F", "N", "T", 1.0, "http://h/x.jpg"};
    // The order must match the numbers in the pole column, as pole is the index into this array.
    QString *pola[] = {&k.grupa, &k.producent, &k.nazwa, &k.typ, &k.adresObrazka};
    *pola[pole] = zly;
    StaleZrodlo z;
    const QString r = rekordTransferu(k, z);
    // The category Other_Control takes in NUL, escape, DEL and the C1 range. The line separator
    // U+2028 belongs to another category and needs its own comparison.
    for (const QChar c : r)
        QVERIFY2(c.category() != QChar::Other_Control && c != QChar(0x2028), qPrintable(r));
    QVERIFY2(r.contains(dobry), qPrintable(r));
    // Nothing else moved: the fields after the text are where they were.
    QVERIFY2(r.contains(QStringLiteral("|1000.00|0.00|0.00/0.00|0|")), qPrintable(r));
    // The address closes the record, so the cleaned text must be its very end, blanks included.
    if (kawalek == 23)
        QVERIFY(r.endsWith(u'#' + dobry));
}

void TstTransferRecord::onlyTheNeededParametersAreAskedFor()
{
    // The order of the questions is checked as well as the set. The card price 3.0 makes cena
    // needless, the garage area 4 does so for width and length, and a machine that is no power
    // unit needs neither moc nor g.
    StaleZrodlo zwykla;
    zwykla.parametry = {{QStringLiteral("powierzchnia garażu"), 4}};
    rekordTransferu(karta(3.0), zwykla);
    QCOMPARE(zwykla.pytania, (QStringList{"typ_tarnix7", "zapotrz.mocy", "wydajność",
                                          "wydajność (2)", "powierzchnia garażu", "opłaty stałe",
                                          "kns", "n", "obsługa", "t", "materiały"}));

    // With every value 0 the fallbacks are asked too: cena after the empty card price, width and
    // length after the empty garage area. A power unit asks for moc in place of the power demand,
    // and for g.
    StaleZrodlo silnik;
    silnik.jestSilnik = true;
    rekordTransferu(karta(), silnik);
    QCOMPARE(silnik.pytania,
             (QStringList{"typ_tarnix7", "cena", "moc", "wydajność", "wydajność (2)",
                          "powierzchnia garażu", "szerokość", "długość", "opłaty stałe", "kns", "g",
                          "n", "obsługa", "t", "materiały"}));
}

void TstTransferRecord::numbersIgnoreTheLocale()
{
    // A default-constructed QLocale copies the present default. It is put back before the checks,
    // because a failing check leaves the function at once and later tests would run under the
    // Polish default.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    StaleZrodlo z;
    z.parametry = {{QStringLiteral("wydajność"), 0.8}, {QStringLiteral("materiały"), 1234.5}};
    const QString r = rekordTransferu(karta(12.5), z);
    QLocale::setDefault(before);
    QVERIFY2(!r.contains(u','), qPrintable(r));
    QCOMPARE(kawalki(r)[2], QStringLiteral("12500.00"));
    QCOMPARE(kawalki(r)[4], QStringLiteral("0.80"));
    // A value above 1000 also shows that no thousands separator is written.
    QCOMPARE(kawalki(r)[21], QStringLiteral("1234.50"));
}

void TstTransferRecord::typeCodeOutOfRangeIsAnError()
{
    StaleZrodlo z;
    // 1e12 is far above 2147483647, the largest qint32. The record is refused with an exception,
    // so no cut-off code gets into it.
    z.parametry = {{QStringLiteral("typ_tarnix7"), 1e12}};
    QVERIFY_THROWS_EXCEPTION(KorvaloError, rekordTransferu(karta(), z));
}

QTEST_GUILESS_MAIN(TstTransferRecord)
#include "tst_transferrecord.moc"
