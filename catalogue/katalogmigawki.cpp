/*
 * Answers the catalogue's questions from a SQLite file on disk. The constructor checks the file,
 * opens it read-only and loads the column types, which the methods need to describe their fields.
 * A query method names its fields in the order of its SELECT, turns text keys into numbers and
 * hands both to Dane::zapytaj, which binds the values to a kept statement and reads the rows into
 * a Tabela. A key too large for a number gives an empty answer without a query. znajdz puts its
 * statement together from the criteria. SQLite errors leave as KorvaloError by way of Dane::blad.
 */
#include "catalogue/katalogmigawki.h"

#include "base/errors.h"
#include "catalogue/klucze.h"
#include "catalogue/snapshot/migawkaschemat.h"
#include "catalogue/snapshot/slowaszukania.h"
#include "catalogue/snapshot/sqlitefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace
{
// One field of an answer: its name and the type the server gives it.
struct Pole {
    QString nazwa;
    QMetaType typ;
};

// A key as the server compares it with an integer column; none when it is too
// large for any (the server then finds nothing either).
std::optional<qint64> klucz(const QString &tekst)
{
    // toLongLong settles the range: 9223372036854775807 is the last value that passes, one more
    // gives none. Callers then answer without running a statement.
    bool ok = false;
    const qint64 v = Klucz::sprawdzony(tekst).toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}
} // namespace

// The state the methods share. polecenia has to stay declared after db: members are destroyed in
// reverse order, and the statements must go before the database they were prepared on.
struct KatalogMigawki::Dane {
    Migawka::Opis opis;
    SqliteFile::Database db;
    // The file as opened: one changed in place since then is said to be.
    qint64 rozmiar = -1;
    QDateTime zmieniony;
    QHash<QString, QMetaType> typy;      // "tabela.kolumna" in lower case
    QHash<QString, QStringList> kolumny; // each table's columns in the server's order
    // Keyed by the whole statement text, so a repeated question binds new values to a statement
    // already prepared. Entries stay until the object is destroyed.
    QHash<QString, std::shared_ptr<SqliteFile::Statement>> polecenia;

    // Never returns. The file is looked at afresh: if its size or time differs from what the
    // constructor noted, the message says it was changed, otherwise it gives the reason taken from
    // the error. opis.plik, rozmiar and zmieniony must therefore be set before the first call.
    [[noreturn]] void blad(const SqliteFile::Error &e) const
    {
        const QFileInfo teraz(opis.plik);
        const bool zmieniono = teraz.size() != rozmiar || teraz.lastModified() != zmieniony;
        throw KorvaloError::zPowodem(
            KorvaloError::Kind::Io,
            QStringLiteral("Błąd odczytu katalogu z dysku %1")
                .arg(QDir::toNativeSeparators(opis.plik)),
            zmieniono ? QStringLiteral("plik zmieniono w czasie odczytu; otwórz go ponownie")
                      : Migawka::powodBledu(e));
    }

    // The key is put in lower case as the constructor stored it, so the spelling of a table or
    // column does not matter. A column the file does not list counts as text, and liczbowa is then
    // false for it.
    QMetaType typ(const QString &tabela, const QString &kolumna) const
    {
        return typy.value((tabela + u'.' + kolumna).toLower(), QMetaType(QMetaType::QString));
    }
    Pole pole(const QString &nazwa, const QString &tabela, const QString &kolumna) const
    {
        return {nazwa, typ(tabela, kolumna)};
    }
    bool liczbowa(const QString &tabela, const QString &kolumna) const
    {
        switch (typ(tabela, kolumna).id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
        }
    }
    // A column compared with a number: the server compares a text column's
    // value as a number there, SQLite would compare the number as text.
    QString liczba(const QString &wyrazenie, const QString &tabela, const QString &kolumna) const
    {
        // With the text "9" and the bound 80 the CAST compares 9.0 with 80, so >= fails; as texts
        // "9" would sort after "80" and pass. NULL stays NULL through the CAST.
        return liczbowa(tabela, kolumna) ? wyrazenie
                                         : QStringLiteral("CAST(%1 AS REAL)").arg(wyrazenie);
    }

    // Columns are read by position: pola must follow the order of the SELECT list and wartosci the
    // order of the placeholders. The field names come from pola, not from the statement, so a
    // SELECT may hold two columns both called nazwa.
    Tabela zapytaj(const QString &sql, const QList<Pole> &pola, const QVariantList &wartosci)
    {
        Tabela t;
        for (const Pole &p : pola) {
            t.names << p.nazwa;
            t.types << p.typ;
        }
        try {
            // A reference into the hash: a new text gets an empty entry, filled on the next lines.
            // If preparing throws, the entry stays empty and the next call with this text prepares
            // it again.
            std::shared_ptr<SqliteFile::Statement> &st = polecenia[sql];
            if (!st)
                st = std::make_shared<SqliteFile::Statement>(db, sql);
            st->bind(wartosci);
            while (st->step()) {
                QVariantList r;
                r.reserve(pola.size());
                for (int i = 0; i < pola.size(); ++i)
                    r << st->value(i, pola[i].typ);
                t.rows << std::move(r);
            }
            // The statement stays in the hash, and SQLite takes new values only on one that has
            // been reset since its last step.
            st->reset();
        } catch (const SqliteFile::Error &e) {
            blad(e);
        }
        return t;
    }

    // The same names and types as zapytaj would give, but no rows, so a caller finds its fields
    // whether or not a query was run.
    Tabela puste(const QList<Pole> &pola) const
    {
        Tabela t;
        for (const Pole &p : pola) {
            t.names << p.nazwa;
            t.types << p.typ;
        }
        return t;
    }
};

// The size and time are noted before the check, so a change made while the file is being checked
// or read shows up in blad. Migawka::sprawdz also comes before the try block because blad takes
// the file's name from opis.
KatalogMigawki::KatalogMigawki(const QString &plik, QObject *parent)
    : Katalog(parent), d(std::make_unique<Dane>())
{
    const QFileInfo fi(plik);
    d->rozmiar = fi.size();
    d->zmieniony = fi.lastModified();
    d->opis = Migawka::sprawdz(plik);
    try {
        d->db.open(plik, SqliteFile::Database::Mode::ReadOnly);
        // No mapping of the file: one overwritten in place while a statement
        // reads it gives an error, never SIGBUS.
        d->db.exec(QStringLiteral("PRAGMA query_only=1;PRAGMA cache_size=-32768;"
                                  "PRAGMA mmap_size=0;"));
        d->db.setRunLimitMs(Migawka::granicaOdczytuMs());
        // The order by tabela and poz matters: names are appended to kolumny as they arrive, and
        // maszyna gives its fields in that order.
        SqliteFile::Statement k(d->db,
                                QStringLiteral("SELECT tabela,nazwa,typ FROM k_kolumny ORDER BY "
                                               "tabela,poz"));
        while (k.step()) {
            const QString tabela = k.text(0);
            // typ is stored as the number of a Qt meta type, from which the QMetaType is built
            // directly.
            d->typy.insert((tabela + u'.' + k.text(1)).toLower(), QMetaType(int(k.integer(2))));
            d->kolumny[tabela.toLower()] << k.text(1);
        }
    } catch (const SqliteFile::Error &e) {
        d->blad(e);
    }
}

KatalogMigawki::~KatalogMigawki() = default;

const Migawka::Opis &KatalogMigawki::opis() const
{
    return d->opis;
}

QString KatalogMigawki::kluczBazy() const
{
    // The key recorded in the file, not the configured one. The switching service compares the two
    // before it uses the file.
    return d->opis.baza;
}

QString KatalogMigawki::nazwaBazy() const
{
    return d->opis.nazwaBazy;
}

QDateTime KatalogMigawki::stanZ() const
{
    return d->opis.stan;
}

// The inner join leaves out a group whose type has no row. The type's name is the third column and
// becomes the field nazwa1. Equal _r_nazwa values are ordered by id, so the order is the same on
// every call.
Tabela KatalogMigawki::grupy()
{
    return d->zapytaj(
        QStringLiteral("SELECT g.id,g.nazwa,t.nazwa,t.typ_tarnix7,t.silnik FROM "
                       "Grupa g JOIN TypGrupy t ON g.typ=t.id WHERE g.xi=0 ORDER BY "
                       "g._r_nazwa,g.id"),
        {d->pole(QStringLiteral("id"), QStringLiteral("Grupa"), QStringLiteral("id")),
         d->pole(QStringLiteral("nazwa"), QStringLiteral("Grupa"), QStringLiteral("nazwa")),
         d->pole(QStringLiteral("nazwa1"), QStringLiteral("TypGrupy"), QStringLiteral("nazwa")),
         d->pole(QStringLiteral("typ_tarnix7"), QStringLiteral("TypGrupy"),
                 QStringLiteral("typ_tarnix7")),
         d->pole(QStringLiteral("silnik"), QStringLiteral("TypGrupy"), QStringLiteral("silnik"))},
        {});
}

// Of the xi marks only the link's is tested here, not the machine's or the firm's, so a firm can
// be listed for which maszyny gives no rows. The first EXISTS in naLiscie repeats these
// conditions, and the two must change together. DISTINCT gives a firm once, however many machines
// of the group it is linked to.
Tabela KatalogMigawki::firmy(const QString &grupaId)
{
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), QStringLiteral("Firma"), QStringLiteral("id")),
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Firma"), QStringLiteral("nazwa"))};
    const auto g = klucz(grupaId);
    if (!g)
        return d->puste(pola);
    return d->zapytaj(
        QStringLiteral(
            "SELECT DISTINCT f.id,f.nazwa FROM Maszyna m JOIN Mas_Fir l "
            "ON l.maszyna=m.id JOIN Firma f ON f.id=l.firma WHERE "
            "CAST(l.typ AS NUMERIC)=1 AND l.xi=0 AND m.grupa=? ORDER BY f._r_nazwa,f.id"),
        pola, {*g});
}

// Here machine, group, firm and link must all have xi=0, while the link's typ is not tested,
// unlike in firmy. Two links between the same machine and firm would give the machine twice
// without DISTINCT. The second EXISTS in naLiscie carries the same conditions.
Tabela KatalogMigawki::maszyny(const QString &grupaId, const QString &firmaId)
{
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), QStringLiteral("Maszyna"), QStringLiteral("id")),
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Maszyna"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("typ"), QStringLiteral("Maszyna"), QStringLiteral("typ"))};
    const auto g = klucz(grupaId);
    const auto f = klucz(firmaId);
    if (!g || !f)
        return d->puste(pola);
    return d->zapytaj(
        QStringLiteral("SELECT DISTINCT m.id,m.nazwa,m.typ FROM Mas_Fir l JOIN Maszyna m ON "
                       "m.id=l.maszyna JOIN Grupa g ON g.id=m.grupa JOIN Firma f ON f.id=l.firma "
                       "WHERE m.xi=0 AND g.xi=0 AND f.xi=0 AND l.xi=0 AND m.grupa=? AND "
                       "l.firma=? ORDER BY m._r_nazwa,m._r_typ,m.id"),
        pola, {*g, *f});
}

Tabela KatalogMigawki::maszyna(const QString &maszynaId)
{
    QList<Pole> pola;
    QStringList kolumny;
    // kolumny is keyed in lower case, hence the lower-case name. Field and selected column are
    // added in the same step, which keeps pola and the SELECT list in line.
    for (const QString &k : d->kolumny.value(QStringLiteral("maszyna"))) {
        pola << d->pole(k, QStringLiteral("Maszyna"), k);
        QString n = k;
        // A quoted name may hold any character, with a quote inside it doubled: a"b becomes
        // "a""b". n is a copy because replace changes the string it is called on.
        kolumny << u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    const auto m = klucz(maszynaId);
    if (!m)
        return d->puste(pola);
    return d->zapytaj(
        QStringLiteral("SELECT %1 FROM Maszyna WHERE xi=0 AND id=?").arg(kolumny.join(u',')), pola,
        {*m});
}

Tabela KatalogMigawki::parametry(const QString &maszynaId)
{
    const QString v = QStringLiteral("Mas_Par");
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), v, QStringLiteral("id")),
        d->pole(QStringLiteral("parametr"), QStringLiteral("Parametry"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("wartość"), v, QStringLiteral("par")),
        d->pole(QStringLiteral("min"), v, QStringLiteral("par_min")),
        d->pole(QStringLiteral("max"), v, QStringLiteral("par_max")),
        d->pole(QStringLiteral("jednostka"), QStringLiteral("Jednostki"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("uwagi"), v, QStringLiteral("uwagi")),
        d->pole(QStringLiteral("typ"), v, QStringLiteral("typ"))};
    const auto m = klucz(maszynaId);
    if (!m)
        return d->puste(pola);
    // All joins are inner, so a parameter row is left out when its parameter or that parameter's
    // unit is absent or has xi other than 0. The field parametr holds the parameter's name, not
    // its id.
    return d->zapytaj(
        QStringLiteral("SELECT v.id,p.nazwa,v.par,v.par_min,v.par_max,j.nazwa,v.uwagi,v.typ FROM "
                       "Maszyna m JOIN Mas_Par v ON v.maszyna=m.id JOIN Parametry p ON "
                       "p.id=v.parametr JOIN Jednostki j ON j.id=p.jednostka WHERE m.id=? AND "
                       "m.xi=0 AND p.xi=0 AND v.xi=0 AND j.xi=0 ORDER BY v.id"),
        pola, {*m});
}

Tabela KatalogMigawki::zrodloDanych(const QString &zrodloId)
{
    const QList<Pole> pola{
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Zrudlo"), QStringLiteral("nazwa"))};
    const auto z = klucz(zrodloId);
    if (!z)
        return d->puste(pola);
    return d->zapytaj(QStringLiteral("SELECT nazwa FROM Zrudlo WHERE id=? AND xi=0 ORDER BY id"),
                      pola, {*z});
}

Tabela KatalogMigawki::pliki(const QString &maszynaId)
{
    const QString t = QStringLiteral("Mas_Pli");
    const QList<Pole> pola{d->pole(QStringLiteral("id"), t, QStringLiteral("id")),
                           d->pole(QStringLiteral("nazwa"), t, QStringLiteral("nazwa")),
                           d->pole(QStringLiteral("typ"), t, QStringLiteral("typ"))};
    const auto m = klucz(maszynaId);
    if (!m)
        return d->puste(pola);
    // Through the CAST a kind stored as the text "1" and one stored as the number 1 both match,
    // whatever type the column was declared with.
    return d->zapytaj(QStringLiteral("SELECT id,nazwa,typ FROM Mas_Pli WHERE maszyna=? AND xi=0 "
                                     "AND CAST(typ AS NUMERIC)=1 ORDER BY id"),
                      pola, {*m});
}

Tabela KatalogMigawki::parametryGrupy(const QString &grupaId)
{
    const QString t = QStringLiteral("Gru_Par");
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), t, QStringLiteral("id")),
        d->pole(QStringLiteral("parametr"), QStringLiteral("Parametry"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("wartość"), t, QStringLiteral("par")),
        d->pole(QStringLiteral("jednostka"), QStringLiteral("Jednostki"), QStringLiteral("nazwa"))};
    const auto g = klucz(grupaId);
    if (!g)
        return d->puste(pola);
    // The group's own xi is not tested: the defaults of a group that grupy no longer lists are
    // still given.
    return d->zapytaj(QStringLiteral("SELECT gp.id,p.nazwa,gp.par,j.nazwa FROM Gru_Par gp JOIN "
                                     "Parametry p ON gp.parametr=p.id JOIN Jednostki j ON "
                                     "p.jednostka=j.id WHERE gp.Grupa=? AND p.xi=0 AND gp.xi=0 AND "
                                     "j.xi=0 ORDER BY gp.id"),
                      pola, {*g});
}

// The statement grows in three pieces, the column list, the FROM part and the conditions, while
// pola grows beside the column list. Whatever adds a column must add its field at the same place,
// and whatever adds a placeholder must add its value to the list of the same piece.
Tabela KatalogMigawki::znajdz(const FindCriteria &kryteria)
{
    QList<Pole> pola{
        d->pole(QStringLiteral("id"), QStringLiteral("Maszyna"), QStringLiteral("id")),
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Maszyna"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("typ"), QStringLiteral("Maszyna"), QStringLiteral("typ")),
        d->pole(QStringLiteral("firma"), QStringLiteral("Firma"), QStringLiteral("id")),
        d->pole(QStringLiteral("producent"), QStringLiteral("Firma"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("grupa"), QStringLiteral("Grupa"), QStringLiteral("id")),
        d->pole(QStringLiteral("grupa_nazwa"), QStringLiteral("Grupa"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("cena"), QStringLiteral("Maszyna"), QStringLiteral("cena"))};
    QString kolumny =
        QStringLiteral("SELECT p.maszyna,m.nazwa,m.typ,p.firma,f.nazwa,p.grupa,g.nazwa,m.cena");
    // Placeholders are bound by their position in the finished text. The subqueries in the column
    // list come before WHERE, so their values are kept apart and put first at the end, although
    // the loop adds to both lists in turn.
    QVariantList wartosciKolumn, wartosciWarunkow;
    QString warunki;
    bool nic = false;
    // A key too large for a number only sets nic. The 0 given back is never bound, because nic
    // ends the method before the query; the loop still has to run so that the empty table has its
    // w1_od and w1_do fields.
    auto kluczLubNic = [&](const QString &k) {
        const auto v = klucz(k);
        if (!v)
            nic = true;
        return v.value_or(0);
    };
    if (!kryteria.groupId.isEmpty()) {
        warunki += QStringLiteral(" AND p.grupa=?");
        wartosciWarunkow << kluczLubNic(kryteria.groupId);
    }
    if (!kryteria.firmId.isEmpty()) {
        warunki += QStringLiteral(" AND p.firma=?");
        wartosciWarunkow << kluczLubNic(kryteria.firmId);
    }
    // Both bounds are inclusive. A machine without a price fails either one, as a comparison with
    // NULL is not true.
    const QString cena =
        d->liczba(QStringLiteral("m.cena"), QStringLiteral("Maszyna"), QStringLiteral("cena"));
    if (kryteria.priceFrom) {
        warunki += QStringLiteral(" AND %1>=?").arg(cena);
        wartosciWarunkow << *kryteria.priceFrom;
    }
    if (kryteria.priceTo) {
        warunki += QStringLiteral(" AND %1<=?").arg(cena);
        wartosciWarunkow << *kryteria.priceTo;
    }
    for (int i = 0; i < kryteria.ranges.size(); ++i) {
        const FindRange &r = kryteria.ranges[i];
        const qint64 parametr = kluczLubNic(r.parameterId);
        // The same rows and the same value-or-range rule as the server's statement.
        auto wiersze = [&](const QString &t, QVariantList &wartosci) {
            auto liczba = [&](const QString &kolumna) {
                return d->liczba(t + u'.' + kolumna, QStringLiteral("Mas_Par"), kolumna);
            };
            // A row counts as a range when par is 0 or NULL and par_max is above par_min;
            // otherwise par is its value. With par 0, min 10 and max 50 it is a range, with par 80
            // a value. A NULL limit makes the test NULL, and CASE then takes the ELSE branch.
            const QString zakres = QStringLiteral("COALESCE(%1,0)=0 AND %2.par_max>%2.par_min")
                                       .arg(liczba(QStringLiteral("par")), t);
            QString sql =
                QStringLiteral(" FROM Mas_Par %1 WHERE %1.maszyna=p.maszyna AND %1.parametr=? AND "
                               "%1.xi=0")
                    .arg(t);
            wartosci << parametr;
            QStringList wZakresie, wWartosci;
            QVariantList wz, ww;
            // A range matches when it overlaps the one asked for. For 20 to 30, a row of 10 to 50
            // passes since 50>=20 and 10<=30, while a plain value of 80 fails 80<=30.
            if (r.from) {
                wZakresie << liczba(QStringLiteral("par_max")) + QStringLiteral(">=?");
                wWartosci << liczba(QStringLiteral("par")) + QStringLiteral(">=?");
                wz << *r.from;
                ww << *r.from;
            }
            if (r.to) {
                wZakresie << liczba(QStringLiteral("par_min")) + QStringLiteral("<=?");
                wWartosci << liczba(QStringLiteral("par")) + QStringLiteral("<=?");
                wz << *r.to;
                ww << *r.to;
            }
            if (!wZakresie.isEmpty()) {
                sql += QStringLiteral(" AND CASE WHEN %1 THEN %2 ELSE %3 END")
                           .arg(zakres, wZakresie.join(QStringLiteral(" AND ")),
                                wWartosci.join(QStringLiteral(" AND ")));
                // The bounds stand in both THEN and ELSE, so they are bound twice, after the
                // parameter. Parameter 7 from 20 to 30 adds 7, 20, 30, 20, 30. With no bound at
                // all, a row of the parameter is enough.
                wartosci << wz << ww;
            }
            return std::make_pair(zakres, sql);
        };
        const QString n = QString::number(i + 1);
        // The server's IF() of a number and a text is a text, and MIN and MAX
        // then compare texts: a number among them in the server's form ("80").
        const QString mp = QStringLiteral("Mas_Par");
        const bool tekstOd =
            !d->liczbowa(mp, QStringLiteral("par")) || !d->liczbowa(mp, QStringLiteral("par_min"));
        const bool tekstDo =
            !d->liczbowa(mp, QStringLiteral("par")) || !d->liczbowa(mp, QStringLiteral("par_max"));
        // Used only for what is shown and sorted, not for the conditions. A plain CAST would turn
        // 80.0 into "80.0"; whole numbers below 1e15 go through INTEGER to give "80", and 2.5
        // gives "2.5". Once texts are compared, MIN of "100" and "80" is "100".
        auto wartosc = [&](const QString &t, const QString &kolumna, bool tekst) {
            const QString w = t + u'.' + kolumna;
            if (!tekst || !d->liczbowa(mp, kolumna))
                return w;
            return QStringLiteral("CASE WHEN %1=CAST(%1 AS INTEGER) AND abs(%1)<1e15 THEN "
                                  "CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE CAST(%1 AS TEXT) END")
                .arg(w);
        };
        const QString v = QStringLiteral("V") + n, w = QStringLiteral("W") + n;
        // Each call of wiersze adds its own values, so the calls must keep the order of the text:
        // V, then W, in the column list. P belongs to the conditions and fills the other list.
        const auto od = wiersze(v, wartosciKolumn);
        // The subquery has the same conditions as the EXISTS below, so only matching rows count:
        // with values 20 and 90 and a lower bound of 50, w1_od is 90.
        kolumny += QStringLiteral(",(SELECT MIN(CASE WHEN %1 THEN %2 ELSE %3 END)%4) AS w%5_od")
                       .arg(od.first, wartosc(v, QStringLiteral("par_min"), tekstOd),
                            wartosc(v, QStringLiteral("par"), tekstOd), od.second, n);
        const auto doo = wiersze(w, wartosciKolumn);
        kolumny += QStringLiteral(",(SELECT MAX(CASE WHEN %1 THEN %2 ELSE %3 END)%4) AS w%5_do")
                       .arg(doo.first, wartosc(w, QStringLiteral("par_max"), tekstDo),
                            wartosc(w, QStringLiteral("par"), tekstDo), doo.second, n);
        warunki += QStringLiteral(" AND EXISTS (SELECT 1%1)")
                       .arg(wiersze(QStringLiteral("P") + n, wartosciWarunkow).second);
        // The type follows tekstOd and tekstDo, the same flags that decided whether the column
        // yields texts or numbers.
        pola << Pole{QStringLiteral("w%1_od").arg(n),
                     QMetaType(tekstOd ? QMetaType::QString : QMetaType::Double)}
             << Pole{QStringLiteral("w%1_do").arg(n),
                     QMetaType(tekstDo ? QMetaType::QString : QMetaType::Double)};
    }
    QStringList slowa;
    for (const QString &w : kryteria.words)
        slowa << SlowaSzukania::slowa(w);
    slowa.removeDuplicates();
    // Only here are all fields of the ranges in pola, so the empty answer cannot be given earlier.
    if (nic)
        return d->puste(pola);

    QString skad = QStringLiteral(" FROM k_pary p");
    QVariantList wartosciSkad;
    QString kolejnosc = QStringLiteral(" ORDER BY p.nr");
    if (!slowa.isEmpty()) {
        // Each word the beginning of a word: a prefix query of the index.
        QStringList zapytanie;
        // Words are quoted so that one such as OR is not read as an operator. The words pom and
        // wod give "pom"* "wod"*, and a row must match both.
        for (const QString &s : slowa)
            zapytanie << u'"' + s + QStringLiteral("\"*");
        // In SQLite a CROSS JOIN keeps the left table as the outer loop, so the index is searched
        // first and each hit fetches its pair by number. Since nr equals rowid, the default order
        // stays the same as without words.
        skad = QStringLiteral(" FROM k_szukaj s CROSS JOIN k_pary p ON p.nr=s.rowid");
        // Condition and value are both put at the front. Prepending only one of them would shift
        // every later placeholder to a wrong value.
        warunki.prepend(QStringLiteral(" AND k_szukaj MATCH ?"));
        wartosciWarunkow.prepend(zapytanie.join(u' '));
        kolejnosc = QStringLiteral(" ORDER BY s.rowid");
    }
    skad += QStringLiteral(" JOIN Maszyna m ON m.id=p.maszyna JOIN Firma f ON f.id=p.firma JOIN "
                           "Grupa g ON g.id=p.grupa");
    static const QStringList stale{QStringLiteral("m._r_nazwa"), QStringLiteral("m._r_typ"),
                                   QStringLiteral("f._r_nazwa"), QStringLiteral("g._r_nazwa"),
                                   QStringLiteral("m.cena")};
    const int c = kryteria.orderColumn;
    // Columns 0 to 4 are the fixed ones and the rest follow the ranges. With two ranges, 5 sorts
    // by w1_od and 6 by w2_od; a negative number or 7 keeps the default order.
    const QString wg = c < 0              ? QString()
                       : c < stale.size() ? stale[c]
                       : c - stale.size() < kryteria.ranges.size()
                           ? QStringLiteral("w%1_od").arg(c - stale.size() + 1)
                           : QString();
    // IS NULL is 0 or 1 and sorts first, so rows without a value come last in both directions;
    // DESC applies to the chosen column alone. The remaining columns settle ties down to the pair
    // number.
    if (!wg.isEmpty())
        kolejnosc = QStringLiteral(" ORDER BY %1 IS NULL,%1%2,m._r_nazwa,m._r_typ,m.id,p.nr")
                        .arg(wg, kryteria.descending ? QStringLiteral(" DESC") : QString());
    // The fixed m.xi=0 lets every added condition begin with AND.
    const QString sql = kolumny + skad + QStringLiteral(" WHERE m.xi=0") + warunki + kolejnosc +
                        QStringLiteral(" LIMIT %1").arg(findShown + 1);
    return d->zapytaj(sql, pola, wartosciKolumn + wartosciSkad + wartosciWarunkow);
}

bool KatalogMigawki::naLiscie(const QString &grupaId, const QString &firmaId,
                              const QString &maszynaId)
{
    const auto g = klucz(grupaId);
    const auto f = klucz(firmaId);
    const auto m = klucz(maszynaId);
    if (!g || !f || !m)
        return false;
    // The first EXISTS asks whether the firm is linked to some machine of the group, not
    // necessarily this one; the second asks for this very machine. Numbered placeholders let both
    // use the same three values.
    const Tabela t = d->zapytaj(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Mas_Fir l JOIN Maszyna m ON m.id=l.maszyna "
                       "JOIN Firma f ON f.id=l.firma WHERE CAST(l.typ AS NUMERIC)=1 AND l.xi=0 AND "
                       "m.grupa=?1 AND "
                       "f.id=?2) AND EXISTS (SELECT 1 FROM Mas_Fir l JOIN Maszyna m ON "
                       "m.id=l.maszyna JOIN Grupa g ON g.id=m.grupa JOIN Firma f ON f.id=l.firma "
                       "WHERE m.xi=0 AND g.xi=0 AND f.xi=0 AND l.xi=0 AND m.grupa=?1 AND "
                       "l.firma=?2 AND m.id=?3)"),
        {Pole{QStringLiteral("jest"), QMetaType(QMetaType::LongLong)}}, {*g, *f, *m});
    return !t.rows.isEmpty() && t.rows.first().value(0).toLongLong() != 0;
}

Tabela KatalogMigawki::parametryDoSzukania(const QString &grupaId)
{
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), QStringLiteral("Parametry"), QStringLiteral("id")),
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Parametry"), QStringLiteral("nazwa")),
        d->pole(QStringLiteral("jednostka"), QStringLiteral("Jednostki"), QStringLiteral("nazwa"))};
    // An empty group asks for all groups and has to be caught before klucz tries to read it as a
    // number.
    if (grupaId.isEmpty())
        return d->zapytaj(
            QStringLiteral("SELECT p.id,p.nazwa,j.nazwa FROM Parametry p JOIN Jednostki j ON "
                           "j.id=p.jednostka AND j.xi=0 WHERE p.xi=0 AND p.nazwa<>'typ_tarnix7' "
                           "AND EXISTS (SELECT 1 FROM Mas_Par v JOIN Maszyna m ON m.id=v.maszyna "
                           "WHERE v.parametr=p.id AND v.xi=0 AND m.xi=0) ORDER BY p._r_nazwa,p.id"),
            pola, {});
    const auto g = klucz(grupaId);
    if (!g)
        return d->puste(pola);
    // One parameter occurs on many machines, hence DISTINCT. The test on p.nazwa also drops a
    // parameter without a name, because NULL<>'typ_tarnix7' is not true.
    return d->zapytaj(
        QStringLiteral("SELECT DISTINCT p.id,p.nazwa,j.nazwa FROM Maszyna m JOIN Mas_Par v ON "
                       "v.maszyna=m.id AND v.xi=0 JOIN Parametry p ON p.id=v.parametr JOIN "
                       "Jednostki j ON j.id=p.jednostka AND j.xi=0 WHERE m.grupa=? AND m.xi=0 AND "
                       "p.xi=0 AND p.nazwa<>'typ_tarnix7' ORDER BY p._r_nazwa,p.id"),
        pola, {*g});
}

Tabela KatalogMigawki::firmyDoSzukania(const QString &grupaId)
{
    const QList<Pole> pola{
        d->pole(QStringLiteral("id"), QStringLiteral("Firma"), QStringLiteral("id")),
        d->pole(QStringLiteral("nazwa"), QStringLiteral("Firma"), QStringLiteral("nazwa"))};
    // The pairs a search finds are the live manufacturer links the statement counts.
    if (grupaId.isEmpty())
        return d->zapytaj(QStringLiteral("SELECT f.id,f.nazwa FROM Firma f WHERE f.xi=0 AND "
                                         "EXISTS (SELECT 1 FROM k_pary p WHERE p.firma=f.id) "
                                         "ORDER BY f._r_nazwa,f.id"),
                          pola, {});
    const auto g = klucz(grupaId);
    if (!g)
        return d->puste(pola);
    // k_pary is also the table znajdz takes its rows from, so a firm offered here has at least one
    // pair in the group.
    return d->zapytaj(QStringLiteral("SELECT DISTINCT f.id,f.nazwa FROM k_pary p JOIN Firma f ON "
                                     "f.id=p.firma WHERE p.grupa=? ORDER BY f._r_nazwa,f.id"),
                      pola, {*g});
}
