/*
 * Checks what Dobor::zaproponuj proposes to search for, given whether the machine at hand is a
 * power unit, its parameters and the catalogue's groups. An implement leads to power units with at
 * least a certain moc; a power unit leads to implements with at most a certain zapotrz.mocy.
 * proposal_data() fills the table and proposal() runs once per row, fetching the columns by name
 * and type, so the two have to agree on both.
 */
#include <QtTest>

#include "logic/find/dobor.h"

// Matching machines: what find is asked for from the machine on the card.
class TstDobor : public QObject
{
    Q_OBJECT
private slots:
    void proposal_data();
    void proposal();
};

namespace
{
// Bounds left out stay invalid QVariants, which says "not given", as distinct from a stored 0. The
// value keeps the type it is passed with, so rows can supply int, double or text.
ParametrMaszyny par(const QString &nazwa, QVariant wartosc, QVariant min = {}, QVariant max = {})
{
    ParametrMaszyny p;
    p.nazwa = nazwa;
    p.wartosc = std::move(wartosc);
    p.min = std::move(min);
    p.max = std::move(max);
    return p;
}
} // namespace

// QTest keeps the columns as QVariant, so both list types need a metatype. The macros have to
// stand outside the namespace and before the first addColumn that uses them.
Q_DECLARE_METATYPE(QList<ParametrMaszyny>)
Q_DECLARE_METATYPE(QList<Dobor::Grupa>)

void TstDobor::proposal_data()
{
    QTest::addColumn<bool>("silnik");
    QTest::addColumn<QList<ParametrMaszyny>>("parametry");
    QTest::addColumn<QList<Dobor::Grupa>>("grupy");
    QTest::addColumn<QString>("tytul"); // empty: nothing to match
    // Empty also when the group is not settled: either wybor lists the candidates or the search
    // covers every group.
    QTest::addColumn<QString>("grupaId");
    QTest::addColumn<QString>("parametr");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("doo");
    QTest::addColumn<QStringList>("wybor"); // the groups the user chooses from
    // Groups the catalogue gives no type name or code for.
    const QList<Dobor::Grupa> jedna{
        {"1", true, "", ""}, {"2", false, "", ""}, {"5", false, "", ""}};
    // Groups 1 and 7 are both power units with neither name nor code, so neither can be preferred.
    const QList<Dobor::Grupa> dwie{{"1", true, "", ""}, {"2", false, "", ""}, {"7", true, "", ""}};
    QTest::newRow("implement: the one power-unit group, moc from its demand")
        << false << QList<ParametrMaszyny>{par("masa", 900), par("zapotrz.mocy", 80)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "80"
        << "" << QStringList{};
    // The fraction is kept and written with a point: 55.5 becomes "55.5".
    QTest::newRow("implement, two power-unit groups nothing tells apart: the user chooses")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 55.5)} << dwie << "Dobierz ciągnik"
        << ""
        << "moc"
        << "55.5"
        << "" << QStringList{"1", "7"};
    QTest::newRow("implement with a demand range: its lower end")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", {}, 60, 90)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "60"
        << "" << QStringList{};
    // A 0 beside a range counts as no value. Taken literally it would give od "0" and narrow
    // nothing.
    QTest::newRow("implement with a range-only demand stored as 0: its lower end")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 0, 60, 90)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "60"
        << "" << QStringList{};
    // The same case with strings: "0" has to be recognised as zero by its number, not by its type.
    QTest::newRow("range-only demand as the disk copy's text")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", "0", "65", "90")} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "65"
        << "" << QStringList{};
    // A lower end of 0 is skipped just as the value 0 is, which leaves 90.
    QTest::newRow("range with no lower end: its upper one")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 0, 0, 90)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "90"
        << "" << QStringList{};
    // Three of these are power units, but only group 4 is named as tractors. Its capital letter
    // shows that the name is compared without regard to case.
    const QList<Dobor::Grupa> rodzaje{{"1", true, "kombajny", "8"},
                                      {"2", false, "pługi", "7"},
                                      {"3", true, "opryskiwacze samojezdne", "10"},
                                      {"4", true, "Ciągniki", "4"}};
    QTest::newRow("the type names the tractors: combines and sprayers left out")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 80)} << rodzaje << "Dobierz ciągnik"
        << "4"
        << "moc"
        << "80"
        << "" << QStringList{};
    // Group 3 has no code, so the name alone is enough to make it a candidate beside group 1.
    const QList<Dobor::Grupa> dwaRodzaje{{"1", true, "ciągniki sadownicze", "4"},
                                         {"2", true, "kombajny", "8"},
                                         {"3", true, "ciągniki rolnicze", ""}};
    QTest::newRow("two types of tractors: the user chooses between them")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 80)} << dwaRodzaje
        << "Dobierz ciągnik"
        << ""
        << "moc"
        << "80"
        << "" << QStringList{"1", "3"};
    // Neither power unit's name mentions tractors, so the code 4 decides for group 2.
    const QList<Dobor::Grupa> kody{
        {"1", true, "samojezdne", "10"}, {"2", true, "energetyczne", "4"}, {"3", false, "", ""}};
    QTest::newRow("no type says so: the one tractor code")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 80)} << kody << "Dobierz ciągnik"
        << "2"
        << "moc"
        << "80"
        << "" << QStringList{};
    // No name mentions tractors and no code is 4, so all four stay on offer. The expected order 3,
    // 1, 4, 2 puts code 12 first and code 10 last, with groups 1 and 4 between them in catalogue
    // order.
    const QList<Dobor::Grupa> niejasne{{"1", true, "samojezdne", "8"},
                                       {"2", true, "samojezdne", "10"},
                                       {"3", true, "energetyczne", "12"},
                                       {"4", true, "", ""}};
    QTest::newRow("codes that cannot tell: the user chooses, tractors first")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 80)} << niejasne << "Dobierz ciągnik"
        << ""
        << "moc"
        << "80"
        << "" << QStringList{"3", "1", "4", "2"};
    // With an empty tytul proposal() stops after its first check, so the other empty columns only
    // fill the row.
    QTest::newRow("a catalogue with no power-unit group: nothing to match")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 80)}
        << QList<Dobor::Grupa>{{"2", false, "pługi", "7"}} << ""
        << ""
        << ""
        << ""
        << "" << QStringList{};
    QTest::newRow("power unit: implements it can draw, in every group")
        << true << QList<ParametrMaszyny>{par("moc", 120)} << jedna << "Dobierz maszyny"
        << ""
        << "zapotrz.mocy"
        << ""
        << "120" << QStringList{};
    // The greatest power sets the limit on what the unit can draw, so 140 is taken and not 100.
    QTest::newRow("power unit with a power range: its upper end")
        << true << QList<ParametrMaszyny>{par("moc", {}, 100, 140)} << jedna << "Dobierz maszyny"
        << ""
        << "zapotrz.mocy"
        << ""
        << "140" << QStringList{};
    // An implement's own moc is not its demand, so the 80 must not be used in its place.
    QTest::newRow("implement without a demand")
        << false << QList<ParametrMaszyny>{par("moc", 80)} << jedna << ""
        << ""
        << ""
        << ""
        << "" << QStringList{};
    QTest::newRow("power unit with a range-only moc stored as 0: its upper end")
        << true << QList<ParametrMaszyny>{par("moc", 0, 100, 140)} << jedna << "Dobierz maszyny"
        << ""
        << "zapotrz.mocy"
        << ""
        << "140" << QStringList{};
    QTest::newRow("a demand of 0 with no range: none given")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 0)} << jedna << ""
        << ""
        << ""
        << ""
        << "" << QStringList{};
    // Two traps in one row: a power unit's zapotrz.mocy does not stand in for moc, and a moc entry
    // with no value counts as missing.
    QTest::newRow("power unit without moc")
        << true << QList<ParametrMaszyny>{par("zapotrz.mocy", 80), par("moc", {})} << jedna << ""
        << ""
        << ""
        << ""
        << "" << QStringList{};
}

void TstDobor::proposal()
{
    QFETCH(bool, silnik);
    QFETCH(QList<ParametrMaszyny>, parametry);
    QFETCH(QList<Dobor::Grupa>, grupy);
    QFETCH(QString, tytul);
    const std::optional<Dobor::Propozycja> p = Dobor::zaproponuj(silnik, parametry, grupy);
    // Compared before anything is read from p, because dereferencing an empty optional is
    // undefined. The return below then covers the rows that rightly have no proposal.
    QCOMPARE(p.has_value(), !tytul.isEmpty());
    if (!p)
        return;
    QTEST(p->tytul, "tytul");
    QTEST(p->grupaId, "grupaId");
    QTEST(p->parametr, "parametr");
    QTEST(p->od, "od");
    QTEST(p->doo, "doo");
    // The list comparison includes the order, so the ranking of the groups is tested as well.
    QTEST(p->doWyboru, "wybor");
}

// Supplies main() for this one class. The moc file is included after it because a Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TstDobor)
#include "tst_dobor.moc"
