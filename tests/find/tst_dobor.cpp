/*
 * Runs Dobor::zaproponuj over a table of machines and group lists and checks the search it
 * proposes. An implement's demand becomes a lower bound on moc, and a power unit's moc becomes an
 * upper bound on zapotrz.mocy. proposal_data() fills the rows, and QTest calls proposal() once for
 * each of them.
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
// Bounds left out are invalid QVariants. A row with a range passes {} as the value and gives min
// and max instead.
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

Q_DECLARE_METATYPE(QList<ParametrMaszyny>)
Q_DECLARE_METATYPE(QList<Dobor::Grupa>)

void TstDobor::proposal_data()
{
    QTest::addColumn<bool>("silnik");
    QTest::addColumn<QList<ParametrMaszyny>>("parametry");
    QTest::addColumn<QList<Dobor::Grupa>>("grupy");
    QTest::addColumn<QString>("tytul"); // empty: nothing to match
    QTest::addColumn<QString>("grupaId");
    QTest::addColumn<QString>("parametr");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("doo");
    // The flag marks a power-unit group. With a single one, as here, an implement's proposal names
    // it, "1"; dwie flags both "1" and "7", and the proposal then leaves the group empty.
    const QList<Dobor::Grupa> jedna{{"1", true}, {"2", false}, {"5", false}};
    const QList<Dobor::Grupa> dwie{{"1", true}, {"2", false}, {"7", true}};
    QTest::newRow("implement: the one power-unit group, moc from its demand")
        << false << QList<ParametrMaszyny>{par("masa", 900), par("zapotrz.mocy", 80)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "80"
        << "";
    QTest::newRow("implement, two power-unit groups: every group")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", 55.5)} << dwie << "Dobierz ciągnik"
        << ""
        << "moc"
        << "55.5"
        << "";
    QTest::newRow("implement with a demand range: its lower end")
        << false << QList<ParametrMaszyny>{par("zapotrz.mocy", {}, 60, 90)} << jedna
        << "Dobierz ciągnik"
        << "1"
        << "moc"
        << "60"
        << "";
    QTest::newRow("power unit: implements it can draw, in every group")
        << true << QList<ParametrMaszyny>{par("moc", 120)} << jedna << "Dobierz maszyny"
        << ""
        << "zapotrz.mocy"
        << ""
        << "120";
    QTest::newRow("power unit with a power range: its upper end")
        << true << QList<ParametrMaszyny>{par("moc", {}, 100, 140)} << jedna << "Dobierz maszyny"
        << ""
        << "zapotrz.mocy"
        << ""
        << "140";
    QTest::newRow("implement without a demand")
        << false << QList<ParametrMaszyny>{par("moc", 80)} << jedna << ""
        << ""
        << ""
        << ""
        << "";
    // moc is listed but has neither a value nor a range, so nothing is proposed; the 80 under
    // zapotrz.mocy doesn't stand in for it.
    QTest::newRow("power unit without moc")
        << true << QList<ParametrMaszyny>{par("zapotrz.mocy", 80), par("moc", {})} << jedna << ""
        << ""
        << ""
        << ""
        << "";
}

void TstDobor::proposal()
{
    QFETCH(bool, silnik);
    QFETCH(QList<ParametrMaszyny>, parametry);
    QFETCH(QList<Dobor::Grupa>, grupy);
    QFETCH(QString, tytul);
    const std::optional<Dobor::Propozycja> p = Dobor::zaproponuj(silnik, parametry, grupy);
    // An empty tytul stands for no proposal, so the other columns of such a row are never
    // compared.
    QCOMPARE(p.has_value(), !tytul.isEmpty());
    if (!p)
        return;
    // QTEST looks the expected value up in the column it names, so these columns need no QFETCH.
    QTEST(p->tytul, "tytul");
    QTEST(p->grupaId, "grupaId");
    QTEST(p->parametr, "parametr");
    QTEST(p->od, "od");
    QTEST(p->doo, "doo");
}

QTEST_MAIN(TstDobor)
#include "tst_dobor.moc"
