/*
 * Checks the text functions behind the search for a newer version, each on its own and on input
 * written in the tables, without a network. In order of use, dekodujTekst() turns bytes into text,
 * podzielNaLinie() cuts text into lines, and wpisyWersji() picks the version lines out of them.
 * nowszaWersja() compares two version numbers read as decimals. The addresses to ask and the
 * display of a version's date are covered too.
 */
#include <QtTest>

#include "logic/info/dokumentyprogramu.h"
#include "logic/update/updatepage.h"

// Reading the product's page: which lines count, what they show, and whether
// they announce a newer version.
class TstUpdatePage : public QObject
{
    Q_OBJECT
private slots:
    void wpisy_data();
    void wpisy();
    void nowsza_data();
    void nowsza();
    void linie_data();
    void linie();
    void dekodowanie_data();
    void dekodowanie();
    void adresy();
    void dataWersji();
};

using Wpisy = QList<QStringList>; // version, date, remarks, "newer"/"current"

void TstUpdatePage::wpisy_data()
{
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<Wpisy>("expected");

    // The first line of a page is skipped, so the other rows need this one in front of the lines
    // they test.
    const QString head = QStringLiteral("<html>");
    // The fields go by position: version, date, program, remarks. The program is compared but not
    // returned, so an entry shows three of the four.
    QTest::newRow("typical line among markup")
        << QStringList{head, "<p>Programy</p>", "[1.13][2021-11-20][Korvalo4][poprawki]", "</html>"}
        << "1.12" << Wpisy{{"1.13", "2021-11-20", "poprawki", "newer"}};
    QTest::newRow("first line is never read")
        << QStringList{"[1.13][2021-11-20][Korvalo4][poprawki]"} << "1.12" << Wpisy{};
    QTest::newRow("leading blank is not a version line")
        << QStringList{head, " [1.13][d][Korvalo4][u]"} << "1.12" << Wpisy{};
    QTest::newRow("name in other case does not match")
        << QStringList{head, "[1.13][d][korvalo4][u]"} << "1.12" << Wpisy{};
    // The name is compared with its blanks, unlike the version, which may have blanks around it
    // and still be read as a number.
    QTest::newRow("blank before the name does not match")
        << QStringList{head, "[1.13][d][ Korvalo4][u]"} << "1.12" << Wpisy{};
    QTest::newRow("other program is ignored")
        << QStringList{head, "[2.00][d][Tarnix7][u]", "[1.12][d][Korvalo4][u]"} << "1.12"
        << Wpisy{{"1.12", "d", "u", "current"}};
    QTest::newRow("equal version is current") << QStringList{head, "[1.12][d][Korvalo4][u]"}
                                              << "1.12" << Wpisy{{"1.12", "d", "u", "current"}};
    // A comma is read as a decimal point on either side, so "1,12" equals "1.12". The entry itself
    // keeps the text as published.
    QTest::newRow("equal with a comma installed") << QStringList{head, "[1.12][d][Korvalo4][u]"}
                                                  << "1,12" << Wpisy{{"1.12", "d", "u", "current"}};
    QTest::newRow("published with a comma is newer")
        << QStringList{head, "[1,13][d][Korvalo4][u]"} << "1.12"
        << Wpisy{{"1,13", "d", "u", "newer"}};
    // Versions are compared as decimal fractions, not part by part: 1.9 is 1.90 and so above 1.12.
    QTest::newRow("1.9 is above 1.12") << QStringList{head, "[1.9][d][Korvalo4][u]"} << "1.12"
                                       << Wpisy{{"1.9", "d", "u", "newer"}};
    // Two points make no number, and what is no number counts as 0. 0 is below 1.12, so the line
    // is listed but not announced as newer.
    QTest::newRow("dotted version reads as 0") << QStringList{head, "[1.12.1][d][Korvalo4][u]"}
                                               << "1.12" << Wpisy{{"1.12.1", "d", "u", "current"}};
    QTest::newRow("empty version reads as 0")
        << QStringList{head, "[][d][Korvalo4][u]"} << "1.12" << Wpisy{{"", "d", "u", "current"}};
    QTest::newRow("every matching line in order")
        << QStringList{head, "[1.20][a][Korvalo4][pierwsza]", "", "[1.12][b][Korvalo4][druga]"}
        << "1.12" << Wpisy{{"1.20", "a", "pierwsza", "newer"}, {"1.12", "b", "druga", "current"}};
    // The remarks run to the first closing bracket; the rest of the line is dropped, while the
    // blank before the bracket stays.
    QTest::newRow("bracket in the remarks ends them")
        << QStringList{head, "[1.12][d][Korvalo4][ważne ] dalej]"} << "1.12"
        << Wpisy{{"1.12", "d", "ważne ", "current"}};
    // A line cut short after the name still counts, with empty remarks.
    QTest::newRow("missing closing bracket, no remarks")
        << QStringList{head, "[1.13][d][Korvalo4"} << "1.12" << Wpisy{{"1.13", "d", "", "newer"}};
    // Blanks are kept for display but ignored in the comparison, where " 1.13 " is 1.13 and newer.
    QTest::newRow("fields kept as written")
        << QStringList{head, "[ 1.13 ][ 20 XI 2021 ][Korvalo4][ a b ]"} << "1.12"
        << Wpisy{{" 1.13 ", " 20 XI 2021 ", " a b ", "newer"}};
}

void TstUpdatePage::wpisy()
{
    QFETCH(QStringList, page);
    QFETCH(QString, installed);
    QFETCH(Wpisy, expected);
    Wpisy got;
    // Each entry becomes a list of strings, so one comparison covers the fields, the number of
    // entries and their order.
    for (const WpisWersji &w : wpisyWersji(page, QStringLiteral("Korvalo4"), installed))
        got << QStringList{w.wersja, w.data, w.uwagi,
                           w.nowsza ? QStringLiteral("newer") : QStringLiteral("current")};
    QCOMPARE(got, expected);
}

void TstUpdatePage::nowsza_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("newer");
    QTest::newRow("lower") << "1.11"
                           << "1.12" << false;
    // The letter makes the text unreadable as a number, so it counts as 0 and lies below 1.12.
    QTest::newRow("leading v reads as 0") << "v1.13"
                                          << "1.12" << false;
    // Blanks inside the text go as well: " 1 , 13 " becomes 1.13.
    QTest::newRow("blanks dropped") << " 1 , 13 "
                                    << "1.12" << true;
    // The installed "x" counts as 0, so any published number above 0 is newer, even 0.01.
    QTest::newRow("installed not a number") << "0.01"
                                            << "x" << true;
}

void TstUpdatePage::nowsza()
{
    QFETCH(QString, published);
    QFETCH(QString, installed);
    QFETCH(bool, newer);
    QCOMPARE(nowszaWersja(published, installed), newer);
}

void TstUpdatePage::linie_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("all three line ends") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    // The breaks are LF, LF, CR LF and a lone CR. CR LF counts once, so four breaks give five
    // lines, three of them empty.
    QTest::newRow("empty lines kept") << "a\n\n\r\n\rb" << QStringList{"a", "", "", "", "b"};
    // A break ends a line and does not start another, so there is no empty line after "a". Empty
    // text has no lines at all.
    QTest::newRow("final break adds no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TstUpdatePage::linie()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(podzielNaLinie(text), lines);
}

void TstUpdatePage::dekodowanie_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString pl = QStringLiteral("Zażółć");
    QTest::newRow("no mark: 8-bit code page") << QByteArray("Za\xbf\xf3\xb3\xe6") << pl;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + pl.toUtf8() << pl;
    // Both start with their byte order mark. The loop adds the bytes singly because the high byte
    // of "Z" is 0, which would end an ordinary string literal. For ż, U+017C, it adds 7C 01 to le
    // and 01 7C to be.
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (QChar c : pl) {
        le += char(c.unicode() & 0xff);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xff);
    }
    QTest::newRow("UTF-16 little-endian mark") << le << pl;
    QTest::newRow("UTF-16 big-endian mark") << be << pl;
    // Without a mark the bytes are read by the 8-bit code page even if they are valid UTF-8, so
    // each of the four Polish letters turns into two characters.
    QTest::newRow("UTF-8 without mark is not guessed")
        << pl.toUtf8() << QStringLiteral("ZaĹĽĂłĹ‚Ä‡");
}

void TstUpdatePage::dekodowanie()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(dekodujTekst(bytes), text);
}

void TstUpdatePage::adresy()
{
    // The base address may end with a slash or not; the result has one slash before the path in
    // both cases.
    QCOMPARE(adresStronyProduktu(QStringLiteral("http://host:8080")),
             QStringLiteral("http://host:8080/index.php?id=Programy&id1=Korvalo"));
    QCOMPARE(adresStronyProduktu(QStringLiteral("http://host/")),
             QStringLiteral("http://host/index.php?id=Programy&id1=Korvalo"));
    QCOMPARE(adresPobierania(QStringLiteral("http://host")),
             QStringLiteral("http://host/?id=Programy"));
}

void TstUpdatePage::dataWersji()
{
    // The expected text is made with the same system locale, so the test does not depend on the
    // date format of the machine it runs on.
    const QLocale l = QLocale::system();
    const QDate d(2021, 10, 5);
    // Midnight is taken as no time given, so the date stands alone.
    QCOMPARE(tekstDatyWersji(QDateTime(d, QTime(0, 0))), l.toString(d, QLocale::ShortFormat));
    const QString zCzasem = tekstDatyWersji(QDateTime(d, QTime(14, 30, 15)));
    QVERIFY2(zCzasem.startsWith(l.toString(d, QLocale::ShortFormat) + u' '), qPrintable(zCzasem));
    // Only the minutes are looked for, since the form of the hour and the presence of seconds
    // differ between locales.
    QVERIFY2(zCzasem.contains(QStringLiteral("30")), qPrintable(zCzasem));
    // An invalid date and time gives empty text.
    QCOMPARE(tekstDatyWersji(QDateTime()), QString());
}

QTEST_GUILESS_MAIN(TstUpdatePage)
#include "tst_updatepage.moc"
