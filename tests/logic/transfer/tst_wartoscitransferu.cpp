/*
 * Checks how WartosciTransferu finds a parameter, the power unit flag and the group's code in a
 * catalogue saved to a file. initTestCase() saves that file once, and all rows read it through
 * Notujacy, which passes each call on and notes the questions for a machine's parameters and a
 * group's defaults. Przypadek prepares the queries for one machine. The tests then compare the
 * value found and, for parameters, the questions it took.
 */
#include <QtTest>

#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "harness/migawkazplikow.h"
#include "logic/transfer/wartoscitransferu.h"

#include <QTemporaryDir>
#include <memory>

namespace
{
// The snapshot form, noting which of the lookups' answers were asked, in order.
class Notujacy final : public Katalog
{
public:
    // Only a reference is kept, so the wrapped catalogue has to outlive this object.
    explicit Notujacy(Katalog &k) : m_k(k) {}
    QStringList pytania;

    Tabela grupy() override { return m_k.grupy(); }
    Tabela firmy(const QString &g) override { return m_k.firmy(g); }
    Tabela maszyny(const QString &g, const QString &f) override { return m_k.maszyny(g, f); }
    Tabela maszyna(const QString &id) override { return m_k.maszyna(id); }
    Tabela parametry(const QString &id) override
    {
        // The id is part of the note, so a question about the wrong machine shows up as well as a
        // needless one.
        pytania << QStringLiteral("parametry ") + id;
        return m_k.parametry(id);
    }
    Tabela zrodloDanych(const QString &id) override { return m_k.zrodloDanych(id); }
    Tabela pliki(const QString &id) override { return m_k.pliki(id); }
    Tabela parametryGrupy(const QString &g) override
    {
        pytania << QStringLiteral("grupa ") + g;
        return m_k.parametryGrupy(g);
    }
    Tabela znajdz(const FindCriteria &k) override { return m_k.znajdz(k); }
    bool naLiscie(const QString &g, const QString &f, const QString &m) override
    {
        return m_k.naLiscie(g, f, m);
    }
    Tabela parametryDoSzukania(const QString &g) override { return m_k.parametryDoSzukania(g); }
    Tabela firmyDoSzukania(const QString &g) override { return m_k.firmyDoSzukania(g); }
    QString kluczBazy() const override { return m_k.kluczBazy(); }
    QString nazwaBazy() const override { return m_k.nazwaBazy(); }
    bool gotowy() const override { return m_k.gotowy(); }
    bool zajety() const override { return m_k.zajety(); }

private:
    Katalog &m_k;
};
} // namespace

// The transfer record's lookups against the snapshot of the fixture
// catalogue, with no server: which row gives a parameter, when the group's
// defaults are asked, and the group's codes.
class TstWartosciTransferu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookups_data();
    void lookups();
    void groupCodes_data();
    void groupCodes();

private:
    // The lookups for machine `maszyna` of group `grupa`, the group list on its row.
    struct Przypadek {
        // Members are built in the order they are declared. The three queries must stay above
        // wartosci, which is handed them in its constructor.
        Zapytanie grupy, parametry, pomocnicze;
        WartosciTransferu wartosci;
        Przypadek(Katalog *k, const QString &grupa, const QString &maszyna)
            : grupy(k), parametry(k), pomocnicze(k), wartosci(pomocnicze, parametry, grupy)
        {
            // The group list has to be open before its model can be searched, and it must stand on
            // the group's row before a lookup, since that row tells which group is meant.
            grupy.setRequest(Prosba::grupy());
            grupy.open();
            grupy.setRow(grupy.model()->rowWith(Pola::id, grupa));
            // Only the request is set and the query is not opened here. lookups() expects the
            // catalogue to be asked for these rows during the lookup itself.
            parametry.setRequest(Prosba::parametry(maszyna));
        }
    };

    // Members go in reverse order: first the noting wrapper, then the snapshot it refers to, and
    // last the directory with the file. Another order would leave the wrapper with a dangling
    // reference or remove the file under an open snapshot.
    QTemporaryDir m_dir;
    std::unique_ptr<KatalogMigawki> m_migawka;
    std::unique_ptr<Notujacy> m_katalog;
};

void TstWartosciTransferu::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString plik = m_dir.filePath(QStringLiteral("korvalo3a.sqlite"));
    // Any other answer from save() fails the set-up, and QtTest then runs none of the tests.
    QCOMPARE(FixtureSnapshot::save(QStringLiteral("korvalo3a"), plik),
             QStringLiteral("fixture:0/korvalo3a"));
    m_migawka = std::make_unique<KatalogMigawki>(plik);
    m_katalog = std::make_unique<Notujacy>(*m_migawka);
}

void TstWartosciTransferu::lookups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("parametr");
    QTest::addColumn<double>("value");
    // Whether the group's defaults were asked after the machine's rows.
    QTest::addColumn<bool>("groupAsked");

    // Agregaty (6), Agregat zakresy (26); Ciągniki (1), C-60 (10), C-80 (11).
    QTest::newRow("middle of the range") << "6"
                                         << "26"
                                         << "moc" << 4.0 << false;
    // Reversed bounds count as no value, so the group is asked and its 3.5 is the answer.
    QTest::newRow("reversed bounds: group default") << "6"
                                                    << "26"
                                                    << "wydajność" << 3.5 << true;
    // Equal bounds give no value either. The group is asked but has no default to offer, which
    // leaves 0.0.
    QTest::newRow("equal bounds, no default") << "6"
                                              << "26"
                                              << "obsługa" << 0.0 << true;
    // The fallback depends on a comparison with exactly 0. The machine's -1.0 is a value like any
    // other, and the group is not asked.
    QTest::newRow("only exactly 0 falls back") << "6"
                                               << "26"
                                               << "kns" << -1.0 << false;
    QTest::newRow("last row wins") << "6"
                                   << "26"
                                   << "n" << 5.0 << false;
    QTest::newRow("missing: group default") << "6"
                                            << "26"
                                            << "g" << 7.0 << true;
    // The group is still asked, as the machine gives 0, but its deleted row does not count and the
    // result stays 0.0.
    QTest::newRow("deleted default is not used") << "6"
                                                 << "26"
                                                 << "opłaty stałe" << 0.0 << true;
    // "Moc" does not find the "moc" that gave 4.0 in the first row, and neither does "moc " with a
    // blank below. The names are compared exactly.
    QTest::newRow("letter case counts") << "6"
                                        << "26"
                                        << "Moc" << 0.0 << true;
    QTest::newRow("blanks count") << "6"
                                  << "26"
                                  << "moc " << 0.0 << true;
    // A machine's own value comes before the middle of its range, and with 80.0 found the group is
    // not asked.
    QTest::newRow("own value beats its range") << "1"
                                               << "11"
                                               << "moc" << 80.0 << false;
    QTest::newRow("deleted value is not used") << "1"
                                               << "10"
                                               << "obsługa" << 0.0 << true;
}

void TstWartosciTransferu::lookups()
{
    QFETCH(QString, group);
    QFETCH(QString, machine);
    QFETCH(QString, parametr);
    QFETCH(double, value);
    QFETCH(bool, groupAsked);
    Przypadek p(m_katalog.get(), group, machine);
    // Preparing the case may already have asked something, and the list is shared by all rows.
    // Clearing it here leaves just the questions of the one lookup.
    m_katalog->pytania.clear();
    QCOMPARE(p.wartosci.parametr(parametr), value);
    // The machine's rows are expected first and once. Comparing whole lists also catches a
    // repeated question or one in the wrong order.
    QStringList asked{QStringLiteral("parametry ") + machine};
    if (groupAsked)
        asked << QStringLiteral("grupa ") + group;
    QCOMPARE(m_katalog->pytania, asked);
    // Nothing is kept between lookups: the scratch query is closed again.
    QVERIFY(!p.pomocnicze.isActive());
}

void TstWartosciTransferu::groupCodes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("silnik");
    QTest::addColumn<int>("kod");
    QTest::newRow("Ciągniki: a power unit") << "1" << true << 4;
    QTest::newRow("Pługi") << "2" << false << 7;
    // A group without codes is no error: the flag reads as false and the code as 0.
    QTest::newRow("Przyczepy: no codes at all") << "5" << false << 0;
}

void TstWartosciTransferu::groupCodes()
{
    QFETCH(QString, group);
    QFETCH(bool, silnik);
    QFETCH(int, kod);
    // Every row uses machine 10, whatever the group: the flag and the code are expected to follow
    // from the group's row alone.
    Przypadek p(m_katalog.get(), group, QStringLiteral("10"));
    QCOMPARE(p.wartosci.silnik(), silnik);
    QCOMPARE(p.wartosci.kodGrupy(), kod);
}

QTEST_GUILESS_MAIN(TstWartosciTransferu)
#include "tst_wartoscitransferu.moc"
