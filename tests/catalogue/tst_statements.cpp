/*
 * Pins the SQL that the Statements builders produce, first as text and then by what it selects
 * from a test database. The text and key tests need no server; the others share one connection
 * opened in initTestCase() and start with REQUIRE_TEST_DB(). Most of those build a statement with
 * a literal key and pass it to column(), which runs it and hands back one field of each row for
 * comparison. The remaining tests drive ZapytanieInstrukcji directly, for errors, NULLs and bound
 * values. Expected lists depend on the rows and keys of the test database, so a change there means
 * a change here.
 */
#include <QtTest>

#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "harness/harness.h"
#include "harness/zapytanieinstrukcji.h"

// Statement texts as the catalogue server has always received them, and the
// filtering rules they carry, checked against the fixture catalogue.
class TstStatements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsAreExact_data();
    void textsAreExact();
    void keysMustBeDecimalIntegers_data();
    void keysMustBeDecimalIntegers();
    void groupListSkipsGroupsWithoutTypeAndDeleted();
    void manufacturerListRules();
    void machineListRules_data();
    void machineListRules();
    void parameterTableSkipsDeletedDefinitionsUnitsAndValues();
    void sourceAndPictureStatementsTakeLiveRowsOnly();
    void groupDefaults();
    void serverErrorReachesTheCaller();
    void fieldsByNameAndNull();
    void boundValuesNeverBecomeStatementText_data();
    void boundValuesNeverBecomeStatementText();

private:
    // Returns the rows in the order the server sent them, so comparing the list checks ORDER BY
    // and duplicates as well as the filter.
    QStringList column(const QString &sql, const QString &field);
    std::unique_ptr<TestSettings> m_settings;
    // Stays null when there is no test database, so a test must pass REQUIRE_TEST_DB() before it
    // uses this.
    Polaczenie *m_db = nullptr;
};

void TstStatements::initTestCase()
{
    // A plain return, because a skip inside initTestCase() would make Qt Test skip every test,
    // including the text and key tests that need no server.
    if (!TestDb::available())
        return;
    m_settings = std::make_unique<TestSettings>();
    m_db = new Polaczenie(QStringLiteral("tst"), this);
    m_db->setServer(TestDb::host());
    m_db->setPort(TestDb::port());
    m_db->setDatabase(QStringLiteral("korvalo3a"));
    m_db->setUser(TestDb::env("KORVALO_TEST_DIDACTIC_USER"));
    m_db->setPassword(TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD"));
    m_db->open();
}

void TstStatements::cleanupTestCase()
{
    // Deleting null does nothing, which covers a run without a database.
    delete m_db;
    m_db = nullptr;
}

QStringList TstStatements::column(const QString &sql, const QString &field)
{
    ZapytanieInstrukcji q(m_db);
    q.setStatement(sql);
    q.open();
    QStringList out;
    // An empty result is at eof straight after first(), so the list comes back empty; tests that
    // expect no rows rely on this.
    for (q.first(); !q.eof(); q.next())
        out << q.asText(field);
    q.close();
    return out;
}

// The comparison is character for character: leading and double spaces, line breaks and the final
// semicolon all count. S3, S4, S5 and S9 end with a semicolon, while S1, S2, S6 and S7 do not.
void TstStatements::textsAreExact_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    QTest::newRow("S1 group list")
        << Statements::S1()
        << QStringLiteral("SELECT Grupa.id, Grupa.nazwa as nazwa, TypGrupy.nazwa AS nazwa1, "
                          "TypGrupy.typ_tarnix7 "
                          "AS typ_tarnix7, TypGrupy.silnik AS silnik \nFROM Grupa,TypGrupy\nWHERE "
                          "Grupa.typ=TypGrupy.id AND Grupa.xi=0  \nORDER BY Grupa.nazwa");
    // Only the link row is filtered, by typ and xi. Neither Firma.xi nor Maszyna.xi is tested, and
    // manufacturerListRules() expects the rows that follow from that.
    QTest::newRow("S2 manufacturers")
        << Statements::S2(QStringLiteral("2"))
        << QStringLiteral(" SELECT DISTINCT Firma.id AS id,Firma.nazwa AS nazwa  FROM "
                          "Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=2 ORDER BY Firma.nazwa");
    // The reverse of S2: xi is tested on all four tables, but Mas_Fir.typ is not, so a link of
    // another type still brings its machine in.
    QTest::newRow("S3 machines")
        << Statements::S3(QStringLiteral("2"), QStringLiteral("17"))
        << QStringLiteral(" SELECT DISTINCT Maszyna.id,Maszyna.nazwa,Maszyna.typ  FROM "
                          "Grupa,Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Maszyna.grupa=Grupa.id AND  "
                          "Maszyna.xi=0 AND Grupa.xi=0 AND Firma.xi=0 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=2 AND  Mas_Fir.firma=17 ORDER BY "
                          "Maszyna.nazwa,Maszyna.typ;");
    QTest::newRow("S4 machine record")
        << Statements::S4(QStringLiteral("20"))
        << QStringLiteral(" SELECT *  FROM Maszyna  WHERE Maszyna.xi=0 AND  Maszyna.id=20 ;");
    // The aliases are the names by which callers read the fields, so renaming one breaks asText()
    // lookups, the non-ASCII one included.
    QTest::newRow("S5 parameter table")
        << Statements::S5(QStringLiteral("20"))
        << QStringLiteral(
               " SELECT Mas_Par.id,Parametry.nazwa as parametr,Mas_Par.par as "
               "wartość,Mas_Par.par_min as min,Mas_Par.par_max as max,Jednostki.nazwa as "
               "jednostka,Mas_Par.uwagi,Mas_Par.typ  FROM Maszyna,Mas_Par,Parametry,Jednostki  "
               "WHERE Mas_Par.maszyna=Maszyna.id AND Mas_Par.parametr=Parametry.id AND "
               "Parametry.jednostka=Jednostki.id AND  Maszyna.id=20 AND Maszyna.xi=0 AND "
               "Parametry.xi=0 AND Mas_Par.xi=0 AND Jednostki.xi=0;");
    QTest::newRow("S6 source") << Statements::S6(QStringLiteral("3"))
                               << QStringLiteral("SELECT nazwa FROM Zrudlo WHERE id=3 AND xi=0");
    QTest::newRow("S7 picture files")
        << Statements::S7(QStringLiteral("11"))
        << QStringLiteral("SELECT id,nazwa,typ FROM Mas_Pli WHERE maszyna =11 AND xi=0 AND typ=1");
    QTest::newRow("S9 group parameters")
        << Statements::S9(QStringLiteral("6"))
        << QStringLiteral(" SELECT Gru_Par.id,Parametry.nazwa as parametr,Gru_Par.par as "
                          "wartość,Jednostki.nazwa as jednostka  FROM Gru_Par,Parametry,Jednostki  "
                          "WHERE Gru_Par.Grupa=6 AND Gru_Par.parametr=Parametry.id AND "
                          "Parametry.jednostka=Jednostki.id  AND Parametry.xi=0 AND Gru_Par.xi=0 "
                          "AND Jednostki.xi=0;");
}

void TstStatements::textsAreExact()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TstStatements::keysMustBeDecimalIntegers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digits") << "12" << true;
    // A minus counts only in front of digits; "-" alone and "1--" below are refused.
    QTest::newRow("negative") << "-3" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << " 12" << false;
    QTest::newRow("sql text") << "1 OR 1=1" << false;
    QTest::newRow("statement break") << "1;DROP TABLE Grupa" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("lone minus") << "-" << false;
    QTest::newRow("comment") << "1--" << false;
}

void TstStatements::keysMustBeDecimalIntegers()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    // The key is checked twice, by the predicate and by a builder, so the two cannot drift apart.
    // S4 serves as the sample builder, and its text is dropped because only the throw matters
    // here.
    QCOMPARE(Statements::isDecimalKey(key), accepted);
    bool threw = false;
    try {
        Statements::S4(key);
    } catch (const KorvaloError &e) {
        threw = true;
        QCOMPARE(e.kind(), KorvaloError::Kind::Conversion);
        // The message must quote the refused key. For the empty key this holds trivially, since
        // every string contains the empty one.
        QVERIFY(e.text().contains(key));
    }
    QCOMPARE(threw, !accepted);
}

// The join on Grupa.typ=TypGrupy.id drops a group with no type row, and Grupa.xi=0 drops a deleted
// one. The expected order is the server's collation: "Ładowacze" stands between K and P, whereas
// by code point Ł would come last.
void TstStatements::groupListSkipsGroupsWithoutTypeAndDeleted()
{
    REQUIRE_TEST_DB();
    // Sorted by name; a deleted type does not hide its group.
    QCOMPARE(column(Statements::S1(), QStringLiteral("nazwa")),
             (QStringList{"Agregaty", "Ciągniki", "Kombajny", "Ładowacze", "Pługi", "Przyczepy",
                          "Puste"}));
}

void TstStatements::manufacturerListRules()
{
    REQUIRE_TEST_DB();
    // Type-1 live links only, each firm once, deleted firms and machines still count.
    QCOMPARE(column(Statements::S2(QStringLiteral("2")), QStringLiteral("nazwa")),
             (QStringList{"Agromet", "Firma usunięta", "Przykład", "Stara Firma"}));
    // A group with nothing to list gives an empty result, not an error.
    QVERIFY(column(Statements::S2(QStringLiteral("7")), QStringLiteral("nazwa")).isEmpty());
}

// The group is fixed at 2 and only the firm varies. The last two rows are empty for different
// reasons: Firma.xi=0 fails for the one, Maszyna.xi=0 for the other.
void TstStatements::machineListRules_data()
{
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QStringList>("machines");
    QTest::newRow("sorted by name then type") << "1" << QStringList{"PL 300", "PL 400", "PL 600"};
    QTest::newRow("links of any type") << "2" << QStringList{"PL 200", "PL 500"};
    QTest::newRow("deleted firm") << "3" << QStringList{};
    QTest::newRow("only deleted machines") << "4" << QStringList{};
}

void TstStatements::machineListRules()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, firm);
    QFETCH(QStringList, machines);
    QCOMPARE(column(Statements::S3(QStringLiteral("2"), firm), QStringLiteral("nazwa")), machines);
}

void TstStatements::parameterTableSkipsDeletedDefinitionsUnitsAndValues()
{
    REQUIRE_TEST_DB();
    const QStringList names =
        column(Statements::S5(QStringLiteral("10")), QStringLiteral("parametr"));
    // The exact count catches a row lost or doubled by the joins, which the three name checks
    // below would miss.
    QCOMPARE(names.size(), 8);
    QVERIFY(!names.contains(QStringLiteral("parametr usunięty")));
    QVERIFY(!names.contains(QStringLiteral("z usuniętą jednostką")));
    QVERIFY(!names.contains(QStringLiteral("obsługa")));
    // The non-ASCII alias is found by its exact name.
    QVERIFY(
        column(Statements::S5(QStringLiteral("10")), QStringLiteral("wartość")).contains("95,5") ||
        column(Statements::S5(QStringLiteral("10")), QStringLiteral("wartość")).contains("95.5"));
}

void TstStatements::sourceAndPictureStatementsTakeLiveRowsOnly()
{
    REQUIRE_TEST_DB();
    QCOMPARE(column(Statements::S6(QStringLiteral("1")), QStringLiteral("nazwa")),
             QStringList{"ABC"});
    QVERIFY(column(Statements::S6(QStringLiteral("2")), QStringLiteral("nazwa")).isEmpty());
    // A live row with an empty nazwa is still returned, so whoever reads S7 must expect an empty
    // file name.
    QCOMPARE(column(Statements::S7(QStringLiteral("11")), QStringLiteral("nazwa")),
             (QStringList{"", "c80_a.jpg", "c80_b.jpg"}));
}

void TstStatements::groupDefaults()
{
    REQUIRE_TEST_DB();
    QCOMPARE(column(Statements::S9(QStringLiteral("6")), QStringLiteral("parametr")),
             (QStringList{"wydajność", "g"}));
}

void TstStatements::serverErrorReachesTheCaller()
{
    REQUIRE_TEST_DB();
    ZapytanieInstrukcji q(m_db);
    // Written by hand because the builders refuse an empty key with a Conversion error before
    // anything is sent; here the server itself has to reject the text.
    q.setStatement(QStringLiteral("SELECT nazwa FROM Zrudlo WHERE id= AND xi=0"));
    bool threw = false;
    try {
        q.open();
    } catch (const KorvaloError &e) {
        threw = true;
        QCOMPARE(e.kind(), KorvaloError::Kind::Database);
        // The server's own wording has to survive into the error, not just the fact that it
        // failed.
        QVERIFY2(e.text().contains(QStringLiteral("syntax")), qPrintable(e.text()));
    }
    QVERIFY(threw);
    // A failed open() must not leave the query looking as if it had rows to read.
    QVERIFY(!q.isActive());
}

void TstStatements::fieldsByNameAndNull()
{
    REQUIRE_TEST_DB();
    ZapytanieInstrukcji q(m_db);
    q.setStatement(Statements::S4(QStringLiteral("10")));
    q.open();
    QVERIFY(!q.isEmpty());
    QCOMPARE(q.asText(QStringLiteral("nazwa")), QStringLiteral("C-60"));
    // NULL price: empty text, 0 as a number.
    QCOMPARE(q.asText(QStringLiteral("cena")), QString());
    QCOMPARE(q.asFloat(QStringLiteral("cena")), 0.0);
    QCOMPARE(q.asInteger(QStringLiteral("grupa")), 1);
    // The model must show NULL the same way as asText(), as empty text and not as 0.
    QCOMPARE(
        q.model()->data(q.model()->index(0, q.model()->column(QStringLiteral("cena")))).toString(),
        QString());
    // The key matches one row, so a single next() runs past the end. Reading a field there gives
    // empty text, not the value of the row just left.
    q.next();
    QVERIFY(q.eof());
    QCOMPARE(q.asText(QStringLiteral("nazwa")), QString());
}

void TstStatements::boundValuesNeverBecomeStatementText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("matching text") << QVariant(QStringLiteral("C-60")) << 1;
    // Spliced into the text, this would close the literal and make the condition true for every
    // row. Bound, it is just a name that no machine has, hence 0 rows.
    QTest::newRow("quote and comment") << QVariant(QStringLiteral("C-60' OR 1=1 -- ")) << 0;
    QTest::newRow("Polish letters") << QVariant(QStringLiteral("Pług ąęł")) << 0;
    // A null variant of string type. In SQL "nazwa = NULL" is never true, so no row matches, and
    // no error is expected either.
    QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << 0;
}

void TstStatements::boundValuesNeverBecomeStatementText()
{
    REQUIRE_TEST_DB();
    QFETCH(QVariant, value);
    QFETCH(int, rows);
    ZapytanieInstrukcji q(m_db);
    // Values fill the question marks in order. Machine 10 is "C-60", so the first data row finds
    // exactly one record and the others fail on the name alone.
    q.setStatement(QStringLiteral("SELECT id, nazwa FROM Maszyna WHERE nazwa = ? AND id = ?"),
                   {value, 10});
    q.open();
    QCOMPARE(q.rowCount(), rows);
    if (rows)
        QCOMPARE(q.asText(QStringLiteral("nazwa")), QStringLiteral("C-60"));
    // A plain statement afterwards carries no values of the previous one.
    q.setStatement(Statements::S4(QStringLiteral("10")));
    // Values left over here would go out with a statement that has no question marks to take them.
    QVERIFY(q.boundValues().isEmpty());
    q.open();
    QCOMPARE(q.rowCount(), 1);
}

QTEST_MAIN(TstStatements)
#include "tst_statements.moc"
