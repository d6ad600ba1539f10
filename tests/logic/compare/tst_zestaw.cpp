/*
 * Writes a comparison set to its tab-separated text, reads it back, and checks the notes shown
 * when a set is opened. Sets are built from klucz, go through zapis and odczyt, and are flattened
 * by nazwy so that whole lists of machines compare in one step. The damaged inputs are rows of a
 * data function, each with the machines expected to survive and the number of lines counted as
 * damaged.
 */
#include <QtTest>

#include "logic/compare/zestaw.h"

using namespace ZestawPorownania;

namespace
{
// Group, producer and their ids are fixed, so tests vary only the id, name and type. The braces
// fill the fields by position, so the order here must follow that of KluczMaszyny.
KluczMaszyny klucz(const QString &id, const QString &nazwa, const QString &typ = {})
{
    return {id,
            QStringLiteral("1"),
            QStringLiteral("2"),
            QStringLiteral("Pługi"),
            QStringLiteral("Przykład"),
            nazwa,
            typ};
}

// Gives one string a machine, such as "5:PL 400|4-skibowy"; an empty type leaves the bar at the
// end. Order and duplicates are kept, so a swapped or repeated machine fails the comparison.
QStringList nazwy(const Zestaw &z)
{
    QStringList r;
    for (const KluczMaszyny &k : z.maszyny)
        r << k.maszynaId + u':' + k.nazwa + u'|' + k.typ;
    return r;
}
} // namespace

// The comparison set file: what it holds, as a person reads it, and its damaged forms.
class TstZestaw : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsTheDatabaseAndEveryMachine();
    void damagedFilesAreReadAsFarAsTheyCanBe_data();
    void damagedFilesAreReadAsFarAsTheyCanBe();
    void openingSaysWhatCouldNotBeOpened();
};

void TstZestaw::roundTripKeepsTheDatabaseAndEveryMachine()
{
    Zestaw z;
    z.kluczBazy = QStringLiteral("127.0.0.1:3306/korvalo3a");
    // The second name holds tabs, which separate fields in the file: they come back as blanks, and
    // the line is still read as one whole machine.
    z.maszyny << klucz(QStringLiteral("12"), QStringLiteral("Pług dwufirmowy"),
                       QStringLiteral("4-skibowy"))
              << klucz(QStringLiteral("7"), QStringLiteral("Siewnik\tz\ntabulatorem"));
    const QByteArray tekst = zapis(z);
    // Readable as it stands: Polish letters as they are, one machine a line.
    QVERIFY(tekst.contains("baza\t127.0.0.1:3306/korvalo3a\n"));
    QVERIFY(tekst.contains(
        QStringLiteral("maszyna\t12\t1\t2\tPługi\tPrzykład\tPług dwufirmowy\t4-skibowy\n")
            .toUtf8()));
    const Odczyt o = odczyt(tekst);
    QVERIFY(o.rozpoznany);
    QCOMPARE(o.uszkodzone, 0);
    QCOMPARE(o.zestaw.kluczBazy, z.kluczBazy);
    QCOMPARE(nazwy(o.zestaw), (QStringList{QStringLiteral("12:Pług dwufirmowy|4-skibowy"),
                                           QStringLiteral("7:Siewnik z tabulatorem|")}));
    QCOMPARE(o.zestaw.maszyny[0].producent, QStringLiteral("Przykład"));
    QCOMPARE(o.zestaw.maszyny[0].grupaId, QStringLiteral("1"));
    QCOMPARE(o.zestaw.maszyny[0].firmaId, QStringLiteral("2"));
}

void TstZestaw::damagedFilesAreReadAsFarAsTheyCanBe_data()
{
    QTest::addColumn<QByteArray>("tekst");
    QTest::addColumn<bool>("rozpoznany");
    QTest::addColumn<QStringList>("maszyny");
    QTest::addColumn<int>("uszkodzone");
    // The shortest valid beginning: the heading with its version, then the database.
    const QByteArray poczatek = "korvalo-porownanie\t1\nbaza\tx:3306/a\n";
    const QByteArray dobra = "maszyna\t5\t1\t2\tG\tF\tPL 400\t4-skibowy\n";
    QTest::newRow("empty") << QByteArray() << false << QStringList{} << 0;
    QTest::newRow("another kind of file")
        << QByteArray("%PDF-1.4\n") + dobra << false << QStringList{} << 0;
    // The version is part of what is recognised: the good line below it is neither read nor
    // counted as damaged.
    QTest::newRow("a later version")
        << QByteArray("korvalo-porownanie\t2\n") + dobra << false << QStringList{} << 0;
    QTest::newRow("no machines") << poczatek << true << QStringList{} << 0;
    // Five fields instead of eight. The good line after it must still be read, so one bad line
    // does not end the reading.
    QTest::newRow("a line cut short") << poczatek + "maszyna\t6\t1\t2\tG\n" + dobra << true
                                      << QStringList{"5:PL 400|4-skibowy"} << 1;
    // This line has its full count of fields, so it is the id alone that gets it dropped.
    QTest::newRow("a key that is not a number")
        << poczatek + "maszyna\t6 OR 1\t1\t2\tG\tF\tX\tY\n" + dobra << true
        << QStringList{"5:PL 400|4-skibowy"} << 1;
    QTest::newRow("an unknown line")
        << poczatek + "cokolwiek\n" + dobra << true << QStringList{"5:PL 400|4-skibowy"} << 1;
    // There is no database line here, and the file is still recognised. The CR must not stay at
    // the end of the type, or the names would differ.
    QTest::newRow("edited on Windows: BOM, CR LF, comments")
        << QByteArray("\xEF\xBB\xBF# opis\r\nkorvalo-porownanie\t1\r\n\r\n") +
               "maszyna\t5\t1\t2\tG\tF\tPL 400\t4-skibowy\r\n"
        << true << QStringList{"5:PL 400|4-skibowy"} << 0;
}

void TstZestaw::damagedFilesAreReadAsFarAsTheyCanBe()
{
    QFETCH(QByteArray, tekst);
    QFETCH(bool, rozpoznany);
    QFETCH(QStringList, maszyny);
    QFETCH(int, uszkodzone);
    const Odczyt o = odczyt(tekst);
    QCOMPARE(o.rozpoznany, rozpoznany);
    QCOMPARE(nazwy(o.zestaw), maszyny);
    QCOMPARE(o.uszkodzone, uszkodzone);
}

void TstZestaw::openingSaysWhatCouldNotBeOpened()
{
    Odczyt o;
    o.rozpoznany = true;
    o.zestaw.kluczBazy = QStringLiteral("x:3306/a");
    // Same database, nothing missing, nothing skipped: an empty text means there is nothing to
    // tell.
    QCOMPARE(opisOtwarcia(o, QStringLiteral("x:3306/a"), {}, 0), QString());

    o.uszkodzone = 2;
    // Four causes at once: two damaged lines, another database, one machine not found and one over
    // the limit. Each gives its own paragraph, in a fixed order.
    const QString opis = opisOtwarcia(
        o, QStringLiteral("y:3306/b"),
        {klucz(QStringLiteral("5"), QStringLiteral("PL 400"), QStringLiteral("4-skibowy"))}, 1);
    QCOMPARE(opis.split(QStringLiteral("\n\n")),
             (QStringList{
                 QStringLiteral("Część pliku jest uszkodzona: pominięto wiersze, których nie "
                                "można odczytać (2)."),
                 QStringLiteral("Zestaw zapisano w innej bazie danych (x:3306/a). Otwarto "
                                "maszyny, które są w bieżącej bazie pod tą samą nazwą i typem."),
                 QStringLiteral("Tych maszyn nie ma w katalogu:\n- PL 400 4-skibowy (Przykład)"),
                 QStringLiteral("Można porównać najwyżej 6 maszyn: pominięto 1.")}));
}

QTEST_GUILESS_MAIN(TstZestaw)
#include "tst_zestaw.moc"
