/*
 * Writes two snapshot files of one database, one through TestDb and one through FixtureSnapshot,
 * and puts the same questions to both. przejdz() takes the ids found in one answer as arguments
 * for the next question and keeps each answer under a label naming the call. roznica() then pairs
 * the two lists by position, so the walk must ask in an order that depends on the answers alone.
 * The test fails with the text of the first mismatch.
 */
#include <QtTest>

#include "catalogue/katalogmigawki.h"
#include "catalogue/pola.h"
#include "harness/harness.h"
#include "harness/migawkazplikow.h"

#include <QTemporaryDir>

// The window tests read a snapshot written from the fixture's SQL with no
// server; it stands in for the server's save only while both give the same
// catalogue. Every answer the windows ask for, walked from the group list
// down to each machine's parameters and pictures, plus the find window's
// lists and an unfiltered search, must match field for field and row for row.
class TstMigawkaZPlikow : public QObject
{
    Q_OBJECT
private slots:
    void sameCatalogueAsTheServersSave_data();
    void sameCatalogueAsTheServersSave();

private:
    // Shared by the data rows; the database name in each file name keeps their snapshots apart.
    QTemporaryDir m_dir;
};

namespace
{
using Odpowiedzi = QList<std::pair<QString, Tabela>>;

// The values of one field as text, in row order. A field that the answer lacks gives an empty
// list, so the walk below it simply asks nothing more.
QStringList kolumna(const Tabela &t, const QString &pole)
{
    QStringList out;
    const qsizetype i = t.names.indexOf(pole);
    if (i >= 0)
        for (const QVariantList &r : t.rows)
            out << r.at(i).toString();
    return out;
}

Odpowiedzi przejdz(Katalog &k)
{
    Odpowiedzi out;
    // Hands the table back after recording it, so that one call both stores the answer and
    // supplies the ids for the next level.
    auto dodaj = [&](const QString &co, const Tabela &t) {
        out.append({co, t});
        return t;
    };
    const Tabela grupy = dodaj(QStringLiteral("grupy"), k.grupy());
    dodaj(QStringLiteral("parametryDoSzukania()"), k.parametryDoSzukania({}));
    dodaj(QStringLiteral("firmyDoSzukania()"), k.firmyDoSzukania({}));
    dodaj(QStringLiteral("znajdz()"), k.znajdz({}));
    for (const QString &g : kolumna(grupy, Pola::id)) {
        dodaj(QStringLiteral("parametryGrupy(%1)").arg(g), k.parametryGrupy(g));
        dodaj(QStringLiteral("parametryDoSzukania(%1)").arg(g), k.parametryDoSzukania(g));
        dodaj(QStringLiteral("firmyDoSzukania(%1)").arg(g), k.firmyDoSzukania(g));
        const Tabela firmy = dodaj(QStringLiteral("firmy(%1)").arg(g), k.firmy(g));
        for (const QString &f : kolumna(firmy, Pola::id)) {
            const Tabela maszyny =
                dodaj(QStringLiteral("maszyny(%1, %2)").arg(g, f), k.maszyny(g, f));
            for (const QString &m : kolumna(maszyny, Pola::id)) {
                const Tabela maszyna = dodaj(QStringLiteral("maszyna(%1)").arg(m), k.maszyna(m));
                dodaj(QStringLiteral("parametry(%1)").arg(m), k.parametry(m));
                dodaj(QStringLiteral("pliki(%1)").arg(m), k.pliki(m));
                // A blank source would give a question with no argument, so it is not asked.
                for (const QString &z : kolumna(maszyna, Pola::xz))
                    if (!z.trimmed().isEmpty())
                        dodaj(QStringLiteral("zrodloDanych(%1)").arg(z), k.zrodloDanych(z));
            }
        }
    }
    return out;
}

// The type name tells apart values that read the same, such as 5 (int) and 5 (QString).
QString wartosc(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL")
                      : QStringLiteral("%1 (%2)").arg(v.toString(), QLatin1String(v.typeName()));
}

// The first difference, in words; empty when there is none.
QString roznica(const Odpowiedzi &serwer, const Odpowiedzi &pliki)
{
    // Only the common length is walked here. A missing answer then shows up as the first label
    // that differs, which says more than the two counts compared at the end.
    for (qsizetype i = 0; i < std::min(serwer.size(), pliki.size()); ++i) {
        const auto &[co, s] = serwer[i];
        const Tabela &p = pliki[i].second;
        if (co != pliki[i].first)
            return QStringLiteral("asked %1 on the server's, %2 on the fixture's")
                .arg(co, pliki[i].first);
        if (s.names != p.names)
            return QStringLiteral("%1: fields %2 against %3")
                .arg(co, s.names.join(u','), p.names.join(u','));
        // value(c) gives an invalid type when the other list is shorter, so a missing type is
        // reported as a mismatch instead of being read out of range.
        for (qsizetype c = 0; c < s.types.size(); ++c)
            if (s.types[c] != p.types.value(c))
                return QStringLiteral("%1: field %2 is %3 against %4")
                    .arg(co, s.names[c], QLatin1String(s.types[c].name()),
                         QLatin1String(p.types.value(c).name()));
        if (s.rows.size() != p.rows.size())
            return QStringLiteral("%1: %2 rows against %3")
                .arg(co)
                .arg(s.rows.size())
                .arg(p.rows.size());
        for (qsizetype r = 0; r < s.rows.size(); ++r)
            for (qsizetype c = 0; c < s.names.size(); ++c) {
                const QVariant &a = s.rows[r].value(c);
                const QVariant &b = p.rows[r].value(c);
                // Nullness is compared apart from the value: a typed null holds its type's
                // default, so a null int could otherwise pass as equal to a real 0.
                if (a.isNull() != b.isNull() || a != b)
                    return QStringLiteral("%1 row %2 %3: %4 against %5")
                        .arg(co)
                        .arg(r)
                        .arg(s.names[c], wartosc(a), wartosc(b));
            }
    }
    if (serwer.size() != pliki.size())
        return QStringLiteral("%1 answers against %2").arg(serwer.size()).arg(pliki.size());
    return {};
}
} // namespace

void TstMigawkaZPlikow::sameCatalogueAsTheServersSave_data()
{
    QTest::addColumn<QString>("database");
    for (const char *d : {"korvalo3a", "korvalo3", "korvalo3-varden"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void TstMigawkaZPlikow::sameCatalogueAsTheServersSave()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, database);
    QVERIFY(m_dir.isValid());
    const QString zSerwera = m_dir.filePath(database + QStringLiteral("-serwer.sqlite"));
    const QString zPlikow = m_dir.filePath(database + QStringLiteral("-pliki.sqlite"));
    QVERIFY(!TestDb::saveSnapshot(database, zSerwera).isEmpty());
    // save() returns the key of the database it wrote, for example fixture:0/korvalo3a for the
    // first row.
    QCOMPARE(FixtureSnapshot::save(database, zPlikow), QStringLiteral("fixture:0/") + database);

    KatalogMigawki serwer(zSerwera);
    KatalogMigawki pliki(zPlikow);
    QCOMPARE(pliki.nazwaBazy(), serwer.nazwaBazy());
    const Odpowiedzi a = przejdz(serwer);
    const Odpowiedzi b = przejdz(pliki);
    QVERIFY(a.size() > 1);
    const QString r = roznica(a, b);
    QVERIFY2(r.isEmpty(), qPrintable(r));
}

QTEST_GUILESS_MAIN(TstMigawkaZPlikow)
#include "tst_migawkazplikow.moc"
