/*
 * Creates a catalogue on a test server and runs searches against it, comparing the rows that come
 * back with fixed lists. A search starts as form fields in Kryteria::Pola, becomes a plan, then a
 * statement with separate values, and returns through the query object as Wynik rows. The tests
 * share one connection and one query object, so a test closes the query after reading it and
 * before the next statement is set. Expected names, ids and counts are tied to the rows in that
 * catalogue. The last test also changes global server settings and puts them back.
 */
#include <QtTest>

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "harness/findcatalogue.h"
#include "harness/zapytanieinstrukcji.h"
#include "logic/find/kryteria.h"
#include "logic/find/wyniki.h"

// Machine searches against the real server: which rows match, and that a
// user's text never becomes part of a statement.
class TstFindSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void textMatchesNameTypeOrMaker_data();
    void textMatchesNameTypeOrMaker();
    void anyTextIsSearchedSafely_data();
    void anyTextIsSearchedSafely();
    void parameterConditions_data();
    void parameterConditions();
    void conditionColumnsShowValueOrRange();
    void rowsComeInTheOrderShown_data();
    void rowsComeInTheOrderShown();
    void atMost500RowsAndTheCapIsKnown();
    void parameterListOffersWhatMachinesHave_data();
    void parameterListOffersWhatMachinesHave();
    void priceAndManufacturerNarrowTheRows_data();
    void priceAndManufacturerNarrowTheRows();
    void manufacturerListOffersLiveMakers_data();
    void manufacturerListOffersLiveMakers();
    void generalLogShowsNoUserTextInAStatement();

private:
    // fetched receives the number of rows the server sent, which can be one more than the list
    // returned. With kolumna at -1 the rows come in the default order, by name and type.
    QList<Wynik> search(const Kryteria::Pola &pola, int *fetched = nullptr, int kolumna = -1,
                        bool malejaco = false);
    static QStringList names(const QList<Wynik> &rows);

    FindCatalogue m_catalogue;
    // Both pointers stay null if initTestCase() stops early. They are children of the test object,
    // but cleanupTestCase() deletes them by hand to control the order.
    Polaczenie *m_db = nullptr;
    ZapytanieInstrukcji *m_q = nullptr;
};

void TstFindSearch::initTestCase()
{
    REQUIRE_TEST_DB();
    // create() answers with an error text, so an empty string means success. On failure QCOMPARE
    // returns here, before a connection is made.
    QCOMPARE(m_catalogue.create(), QString());
    m_db = new Polaczenie(QStringLiteral("find-search"), this);
    m_db->setServer(TestDb::host());
    m_db->setPort(TestDb::port());
    m_db->setDatabase(m_catalogue.name());
    m_db->setUser(FindCatalogue::user());
    m_db->setPassword(FindCatalogue::password());
    m_db->open();
    m_q = new ZapytanieInstrukcji(m_db, this);
}

void TstFindSearch::cleanupTestCase()
{
    // The query goes before the connection it was built on. Deleting a child also takes it off its
    // parent's list, so nothing is deleted twice, and the connection is gone before m_catalogue is
    // destroyed with the test object.
    delete m_q;
    delete m_db;
}

// Plans the form fields, runs the statement and converts the rows. It returns with the shared
// query closed, so calls can follow one another.
QList<Wynik> TstFindSearch::search(const Kryteria::Pola &pola, int *fetched, int kolumna,
                                   bool malejaco)
{
    const Kryteria::Plan plan = Kryteria::zaplanuj(pola, kolumna, malejaco);
    // Fields that give no search send nothing to the server. The list is then empty, just as when
    // no row matches, and *fetched keeps its old value.
    if (plan.stan != Kryteria::Plan::Stan::Szukaj)
        return {};
    const Statements::Prepared p = Statements::findMachines(plan.kryteria);
    m_q->setStatement(p.sql, p.values);
    m_q->open();
    // Counted before the conversion below, which is given findShown as its limit; later the
    // surplus row could no longer be seen.
    if (fetched)
        *fetched = m_q->rowCount();
    // The number of value columns comes from the plan's active conditions, not from pola, because
    // a condition without a parameter gets no column.
    const QList<Wynik> rows = wynikiZapytania(*m_q, int(plan.aktywne.size()), findShown);
    m_q->close();
    return rows;
}

// Joins machine and maker as "PL 400|Agromet". The maker has to be in the text because a machine
// with two makers gives two rows that differ only there.
QStringList TstFindSearch::names(const QList<Wynik> &rows)
{
    QStringList n;
    for (const Wynik &w : rows)
        n << w.nazwa + u'|' + w.producent;
    return n;
}

// The lists are compared without sorting, so they must be written in the default order, by name
// and type.
void TstFindSearch::textMatchesNameTypeOrMaker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // Never found, whatever the text: a deleted machine, group, firm or link, a
    // group without its type row, a machine with only a dealer link.
    // The group "Pługi" holds "PL 400" too.
    const QStringList ploughs{"PL 400|Agromet", "Pług dwufirmowy|Agromet",
                              "Pług dwufirmowy|Przykład", "Pług obracalny|Przykład",
                              "PŁUG ZĘBATY|Przykład"};
    QTest::newRow("without diacritics") << "plug" << ploughs;
    QTest::newRow("upper case with diacritics") << "PŁUG" << ploughs;
    QTest::newRow("ą as a") << "ciagnik" << QStringList{"Ciągnik C-60|Przykład"};
    // Each word has to match, but not in the same field: "pług" alone finds five rows, and "3"
    // leaves one of them.
    QTest::newRow("every word, anywhere") << "pług 3" << QStringList{"Pług obracalny|Przykład"};
    QTest::newRow("words in name and type") << "zebaty PZ" << QStringList{"PŁUG ZĘBATY|Przykład"};
    QTest::newRow("the maker's name")
        << "agromet" << QStringList{"PL 400|Agromet", "Pług dwufirmowy|Agromet"};
    // Would be found if the fields were joined without a separator before matching.
    QTest::newRow("a word that only spans two fields") << "obracalnypo" << QStringList{};
    // The percent sign is dropped and does not act as a wildcard. "Siewnik 1000" is found because
    // 100 begins the word 1000.
    QTest::newRow("digits begin a word")
        << "100%"
        << QStringList{"Masowy 100|Masówka", "Siewnik 100%|Przykład", "Siewnik 1000|Przykład"};
    QTest::newRow("punctuation alone is no word") << "%" << QStringList{};
    // Searched as the two words "S" and "1". "Masowy 100" has a word beginning with 1 but none
    // beginning with S, so it stays out.
    QTest::newRow("underscore separates")
        << "S_1" << QStringList{"Siewnik 100%|Przykład", "Siewnik 1000|Przykład"};
    QTest::newRow("backslash separates") << "a\\b" << QStringList{"Brona a\\b|Przykład"};
    QTest::newRow("ten words") << "p pl plu plug o ob obr 3 pr prz"
                               << QStringList{"Pług obracalny|Przykład"};
    // Differs from the row above only in its tenth word. If words past some lower count were
    // ignored, the plough would still be found here.
    QTest::newRow("ten words, the last one missing")
        << "p pl plu plug o ob obr 3 pr zzz" << QStringList{};
    QTest::newRow("nothing like it") << "kombajn" << QStringList{};
    // As part of the statement this could make the condition true for each row. As plain words it
    // has to match like other text, and nothing does.
    QTest::newRow("SQL text") << "' OR '1'='1' --" << QStringList{};
}

void TstFindSearch::textMatchesNameTypeOrMaker()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QCOMPARE(names(search({text, QString(), {}})), found);
}

// There is no column of expected rows: these texts are only required to leave the catalogue and
// the connection working.
void TstFindSearch::anyTextIsSearchedSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("10,000 characters") << QString(10000, u'ł');
    QString words;
    // Builds "s0 s1 s2 ..." until at least 10,000 characters are there, then cuts to the exact
    // length. The words differ, so dropping repeated words would not shorten the list.
    for (int i = 0; words.size() < 10000; ++i)
        words += QStringLiteral("s%1 ").arg(i);
    QTest::newRow("10,000 characters of different words") << words.left(10000);
    QTest::newRow("control characters") << QStringLiteral("a\x01\x1b\x7f");
    QTest::newRow("emoji") << QStringLiteral("😀🚜");
    QTest::newRow("quotes and semicolons") << QStringLiteral("\"';\\'; DROP TABLE Maszyna;");
}

void TstFindSearch::anyTextIsSearchedSafely()
{
    QFETCH(QString, text);
    // The result is ignored on purpose. The search after it uses the same connection and query, so
    // it also shows that this text left them usable.
    search({text, QString(), {}});
    // The catalogue is still whole.
    QCOMPARE(search({QStringLiteral("Masowy"), QString(), {}}).size(), findShown);
}

// A condition is a parameter id, a lower and an upper bound, the bounds as typed. The texts use
// both a decimal comma ("99,5") and a decimal point ("2.5").
void TstFindSearch::parameterConditions_data()
{
    using W = Kryteria::Warunek;
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<W>>("conditions");
    QTest::addColumn<QStringList>("found");
    const QString moc = QStringLiteral("1"), szer = QStringLiteral("2");
    QTest::newRow("value inside, range overlapping")
        << "" << QList<W>{{moc, "90", "110"}}
        << QStringList{"Pług obracalny|Przykład", "PL 400|Agromet"};
    // PL 400 has the range 80 to 120, which overlaps 61 to 99.5 since 80 is below 99.5 and 120 is
    // above 61. The tractor's single value 60 lies just under the lower bound.
    QTest::newRow("values outside, range overlapping")
        << "" << QList<W>{{moc, "61", "99,5"}} << QStringList{"PL 400|Agromet"};
    QTest::newRow("a value is not widened by its range")
        << "" << QList<W>{{moc, "65", "70"}} << QStringList{};
    // PL 400 begins at exactly 80, so a range that meets the bound in one point counts as
    // overlapping.
    QTest::newRow("range touching the bound, value 0 without a real range")
        << "" << QList<W>{{moc, "", "80"}}
        << QStringList{"Ciągnik C-60|Przykład", "PL 400|Agromet", "Siewnik 100%|Przykład"};
    QTest::newRow("above everything") << "" << QList<W>{{moc, "130", ""}} << QStringList{};
    // Empty bounds still narrow the rows, to machines that have the parameter. Only a condition
    // without a parameter id is dropped.
    QTest::newRow("empty od and do: having the parameter")
        << "" << QList<W>{{moc, "", ""}}
        << QStringList{"Ciągnik C-60|Przykład", "Pług obracalny|Przykład", "PL 400|Agromet",
                       "Siewnik 100%|Przykład"};
    // Both conditions must hold for the same machine, and no machine has live values for both
    // parameters.
    QTest::newRow("a deleted value row does not count")
        << "" << QList<W>{{moc, "", ""}, {szer, "", ""}} << QStringList{};
    QTest::newRow("two manufacturers, two rows")
        << "" << QList<W>{{szer, "2", "2.5"}}
        << QStringList{"Pług dwufirmowy|Agromet", "Pług dwufirmowy|Przykład"};
    // The same condition finds four rows without a group; group 1 removes the tractor and the
    // seeder.
    QTest::newRow("group and condition")
        << "1" << QList<W>{{moc, "", ""}}
        << QStringList{"Pług obracalny|Przykład", "PL 400|Agromet"};
}

void TstFindSearch::parameterConditions()
{
    QFETCH(QString, group);
    QFETCH(QList<Kryteria::Warunek>, conditions);
    QFETCH(QStringList, found);
    // Both sides are sorted, so the data rows may list machines in any order. The order itself is
    // checked in rowsComeInTheOrderShown().
    QStringList got = names(search({QString(), group, conditions}));
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

void TstFindSearch::conditionColumnsShowValueOrRange()
{
    // The search runs with a default locale whose decimal sign is a comma, and the price must
    // still arrive as 14.5.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QList<Wynik> rows = search({QStringLiteral("4"),
                                      QString(),
                                      {{QString(), QString(), QString()},
                                       {QStringLiteral("1"), QString(), QStringLiteral("100")}}});
    // Set before the first check, because a failing QCOMPARE returns at once and would leave the
    // Polish locale to the tests that follow.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(names(rows), (QStringList{"Ciągnik C-60|Przykład", "PL 400|Agromet"}));
    // Two conditions went in, but the one without a parameter gets no column. Index 0 is therefore
    // the power condition, although it was second in the form.
    QCOMPARE(rows[0].wartosci.size(), 1);
    QCOMPARE(tekstZakresu(rows[0].wartosci[0].first, rows[0].wartosci[0].second),
             QStringLiteral("60"));
    // The pair holds the two ends of the range and shows with an en dash between them; the
    // tractor's single value above shows as one number.
    QCOMPARE(tekstZakresu(rows[1].wartosci[0].first, rows[1].wartosci[0].second),
             QStringLiteral("80–120"));
    QCOMPARE(rows[1].grupa, QStringLiteral("Pługi"));
    QCOMPARE(rows[1].cena.toDouble(), 14.5);
    // Group, firm and machine id in that order. Together they identify the row, since a machine
    // can appear once for each of its makers.
    QCOMPARE(rows[1].grupaId + u'/' + rows[1].firmaId + u'/' + rows[1].maszynaId,
             QStringLiteral("1/2/2"));
}

// Two machines are enough, because their orders by name and by price are opposite: the tractor
// costs 95.5 and has power 60, PL 400 costs 14.5 and starts at 80. Column 5 is the first condition
// column, right after the price.
void TstFindSearch::rowsComeInTheOrderShown_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("expected");
    const QStringList c60{"Ciągnik C-60|Przykład", "PL 400|Agromet"};
    const QStringList pl400{"PL 400|Agromet", "Ciągnik C-60|Przykład"};
    QTest::newRow("name and type") << -1 << false << c60;
    QTest::newRow("name, down") << 0 << true << pl400;
    QTest::newRow("price (95.5 and 14.5)") << 4 << false << pl400;
    QTest::newRow("price, down") << 4 << true << c60;
    QTest::newRow("condition's lowest value (60 and 80)") << 5 << false << c60;
    QTest::newRow("condition's lowest value, down") << 5 << true << pl400;
    // With one condition there is no column 9. The direction is dropped along with the column: a
    // reversed default order would put PL 400 first.
    QTest::newRow("a column that is not there: name and type") << 9 << true << c60;
}

void TstFindSearch::rowsComeInTheOrderShown()
{
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, expected);
    const Kryteria::Pola pola{
        QStringLiteral("4"), QString(), {{QStringLiteral("1"), QString(), QStringLiteral("100")}}};
    QCOMPARE(names(search(pola, nullptr, column, descending)), expected);
}

// The statement asks for one row more than is shown. That extra row is how a caller can tell that
// more machines match, without a separate count.
void TstFindSearch::atMost500RowsAndTheCapIsKnown()
{
    int fetched = 0;
    const QList<Wynik> rows = search({QStringLiteral("masowy"), QString(), {}}, &fetched);
    QCOMPARE(fetched, findShown + 1);
    QCOMPARE(rows.size(), findShown);
    QCOMPARE(rows.first().nazwa, QStringLiteral("Masowy 001"));
    // The numbers in the names are padded with zeros, so order by text is also order by number and
    // row 500 is "Masowy 500".
    QCOMPARE(rows.last().nazwa, QStringLiteral("Masowy 500"));
    // Below the cap, fetched is the real number of matches. A name such as "Masowy 050" would not
    // count, because its word begins with 0.
    search({QStringLiteral("masowy 50"), QString(), {}}, &fetched);
    QCOMPARE(fetched, 2); // 500, 501: a word begins with "50"
}

void TstFindSearch::parameterListOffersWhatMachinesHave_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("every group") << "" << QStringList{"moc [kW]", "szerokość [m]"};
    QTest::newRow("one group") << "6" << QStringList{"moc [kW]"};
    QTest::newRow("a deleted unit and the type code left out") << "2" << QStringList{"moc [kW]"};
    QTest::newRow("a group without parameters") << "5" << QStringList{};
}

void TstFindSearch::parameterListOffersWhatMachinesHave()
{
    QFETCH(QString, group);
    QFETCH(QStringList, offered);
    const Statements::Prepared p = Statements::findParameters(group);
    m_q->setStatement(p.sql, p.values);
    m_q->open();
    QStringList got;
    // Reads the query directly instead of through search(). The titles are compared unsorted, so
    // the order given by the statement is tested too.
    for (m_q->first(); !m_q->eof(); m_q->next())
        got << tytulParametru(m_q->asText(QStringLiteral("nazwa")),
                              m_q->asText(QStringLiteral("jednostka")));
    m_q->close();
    QCOMPARE(got, offered);
}

// The five text columns are text, group, firm, lowest and highest price; an empty one sets no
// limit.
void TstFindSearch::priceAndManufacturerNarrowTheRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("found");
    // Prices: Pług obracalny 40, PL 400 14,5, Ciągnik C-60 95,5, the rest none.
    QTest::newRow("price range, bounds included")
        << ""
        << ""
        << ""
        << "14,5"
        << "40" << QStringList{"PL 400|Agromet", "Pług obracalny|Przykład"};
    // If a missing price were read as 0, the machines without one would match here.
    QTest::newRow("price from: a machine without a price never matches")
        << ""
        << ""
        << ""
        << "0"
        << "" << QStringList{"Ciągnik C-60|Przykład", "PL 400|Agromet", "Pług obracalny|Przykład"};
    QTest::newRow("price up to, with text")
        << "plug"
        << ""
        << ""
        << ""
        << "50" << QStringList{"PL 400|Agromet", "Pług obracalny|Przykład"};
    QTest::newRow("a manufacturer alone: its machines, live links of type 1 only")
        << ""
        << ""
        << "2"
        << ""
        << "" << QStringList{"PL 400|Agromet", "Pług dwufirmowy|Agromet"};
    // The firm narrows rows, not just machines: this machine has two makers, and only the row of
    // firm 1 stays.
    QTest::newRow("a manufacturer: the other maker's row of a shared machine goes")
        << "dwufirmowy"
        << ""
        << "1"
        << ""
        << "" << QStringList{"Pług dwufirmowy|Przykład"};
    QTest::newRow("a dealer is no manufacturer") << ""
                                                 << ""
                                                 << "4"
                                                 << ""
                                                 << "" << QStringList{};
    QTest::newRow("a deleted firm finds nothing") << ""
                                                  << ""
                                                  << "3"
                                                  << ""
                                                  << "" << QStringList{};
    QTest::newRow("group and manufacturer")
        << ""
        << "6"
        << "1"
        << ""
        << ""
        << QStringList{"Brona a\\b|Przykład", "Siewnik 100%|Przykład", "Siewnik 1000|Przykład"};
}

void TstFindSearch::priceAndManufacturerNarrowTheRows()
{
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(QString, firm);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, found);
    Kryteria::Pola pola{text, group, {}};
    // The initialiser above fills only the first three fields. The firm and price limits are set
    // by name, and searches in the other tests leave them at their defaults.
    pola.firmaId = firm;
    pola.cenaOd = from;
    pola.cenaDo = to;
    QStringList got = names(search(pola));
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

void TstFindSearch::manufacturerListOffersLiveMakers_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("offered");
    // Never: a deleted firm, a dealer only, a firm of a deleted group or link alone.
    QTest::newRow("every group") << "" << QStringList{"Agromet", "Masówka", "Przykład"};
    QTest::newRow("one group") << "1" << QStringList{"Agromet", "Przykład"};
    QTest::newRow("a group of one maker") << "5" << QStringList{"Masówka"};
}

void TstFindSearch::manufacturerListOffersLiveMakers()
{
    QFETCH(QString, group);
    QFETCH(QStringList, offered);
    const Statements::Prepared p = Statements::findFirms(group);
    // The number of placeholders has to agree with the number of values both with and without a
    // group.
    QCOMPARE(p.sql.count(u'?'), p.values.size());
    m_q->setStatement(p.sql, p.values);
    m_q->open();
    QStringList got;
    for (m_q->first(); !m_q->eof(); m_q->next())
        got << m_q->asText(QStringLiteral("nazwa"));
    m_q->close();
    QCOMPARE(got, offered);
}

// Finds this connection's thread id, turns the server's general log on, runs one search with
// recognisable values and reads back what the server wrote down for that thread.
void TstFindSearch::generalLogShowsNoUserTextInAStatement()
{
    // A random marker cannot match an entry of another run. This form of the id has no hyphens, so
    // the marker stays one word in the search.
    const QString marker = QStringLiteral("zq") + QUuid::createUuid().toString(QUuid::Id128);
    m_q->setStatement(QStringLiteral("SELECT CONNECTION_ID() AS c"));
    m_q->open();
    const QString thread = m_q->asText(QStringLiteral("c"));
    m_q->close();

    // Our own reader of the log; other tests run on the server meanwhile, so
    // only this connection's entries count.
    TestDb::Connection reader(FindCatalogue::user(), FindCatalogue::password());
    QVERIFY2(reader.isOpen(), qPrintable(reader.error()));
    auto scalar = [&](const QString &sql) { return reader.texts(sql).value(0).value(0); };
    // Both settings are global to the server, so the old values are kept to be put back below.
    const QString wasOn = scalar(QStringLiteral("SELECT @@GLOBAL.general_log"));
    const QString wasOutput = scalar(QStringLiteral("SELECT @@GLOBAL.log_output"));
    QStringList prepared, executed, plain;
    // Another test may switch the log off meanwhile: then try again.
    for (int attempt = 0; attempt < 3 && (prepared.size() != 1 || executed.size() != 1);
         ++attempt) {
        prepared.clear();
        executed.clear();
        plain.clear();
        // With the output set to TABLE, the log can be read by SQL from mysql.general_log.
        QCOMPARE(m_catalogue.exec({QStringLiteral("SET GLOBAL log_output='TABLE'"),
                                   QStringLiteral("SET GLOBAL general_log=1")}),
                 QString());
        // Two user values to look for: the marker in the text and 4242,5 as a lower bound. The
        // check looks for "4242" alone, so it does not depend on the decimal sign.
        search({marker + QStringLiteral(" pług"),
                QStringLiteral("1"),
                {{QStringLiteral("2"), QStringLiteral("4242,5"), QString()}}});
        // AND binds before OR: this takes the thread's entries that hold the marker, and also its
        // Prepare entries whatever they hold. The second part is needed because a proper Prepare
        // entry has no marker to find.
        const QList<QStringList> log =
            reader.texts(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) "
                                        "FROM mysql.general_log WHERE thread_id=%1 AND "
                                        "argument LIKE '%%%2%%' OR (thread_id=%1 AND "
                                        "command_type='Prepare')")
                             .arg(thread.toLongLong())
                             .arg(marker));
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        // Entries of earlier attempts are still in the table with the same type and text. Keeping
        // one of each lets the counts come to one after a retry.
        QSet<QString> seen;
        for (const QStringList &entry : log) {
            const QString type = entry.value(0);
            const QString text = entry.value(1);
            if (seen.contains(type + text))
                continue; // an earlier attempt's entry
            seen.insert(type + text);
            (type == QLatin1String("Prepare")   ? prepared
             : type == QLatin1String("Execute") ? executed
                                                : plain)
                << text;
        }
    }
    // Done before the checks, since a failing check returns from the test and would leave the log
    // on.
    m_catalogue.exec({QStringLiteral("SET GLOBAL general_log=%1").arg(wasOn.toInt()),
                      QStringLiteral("SET GLOBAL log_output='%1'").arg(wasOutput)});

    QCOMPARE(prepared.size(), 1);
    QVERIFY(prepared[0].contains(QStringLiteral("LIKE ?")));
    for (const QString &s : prepared + plain) {
        QVERIFY2(!s.contains(marker), qPrintable(s));
        QVERIFY2(!s.contains(QStringLiteral("4242")), qPrintable(s));
    }
    // The server writes the values into its log of the execution: they did arrive.
    QCOMPARE(executed.size(), 1);
    QVERIFY(executed[0].contains(marker));
}

// The query objects wait in an event loop that keeps a widget application answering.
QTEST_MAIN(TstFindSearch)
#include "tst_findsearch.moc"
