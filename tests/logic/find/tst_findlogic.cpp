/*
 * Follows a search from typed text to a statement with bound values, then checks how results are
 * sorted and exported, and last how the recent list and settings survive on disk. Typed fields go
 * through Kryteria::zaplanuj, and only a plan in the state Szukaj is handed to
 * Statements::findMachines. Table-driven tests come in pairs, a _data function filling the columns
 * that its namesake fetches by name. The tests of the state file go through Ostatnie::Plik; two of
 * them start this same binary again as a child process, so main() has to look for --recent and
 * --hold before QTest gets the arguments.
 */
#include <QtTest>

#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "logic/export/csv.h"
#include "logic/find/kryteria.h"
#include "logic/find/ostatnie.h"
#include "logic/find/wyniki.h"

#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// The find window's pure parts: words, number fields, what a search sends,
// and the recently viewed list with its state file.
class TstFindLogic : public QObject
{
    Q_OBJECT
private slots:
    void wordsAreFoldedAndSplitAtPunctuation_data();
    void wordsAreFoldedAndSplitAtPunctuation();
    void likePatternsMatchLiterally_data();
    void likePatternsMatchLiterally();
    void numberFields_data();
    void numberFields();
    void planFollowsTheFields_data();
    void planFollowsTheFields();
    void priceAndManufacturerNarrowTheSearch_data();
    void priceAndManufacturerNarrowTheSearch();
    void everyValueIsBoundNeverInTheText();
    void rangesShowAsOneValueOrTwo_data();
    void rangesShowAsOneValueOrTwo();
    void columnsSortNumbersAsNumbersAndTextsInPolishOrder_data();
    void columnsSortNumbersAsNumbersAndTextsInPolishOrder();

    void resultsCsvIsTheTableAsListed();
    void recentListKeepsTenNewestOnce();
    void recentFileRoundTripsAnyText();
    void damagedRecentFileReadsAsEmpty_data();
    void damagedRecentFileReadsAsEmpty();
    void damagedRecentFileIsWrittenAgain();
    void recentPathThatIsNotARegularFileIsLeftAlone_data();
    void recentPathThatIsNotARegularFileIsLeftAlone();
    void twoProgramsUpdatingTheRecentFileKeepEveryChange();
    void aLockLeftByAProgramThatDiedIsTakenOver();
};

void TstFindLogic::wordsAreFoldedAndSplitAtPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks and punctuation only") << " \t\n - / %" << QStringList{};
    QTest::newRow("two words, lower case") << "PL 400" << QStringList{"pl", "400"};
    QTest::newRow("runs of blanks and tabs")
        << "  Pług\t\tzawieszany  " << QStringList{"plug", "zawieszany"};
    QTest::newRow("a repeated word once") << "pl PL pl" << QStringList{"pl"};
    // Both halves fold to acelnoszz, so the second is dropped as a repeat. The double z comes from
    // ź and ż.
    QTest::newRow("every Polish letter") << "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż" << QStringList{"acelnoszz"};
    // Ł has no Unicode decomposition, so stripping accents alone would leave ł here; it needs a
    // mapping of its own.
    QTest::newRow("Łódź") << "Łódź" << QStringList{"lodz"};
    // U+0301 is a combining accent. It has to vanish without splitting the word into e and le.
    QTest::newRow("a mark typed apart") << QStringLiteral("e\u0301le") << QStringList{"ele"};
    QTest::newRow("punctuation splits")
        << "C-60 S_1 a\\b" << QStringList{"c", "60", "s", "1", "a", "b"};
    QTest::newRow("letters and digits stay one word") << "4x4 PO3" << QStringList{"4x4", "po3"};
    // The digit 1 occurs twice in the text and is listed once.
    QTest::newRow("quotes and SQL are punctuation")
        << "x' OR '1'='1" << QStringList{"x", "or", "1"};
    // In UTF-16 the emoji is a surrogate pair, and neither half may end up in a word.
    QTest::newRow("emoji separate") << QStringLiteral("a😀b") << QStringList{"a", "b"};
}

void TstFindLogic::wordsAreFoldedAndSplitAtPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(Kryteria::slowa(text), words);
}

// In LIKE, % and _ are wildcards. A ! before them, or before another !, makes them literal, and
// the bare % at each end asks for the word anywhere in the text. So "100%" becomes "%100!%%",
// where only the first and last % are wildcards.
void TstFindLogic::likePatternsMatchLiterally_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain") << "plug"
                           << "%plug%";
    QTest::newRow("percent") << "100%"
                             << "%100!%%";
    QTest::newRow("underscore") << "a_b"
                                << "%a!_b%";
    QTest::newRow("the escape character itself") << "x!"
                                                 << "%x!!%";
    QTest::newRow("backslash is an ordinary character") << "a\\b"
                                                        << "%a\\b%";
}

void TstFindLogic::likePatternsMatchLiterally()
{
    QFETCH(QString, word);
    QFETCH(QString, pattern);
    QCOMPARE(Statements::likeContains(word), pattern);
}

void TstFindLogic::numberFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // Compared only in rows whose state is number; the others carry 0.0 to fill the column.
    QTest::addColumn<double>("value");
    // The states travel as int, so the column needs no metatype for the nested enum.
    const int empty = int(Kryteria::PoleLiczby::Stan::Puste);
    const int number = int(Kryteria::PoleLiczby::Stan::Liczba);
    const int bad = int(Kryteria::PoleLiczby::Stan::Bledne);
    QTest::newRow("empty") << "" << empty << 0.0;
    QTest::newRow("blanks") << "   " << empty << 0.0;
    QTest::newRow("integer") << "100" << number << 100.0;
    QTest::newRow("decimal comma") << "2,5" << number << 2.5;
    QTest::newRow("decimal point") << "2.5" << number << 2.5;
    QTest::newRow("negative") << "-0,75" << number << -0.75;
    QTest::newRow("blanks around") << " 7 " << number << 7.0;
    QTest::newRow("mark without integer part") << ",5" << number << 0.5;
    QTest::newRow("letters") << "sto" << bad << 0.0;
    QTest::newRow("unit typed along") << "100 kW" << bad << 0.0;
    // Comma and point are both decimal marks, so together they make two.
    QTest::newRow("two decimal marks") << "1,5.2" << bad << 0.0;
    QTest::newRow("sign alone") << "-" << bad << 0.0;
    QTest::newRow("sign inside") << "1-2" << bad << 0.0;
    QTest::newRow("exponent") << "1e3" << bad << 0.0;
    QTest::newRow("infinity") << "inf" << bad << 0.0;
    // Refused as a whole, rather than read as 1 or as 1000.
    QTest::newRow("thousands blank") << "1 000" << bad << 0.0;
}

void TstFindLogic::numberFields()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(double, value);
    const Kryteria::PoleLiczby p = Kryteria::czytajLiczbe(text);
    QCOMPARE(int(p.stan), state);
    if (p.stan == Kryteria::PoleLiczby::Stan::Liczba)
        QCOMPARE(p.wartosc, value);
}

void TstFindLogic::planFollowsTheFields_data()
{
    using W = Kryteria::Warunek;
    // A condition is a parameter id followed by the typed od and do. The column active holds
    // positions in that list, not parameter ids.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<W>>("conditions");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("active");
    const int nic = int(Kryteria::Plan::Stan::Nic);
    const int odDo = int(Kryteria::Plan::Stan::OdWiekszeNizDo);
    const int szukaj = int(Kryteria::Plan::Stan::Szukaj);
    QTest::newRow("nothing typed") << "  " << QList<W>{} << nic << QList<int>{};
    // The bounds are readable but belong to no parameter, so they give nothing to search for.
    QTest::newRow("numbers without a parameter")
        << "" << QList<W>{{"", "1", "2"}} << nic << QList<int>{};
    QTest::newRow("text alone") << "plug" << QList<W>{} << szukaj << QList<int>{};
    // Position 0 has no parameter and is passed over; position 1 has one, and that is enough for a
    // search even with both bounds empty.
    QTest::newRow("parameter with open bounds")
        << "" << QList<W>{{"", "", ""}, {"2", "", ""}} << szukaj << QList<int>{1};
    const int zla = int(Kryteria::Plan::Stan::ZlaLiczba);
    // Searching by the second condition alone would list machines that the first was meant to
    // leave out.
    QTest::newRow("a bad field holds the whole search up, never drops its condition")
        << "" << QList<W>{{"2", "x", ""}, {"3", "1", "5"}} << zla << QList<int>{};
    QTest::newRow("a bad do beside a good od")
        << "plug" << QList<W>{{"2", "1", "1..2"}} << zla << QList<int>{};
    // Unlike readable numbers without a parameter, an unreadable one stops even a search that has
    // text.
    QTest::newRow("a bad field without a parameter waits too")
        << "plug" << QList<W>{{"", "abc", ""}} << zla << QList<int>{};
    QTest::newRow("od above do finds nothing")
        << "plug" << QList<W>{{"2", "10", "5"}} << odDo << QList<int>{};
    // The ends are compared as numbers, so "5" and "5,0" are equal, and equal ends are allowed.
    QTest::newRow("od equal to do") << "" << QList<W>{{"2", "5", "5,0"}} << szukaj << QList<int>{0};
}

void TstFindLogic::planFollowsTheFields()
{
    QFETCH(QString, text);
    QFETCH(QList<Kryteria::Warunek>, conditions);
    QFETCH(int, state);
    QFETCH(QList<int>, active);
    const Kryteria::Plan plan = Kryteria::zaplanuj({text, QString(), conditions});
    QCOMPARE(int(plan.stan), state);
    // Active positions count only for a search. In the other states the criteria must come back
    // empty, so a caller cannot run a half-read search from them.
    if (plan.stan == Kryteria::Plan::Stan::Szukaj)
        QCOMPARE(plan.aktywne, active);
    else
        QVERIFY(plan.kryteria.words.isEmpty() && plan.kryteria.ranges.isEmpty() &&
                plan.kryteria.firmId.isEmpty());
}

void TstFindLogic::priceAndManufacturerNarrowTheSearch_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("state");
    // The statement's conditions beyond the fixed ones, with their values in order.
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QVariantList>("values");
    const int nic = int(Kryteria::Plan::Stan::Nic);
    const int odDo = int(Kryteria::Plan::Stan::OdWiekszeNizDo);
    const int szukaj = int(Kryteria::Plan::Stan::Szukaj);
    // A group only narrows a search that something else has started: alone it gives nic, but
    // beside a manufacturer it adds a clause of its own.
    QTest::newRow("a group alone is nothing") << "3"
                                              << ""
                                              << ""
                                              << "" << nic << "" << QVariantList{};
    QTest::newRow("a manufacturer alone lists its machines")
        << ""
        << "7"
        << ""
        << "" << szukaj << " AND Firma.id=?" << QVariantList{7LL};
    // Placeholders are filled by position, so the values have to follow the order of the clauses:
    // group 3, then manufacturer 7.
    QTest::newRow("group and manufacturer")
        << "3"
        << "7"
        << ""
        << "" << szukaj << " AND Maszyna.grupa=? AND Firma.id=?" << QVariantList{3LL, 7LL};
    QTest::newRow("price from") << ""
                                << ""
                                << "80,5"
                                << "" << szukaj << " AND Maszyna.cena>=?" << QVariantList{80.5};
    QTest::newRow("price up to") << ""
                                 << ""
                                 << ""
                                 << "120" << szukaj << " AND Maszyna.cena<=?"
                                 << QVariantList{120.0};
    // Equal ends still give two clauses and bind 50 twice.
    QTest::newRow("price range") << ""
                                 << ""
                                 << "50"
                                 << "50" << szukaj << " AND Maszyna.cena>=? AND Maszyna.cena<=?"
                                 << QVariantList{50.0, 50.0};
    // Manufacturer 7 would be enough for a search by itself; the unreadable price holds it up all
    // the same.
    QTest::newRow("a bad price field holds the search up")
        << ""
        << "7"
        << "tanio"
        << "100" << int(Kryteria::Plan::Stan::ZlaLiczba) << "" << QVariantList{};
    QTest::newRow("price from above to finds nothing") << ""
                                                       << ""
                                                       << "200"
                                                       << "100" << odDo << "" << QVariantList{};
}

void TstFindLogic::priceAndManufacturerNarrowTheSearch()
{
    QFETCH(QString, group);
    QFETCH(QString, firm);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, state);
    QFETCH(QString, conditions);
    QFETCH(QVariantList, values);
    // Set by member name, so the text and the parameter conditions keep their defaults and only
    // these four fields take part.
    Kryteria::Pola pola;
    pola.grupaId = group;
    pola.firmaId = firm;
    pola.cenaOd = from;
    pola.cenaDo = to;
    const Kryteria::Plan plan = Kryteria::zaplanuj(pola);
    QCOMPARE(int(plan.stan), state);
    // A plan that is not a search gives no statement, so the conditions and values of such rows
    // are not looked at.
    if (plan.stan != Kryteria::Plan::Stan::Szukaj)
        return;
    const Statements::Prepared p = Statements::findMachines(plan.kryteria);
    // The expected text is tied to the last fixed condition before it and to ORDER BY after it, so
    // one clause too many or in another order fails as well.
    QVERIFY2(
        p.sql.contains(QStringLiteral("Firma.xi=0") + conditions + QStringLiteral(" ORDER BY")),
        qPrintable(p.sql));
    QCOMPARE(p.values, values);
}

void TstFindLogic::everyValueIsBoundNeverInTheText()
{
    // Punctuation splits this into zz, drop, table and maszyna. The quotes and semicolons are lost
    // on the way, while the words go on as values and must not show up in the SQL.
    const QString marker = QStringLiteral("zz'\"; DROP TABLE Maszyna; --");
    // The three conditions cover a lower bound alone, an upper bound alone and both, since each
    // shape produces a different number of placeholders.
    const Kryteria::Plan plan =
        Kryteria::zaplanuj({marker + QStringLiteral(" druga"),
                            QStringLiteral("8"),
                            {{QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("")},
                             {QStringLiteral("4"), QStringLiteral(""), QStringLiteral("7")},
                             {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("9")}}});
    QCOMPARE(plan.stan, Kryteria::Plan::Stan::Szukaj);
    const Statements::Prepared p = Statements::findMachines(plan.kryteria);
    // Checked with zz and druga because the statement itself names Maszyna, so finding that word
    // would prove nothing.
    QVERIFY(!p.sql.contains(QStringLiteral("zz")));
    QVERIFY(!p.sql.contains(QStringLiteral("druga")));
    // One placeholder more or less than the values would shift what is bound to the rest.
    QCOMPARE(p.sql.count(u'?'), p.values.size());
    // The text's words, folded: a word's start, and inside the text for the early check.
    QVERIFY(p.values.contains(QVariant(QStringLiteral("% zz%"))));
    QVERIFY(p.values.contains(QVariant(QStringLiteral("%maszyna%"))));
    // Folding turns the word into lower case, so a check for capitals alone could miss it.
    QVERIFY(!p.sql.contains(QStringLiteral("DROP"), Qt::CaseInsensitive));
    QVERIFY(p.values.contains(QVariant(1.5)));
    QVERIFY(p.sql.endsWith(QStringLiteral("LIMIT 501")));
    // Keys that are not decimal integers never make a statement.
    QVERIFY_THROWS_EXCEPTION(
        std::exception, Kryteria::zaplanuj({QStringLiteral("a"), QStringLiteral("1 OR 1"), {}}));
}

void TstFindLogic::rangesShowAsOneValueOrTwo_data()
{
    QTest::addColumn<QVariant>("from");
    QTest::addColumn<QVariant>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QVariant() << QVariant() << "";
    // Equal ends are shown as one number and not as 60–60.
    QTest::newRow("a value") << QVariant(60.0) << QVariant(60.0) << "60";
    QTest::newRow("a range") << QVariant(2.0) << QVariant(6.5) << QStringLiteral("2–6,5");
}

void TstFindLogic::rangesShowAsOneValueOrTwo()
{
    QFETCH(QVariant, from);
    QFETCH(QVariant, to);
    QFETCH(QString, text);
    // tekstZakresu takes no locale, so the comma in 6,5 has to come from the default one. The
    // default is set to C afterwards, so that the tests that follow do not run with the Polish
    // one.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(tekstZakresu(from, to), text);
    QLocale::setDefault(QLocale::c());
}

void TstFindLogic::columnsSortNumbersAsNumbersAndTextsInPolishOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    // By code point the order would be Lemiesz, Zet, mak, Łuk, Żuraw; the Polish order also
    // disregards case.
    QTest::newRow("names, ł between l and m")
        << 0 << int(Qt::AscendingOrder) << QStringList{"Lemiesz", "Łuk", "mak", "Zet", "Żuraw"};
    // As text, 100 would come before 20 and 9,5.
    QTest::newRow("price as a number, empty last")
        << 4 << int(Qt::AscendingOrder) << QStringList{"Zet", "Żuraw", "Łuk", "mak", "Lemiesz"};
    // Not simply the ascending list turned round: that would bring Lemiesz, which has no price, to
    // the top. The comparison has to take the sort order into account.
    QTest::newRow("price descending, empty still last")
        << 4 << int(Qt::DescendingOrder) << QStringList{"mak", "Łuk", "Żuraw", "Zet", "Lemiesz"};
    // Column 5 is the first parameter, after the five fixed columns 0 to 4. Żuraw's range of 2 to
    // 6 counts as 2, between -1 and 9.
    QTest::newRow("parameter by its lowest value")
        << 5 << int(Qt::AscendingOrder) << QStringList{"Zet", "Żuraw", "Łuk", "mak", "Lemiesz"};
}

void TstFindLogic::columnsSortNumbersAsNumbersAndTextsInPolishOrder()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    // Gives a row a single pair of values, matching the single parameter header passed to ustaw()
    // below. An invalid QVariant stands for a missing value.
    auto row = [](const char *name, QVariant cena, QVariant od, QVariant doo) {
        Wynik w;
        w.nazwa = QString::fromUtf8(name);
        w.cena = cena;
        w.wartosci << qMakePair(od, doo);
        return w;
    };
    ModelWynikow model;
    // This order is none of the expected ones, so a proxy that left the rows alone would fail in
    // each case.
    model.ustaw({row("mak", 100.0, 10.0, 10.0), row("Żuraw", 9.5, 2.0, 6.0),
                 row("Łuk", 20.0, 9.0, 9.0), row("Zet", -3.0, -1.0, -1.0),
                 row("Lemiesz", QVariant(), QVariant(), QVariant())},
                {QStringLiteral("moc (kW)")});
    SortowanieWynikow sorted;
    sorted.setSourceModel(&model);
    sorted.sort(column, Qt::SortOrder(order));
    QStringList got;
    // Reads the names in the proxy's order, whichever column was sorted.
    for (int r = 0; r < sorted.rowCount(); ++r)
        got << sorted.index(r, 0).data().toString();
    QCOMPARE(got, names);
    QCOMPARE(sorted.headerData(5, Qt::Horizontal).toString(), QStringLiteral("moc (kW)"));
}

namespace
{
// Entries differ by machine id and, if given, by manufacturer id; the name follows from the
// machine id. Two calls with the same arguments give equal entries, which the comparisons below
// rely on.
OstatniaMaszyna maszyna(int id, int firma = 1)
{
    return {QStringLiteral("2"),   QString::number(firma),
            QString::number(id),   QStringLiteral("PL %1").arg(id),
            QStringLiteral("typ"), QStringLiteral("Przykład")};
}
} // namespace

void TstFindLogic::resultsCsvIsTheTableAsListed()
{
    Wynik a;
    a.nazwa = QStringLiteral("=2+3");
    // The semicolon is also the separator, so this field has to come out in quotes.
    a.typ = QStringLiteral("PO-3; nowy");
    a.producent = QStringLiteral("Przykład");
    a.grupa = QStringLiteral("Pługi");
    a.cena = -1.5;
    a.wartosci = {qMakePair(QVariant(2.0), QVariant(6.5)),
                  qMakePair(QVariant(-4.0), QVariant(-4.0))};
    Wynik b;
    b.nazwa = QStringLiteral("PL 400");
    // A null double is a valid QVariant, unlike the QVariant() below, and would convert to 0. It
    // has to be written as an empty field all the same.
    b.cena = QVariant(QMetaType(QMetaType::Double));
    b.wartosci = {qMakePair(QVariant(), QVariant()), qMakePair(QVariant(100.0), QVariant(100.0))};
    const QByteArray csv =
        tekstCsv(wierszeWynikow({a, b}, {QStringLiteral("moc [kW]"), QStringLiteral("-masa [kg]")},
                                QLocale(QLocale::Polish, QLocale::Poland)));
    // Texts that would start a formula get an apostrophe; numbers, negative ones too, stay
    // numbers; a range is text; a missing value is empty.
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                             "nazwa;typ;producent;grupa;cena (tys.zł);moc [kW];'-masa [kg]\r\n"
                             "'=2+3;\"PO-3; nowy\";Przykład;Pługi;-1,5;2–6,5;-4\r\n"
                             "PL 400;;;;;;100\r\n"));
}

void TstFindLogic::recentListKeepsTenNewestOnce()
{
    QList<OstatniaMaszyna> l;
    for (int i = 1; i <= 12; ++i)
        l = Ostatnie::dodaj(l, maszyna(i));
    // The newest comes first, so after 1 to 12 the entries 1 and 2 have dropped off the end.
    QCOMPARE(l.size(), 10);
    QCOMPARE(l.first().maszynaId, QStringLiteral("12"));
    QCOMPARE(l.last().maszynaId, QStringLiteral("3"));
    // Seen again: to the top, not twice.
    l = Ostatnie::dodaj(l, maszyna(5));
    // Entry 5 was moved and not added, so nothing was pushed out to make room.
    QCOMPARE(l.size(), 10);
    QCOMPARE(l.first().maszynaId, QStringLiteral("5"));
    QCOMPARE(std::count_if(l.cbegin(), l.cend(), [](auto &m) { return m.maszynaId == "5"; }), 1);
    // The same machine under another manufacturer is another entry.
    l = Ostatnie::dodaj(l, maszyna(5, 2));
    QCOMPARE(l[0].firmaId, QStringLiteral("2"));
    QCOMPARE(l[1].firmaId, QStringLiteral("1"));
    // Removal goes by manufacturer as well: only the entry under 2 goes, and the one under 1 moves
    // back to the top.
    l = Ostatnie::usun(l, maszyna(5, 2));
    QCOMPARE(l.first().firmaId, QStringLiteral("1"));
    QCOMPARE(maszyna(7).etykieta(), QStringLiteral("PL 7 typ — Przykład"));
}

void TstFindLogic::recentFileRoundTripsAnyText()
{
    Ostatnie::Stan stan;
    OstatniaMaszyna odd = maszyna(1);
    // Comma, equals sign, brackets and line break are syntax in the file, so they have to be
    // escaped on writing. The literal %20 must come back as those three characters and not as a
    // blank.
    odd.nazwa = QStringLiteral("a,b=c [d]\n;e %20 ñ€日 😀");
    // An empty field still has to be written as a field, because an entry with too few of them
    // counts as damage.
    odd.typ = QString();
    stan.listy[QStringLiteral("db.example:3306/korvalo3a")] = {odd, maszyna(2)};
    // The section name itself contains ] and =, so the first bracket in it must not be taken for
    // its end.
    stan.listy[QStringLiteral("[::1]:3307/x=y]")] = {maszyna(3)};
    // The user's settings share the file, whatever their text.
    stan.ustawienia[QStringLiteral("folder")] =
        QStringLiteral("C:\\Dokumenty użytkownika\\a=b [c]");
    stan.ustawienia[QStringLiteral("porownanie/rozmiar")] = QStringLiteral("900x600");
    Ostatnie::Stan back;
    // First the text form alone, in memory; the same state then goes through a real file below.
    QVERIFY(Ostatnie::czytaj(Ostatnie::tekst(stan), back));
    QCOMPARE(back, stan);

    QTemporaryDir dir;
    // The folder sub does not exist yet: reading has to give an empty state without an error, and
    // saving has to create the folder.
    const Ostatnie::Plik plik(dir.filePath(QStringLiteral("sub/recent.ini")));
    QCOMPARE(plik.wczytaj(), Ostatnie::Stan{});
    QVERIFY(plik.zapisz(stan));
    QCOMPARE(plik.wczytaj(), stan);

    // One setting changed keeps the lists and the other settings.
    QVERIFY(plik.zapiszUstawienie(QStringLiteral("folder"), QStringLiteral("/tmp/x")));
    QCOMPARE(plik.ustawienie(QStringLiteral("folder")), QStringLiteral("/tmp/x"));
    QCOMPARE(plik.wczytaj().listy, stan.listy);
    QCOMPARE(plik.ustawienie(QStringLiteral("porownanie/rozmiar")), QStringLiteral("900x600"));
}

void TstFindLogic::damagedRecentFileReadsAsEmpty_data()
{
    QTest::addColumn<QByteArray>("text");
    // Each row breaks one rule. A sound entry is a running number, =, three integer keys and three
    // texts, standing below a section line.
    QTest::newRow("entry before any section") << QByteArray("1=2,1,3,a,b,c\n");
    QTest::newRow("too few fields") << QByteArray("[k]\n1=2,1,3,a\n");
    // Entries count up from 1, so a list that starts at 2 is refused.
    QTest::newRow("numbers out of order") << QByteArray("[k]\n2=2,1,3,a,b,c\n");
    // Unescaped, the third key reads "3 OR 1". It is refused on reading, before it could be used
    // as a key.
    QTest::newRow("key that is not a number") << QByteArray("[k]\n1=2,1,3%20OR%201,a,b,c\n");
    QTest::newRow("unclosed section") << QByteArray("[k\n");
    QTest::newRow("same section twice") << QByteArray("[k]\n[k]\n");
    QTest::newRow("settings twice") << QByteArray("[ustawienia]\na=1\n[ustawienia]\nb=2\n");
    QTest::newRow("same setting twice") << QByteArray("[ustawienia]\na=1\na=2\n");
    // The length is given because the data starts with a NUL, at which the constructor would
    // otherwise stop and leave an empty text. The 12 includes the literal's closing NUL.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
}

void TstFindLogic::damagedRecentFileReadsAsEmpty()
{
    QFETCH(QByteArray, text);
    Ostatnie::Stan stan;
    QVERIFY(!Ostatnie::czytaj(text, stan));
}

void TstFindLogic::damagedRecentFileIsWrittenAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recent.ini"));
    {
        // The inner block closes the file, so its content is on disk before Plik reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[k]\n1=broken\n");
    }
    const Ostatnie::Plik plik(path);
    // Reading is also what repairs: the call returns an empty state and leaves a well-formed file
    // behind, which the parse below confirms.
    QCOMPARE(plik.wczytaj(), Ostatnie::Stan{});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    Ostatnie::Stan stan;
    QVERIFY(Ostatnie::czytaj(f.readAll(), stan));
    QCOMPARE(stan, Ostatnie::Stan{});

    // Well formed but over 1 MiB: not ours either.
    {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(Ostatnie::tekst(Ostatnie::Stan{{{QStringLiteral("k"), {maszyna(1)}}}, {}}));
        // The padding alone is 1 MiB, so with the entry before it the file is over the limit.
        big.write(QByteArray(1024 * 1024, ';'));
    }
    QCOMPARE(plik.wczytaj(), Ostatnie::Stan{});
    // Shows that the large file was replaced on disk and not merely ignored in memory.
    QVERIFY(QFileInfo(path).size() < 1024);

    // A folder where the file should be: empty, and no stop.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.ini")));
    const Ostatnie::Plik folder(dir.filePath(QStringLiteral("dir.ini")));
    QCOMPARE(folder.wczytaj(), Ostatnie::Stan{});
    Ostatnie::Stan jeden;
    jeden.listy[QStringLiteral("k")] = {maszyna(1)};
    // The save has to report failure, since a folder must not be replaced by a file.
    QVERIFY(!folder.zapisz(jeden));
}

void TstFindLogic::recentPathThatIsNotARegularFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to another file") << "link";
    // Reading from /dev/zero has no end, so a reader that followed the link would not come back.
    QTest::newRow("link to /dev/zero") << "zero";
    // Writing through this link would create the file nowhere, which the folder listing at the end
    // would show.
    QTest::newRow("link to nowhere") << "dangling";
    // Opening a FIFO for reading normally blocks until someone writes to it, so a plain open would
    // hang the program.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
}

// Whatever is at the path is not read, not waited on, not written through and not
// replaced: it counts as no state.
void TstFindLogic::recentPathThatIsNotARegularFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recent.ini"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const QByteArray otherText("someone else's file\n");
    {
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(otherText);
    }
    // The POSIX calls below take the path as bytes in the file system's encoding.
    const QByteArray p = QFile::encodeName(path);
    // Makes one thing at the path. For the device, mknod() is part of the condition: success makes
    // it false and control goes on to the folder test, which does not match, while failure leads
    // to the skip.
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(other, path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(p.constData(), 0600), 0);
    else if (kind == QLatin1String("device") &&
             ::mknod(p.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("making a device node needs root");
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("recent.ini")));
    struct stat before {
    };
    // lstat() describes the link itself; stat() would follow it and fail on the dangling one.
    QCOMPARE(::lstat(p.constData(), &before), 0);

    const Ostatnie::Plik plik(path);
    QCOMPARE(plik.wczytaj(), Ostatnie::Stan{});
    QVERIFY(!plik.zapisz(Ostatnie::Stan{{{QStringLiteral("k"), {maszyna(1)}}}, {}}));

    struct stat after {
    };
    QCOMPARE(::lstat(p.constData(), &after), 0);
    // Writing a new file and renaming it over the path would change the inode, so equal numbers
    // mean that the thing was not replaced.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QFile f(other);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), otherText);
    // System is needed to list FIFOs, devices and broken links, and Hidden to show dot files. The
    // exact list proves that no lock, temporary file or link target was left behind.
    QStringList expected{QStringLiteral("other.txt"), QStringLiteral("recent.ini")};
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDir::Name),
             expected);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(path).isEmpty());
}

namespace
{
// Rounds per process. It must not be less than Ostatnie::ile, or the expected list in the test
// below would run into negative ids.
constexpr int kZmian = 300;

// One of the two programs: each time a machine viewed, then a setting of its own
// kept, and the menu read again, as the program does.
int zmieniajOstatnie(const QString &sciezka, const QString &nazwa)
{
    const Ostatnie::Plik plik(sciezka);
    for (int i = 0; i < kZmian; ++i) {
        // Reading, changing and writing have to be one step under the lock. With a separate
        // wczytaj() and zapisz(), whatever the other process stored in between would be lost.
        const bool dodana = plik.zmien([&](Ostatnie::Stan &stan) {
            stan.listy[nazwa] = Ostatnie::dodaj(stan.listy.value(nazwa), maszyna(i));
            return true;
        });
        // Each round keeps a key of its own, a/0 to a/299 for the name a, so a single lost write
        // can be counted later. A failed update ends the process with 1, which the parent checks.
        if (!dodana ||
            !plik.zapiszUstawienie(nazwa + u'/' + QString::number(i), QString::number(i)))
            return 1;
        // The result is not used, but the read matters: wczytaj() rewrites a file it finds
        // damaged, so catching one half-written would wipe out the other process's changes.
        plik.wczytaj();
    }
    return 0;
}
} // namespace

void TstFindLogic::twoProgramsUpdatingTheRecentFileKeepEveryChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recent.ini"));
    // A third program's list and setting, there before both.
    Ostatnie::Stan poczatek;
    poczatek.listy[QStringLiteral("inna")] = {maszyna(7)};
    poczatek.ustawienia[QStringLiteral("folder")] = QStringLiteral("/x");
    // Saved before the children start, so both of them find it and have to carry it along.
    QVERIFY(Ostatnie::Plik(path).zapisz(poczatek));

    QProcess a, b;
    // Both are started before either is waited for; otherwise they would run in turn and not
    // compete for the file.
    a.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--recent"), path, "a"});
    b.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--recent"), path, "b"});
    QVERIFY(a.waitForFinished(240000));
    QVERIFY(b.waitForFinished(240000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const Ostatnie::Stan stan = Ostatnie::Plik(path).wczytaj();
    QList<OstatniaMaszyna> dziesiec;
    // Newest first: with 300 rounds and a list of ten, the ids 299 down to 290.
    for (int i = kZmian - 1; i >= kZmian - Ostatnie::ile; --i)
        dziesiec << maszyna(i);
    for (const QString &nazwa : {QStringLiteral("a"), QStringLiteral("b")}) {
        QCOMPARE(stan.listy.value(nazwa), dziesiec);
        int kept = 0;
        // The comparison adds 0 or 1. A missing key gives an empty string, which equals no number,
        // so it is not counted.
        for (int i = 0; i < kZmian; ++i)
            kept += stan.ustawienia.value(nazwa + u'/' + QString::number(i)) == QString::number(i);
        QCOMPARE(kept, kZmian);
    }
    QCOMPARE(stan.listy.value(QStringLiteral("inna")), poczatek.listy.value("inna"));
    QCOMPARE(stan.ustawienia.value(QStringLiteral("folder")), QStringLiteral("/x"));
    // The lock went with its last holder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("recent.ini")});
}

void TstFindLogic::aLockLeftByAProgramThatDiedIsTakenOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recent.ini"));
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
    // The child prints only once it holds the lock; killing it sooner might leave no lock to take
    // over.
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readAll(), QByteArray("held\n"));
    // On Unix this is SIGKILL, so the child's QLockFile is not destroyed and its file stays
    // behind.
    holder.kill();
    // Waiting also reaps the child. Until then its process id still exists, and QLockFile goes by
    // that id to tell whether a holder is alive.
    QVERIFY(holder.waitForFinished(30000));
    // Makes sure there is a left-over lock; without one the save below would prove nothing.
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
    QVERIFY(Ostatnie::Plik(path).zapiszUstawienie(QStringLiteral("folder"), QStringLiteral("/y")));
    QCOMPARE(Ostatnie::Plik(path).ustawienie(QStringLiteral("folder")), QStringLiteral("/y"));
}

// Run with "--recent <file> <name>", the test binary is one of the two programs
// above; with "--hold <file>", one that takes the file's lock and is killed holding it.
int main(int argc, char **argv)
{
    // Made before the arguments are examined, so the child modes have an application object too.
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        // The name has to be the one the state file is locked under, its path with .lock added, or
        // the parent's test would pass without meeting a lock.
        QLockFile lock(QString::fromLocal8Bit(argv[2]) + QStringLiteral(".lock"));
        if (!lock.lock())
            return 1;
        // Output to a pipe is buffered, so without the flush the parent would wait for the word in
        // vain.
        QTextStream(stdout) << "held\n" << Qt::flush;
        // Far longer than the parent's 30 seconds of waiting, yet it ends by itself if the parent
        // never gets to kill it.
        QThread::sleep(300);
        return 0;
    }
    // Both modes need an exact argument count and their own first word, so ordinary QTest options
    // fall through to qExec().
    if (argc == 4 && qstrcmp(argv[1], "--recent") == 0)
        return zmieniajOstatnie(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TstFindLogic test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_findlogic.moc"
