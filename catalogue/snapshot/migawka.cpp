#include "catalogue/snapshot/migawka.h"

#include "base/errors.h"
#include "base/folderstanu.h"
#include "base/platform/files.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/platform/memory.h"
#include "catalogue/settings.h"
#include "catalogue/snapshot/migawkaschemat.h"
#include "catalogue/snapshot/slowaszukania.h"
#include "catalogue/snapshot/sqlitefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtEndian>
#include <sqlite3.h>
#include <utility>

namespace Migawka
{
using namespace Schemat;

namespace
{
// Rows a statement reads at most while the snapshot is written.
constexpr int kPorcja = 10000;
// Distinct values of a ranked column a statement reads at most: each chunk
// has the server rank the whole column again.
constexpr int kPorcjaRang = 10000;

KorvaloError nieDoUzycia(const QString &plik, const QString &powod)
{
    return KorvaloError::zPowodem(
        KorvaloError::Kind::Io,
        QStringLiteral("Nie można użyć katalogu z dysku %1").arg(QDir::toNativeSeparators(plik)),
        powod);
}

KorvaloError nieZapisano(const QString &plik, const QString &powod)
{
    return KorvaloError::zPowodem(KorvaloError::Kind::Io,
                                  QStringLiteral("Nie można zapisać katalogu na dysku w pliku %1")
                                      .arg(QDir::toNativeSeparators(plik)),
                                  powod);
}

QString sqliteTyp(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("INTEGER");
    case QMetaType::Double:
        return QStringLiteral("REAL");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QString cytuj(const QString &nazwa)
{
    QString n = nazwa;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The server's order of a text column as a number per distinct value: the
// column's own collation decides, equal values under it share a number. The
// rank is taken over the distinct values only: over every row, with DISTINCT
// after it, the server sorts the whole table and a large catalogue times out.
// Keyed by the value's UTF-8 bytes, as the rows arrive whatever the column's
// own character set. Read in chunks into a temporary table of the file being
// written, so that a column of 200,000 names never sits in memory whole.
QString porzadekPorcjami(const QString &tabela, const QString &kolumna)
{
    return QStringLiteral(
               "SELECT x.b,x.r,x.n FROM (SELECT w.b,DENSE_RANK() OVER (ORDER BY w.v) AS r,"
               "ROW_NUMBER() OVER (ORDER BY w.v,w.b) AS n FROM (SELECT DISTINCT "
               "CAST(CONVERT(%2 USING utf8mb4) AS BINARY) AS b,%2 AS v FROM %1) w) x WHERE "
               "x.n>? ORDER BY x.n LIMIT ?")
        .arg(tabela, kolumna);
}

// The temporary table of one ranked column while its table is copied.
QString tabelaRang(int i)
{
    return QStringLiteral("temp.k_ranga_%1").arg(i);
}

// What the writer makes, in the words it makes it with: the check of a file
// builds the same schema in memory and compares the two.
QString tabeleOpisu()
{
    return QStringLiteral("CREATE TABLE k_meta(klucz TEXT PRIMARY KEY,wartosc TEXT);"
                          "CREATE TABLE k_kolumny(tabela TEXT,poz INTEGER,nazwa TEXT,typ "
                          "INTEGER,PRIMARY KEY(tabela,poz));");
}

// A catalogue table with the server's fields, and a number of its order for
// every column a statement sorts by.
QString tabelaKatalogu(const TabelaKatalogu &t, const QStringList &nazwy,
                       const QList<QMetaType> &typy)
{
    QStringList definicje;
    for (int i = 0; i < nazwy.size(); ++i)
        definicje << cytuj(nazwy[i]) + u' ' + sqliteTyp(typy.value(i));
    for (const QString &k : t.porzadek)
        definicje << cytuj(ranga(k)) + QStringLiteral(" INTEGER");
    return QStringLiteral("CREATE TABLE %1(%2)").arg(cytuj(t.nazwa), definicje.join(u','));
}

// Every statement reads rows by id; without it a lookup scans the table.
QString indeksId(const TabelaKatalogu &t)
{
    return QStringLiteral("CREATE INDEX %1 ON %2(id)")
        .arg(cytuj(QStringLiteral("k_id_") + t.nazwa), cytuj(t.nazwa));
}

// The machine-manufacturer pairs a search finds, numbered in the server's
// order of its results, and the full-text index of their words.
QString tabeleSzukania()
{
    return QStringLiteral(
        "CREATE TABLE k_pary(nr INTEGER PRIMARY KEY,maszyna INTEGER,firma INTEGER,grupa "
        "INTEGER);"
        "INSERT INTO k_pary(maszyna,firma,grupa) SELECT m.id,f.id,g.id FROM Maszyna m JOIN "
        "Grupa g ON g.id=m.grupa JOIN TypGrupy t ON t.id=g.typ JOIN Mas_Fir l ON "
        "l.maszyna=m.id AND CAST(l.typ AS NUMERIC)=1 AND l.xi=0 JOIN Firma f ON f.id=l.firma "
        "WHERE m.xi=0 AND "
        "g.xi=0 AND f.xi=0 ORDER BY m._r_nazwa,m._r_typ,m.grupa,m.cena,m.id,l.id;"
        "CREATE INDEX k_pary_grupa ON k_pary(grupa);"
        "CREATE INDEX k_pary_firma ON k_pary(firma);"
        "CREATE INDEX k_pary_maszyna ON k_pary(maszyna);"
        "CREATE VIRTUAL TABLE k_szukaj USING fts5(tekst,content='',detail=none,prefix='1 2 "
        "3',tokenize='unicode61 remove_diacritics 0');");
}

QString indeksyKoncowe()
{
    return QStringLiteral("INSERT INTO k_szukaj(k_szukaj) VALUES('optimize');"
                          "CREATE INDEX k_maszyna_grupa ON Maszyna(grupa);"
                          "CREATE INDEX k_masfir_maszyna ON Mas_Fir(maszyna);"
                          "CREATE INDEX k_masfir_firma ON Mas_Fir(firma);"
                          "CREATE INDEX k_maspar_maszyna ON Mas_Par(maszyna,parametr);"
                          "CREATE INDEX k_maspar_parametr ON Mas_Par(parametr);"
                          "CREATE INDEX k_grupar_grupa ON Gru_Par(Grupa);"
                          "CREATE INDEX k_maspli_maszyna ON Mas_Pli(maszyna);"
                          "CREATE INDEX k_firma_nazwa ON Firma(_r_nazwa);"
                          "CREATE INDEX k_parametry_nazwa ON Parametry(_r_nazwa);"
                          "ANALYZE;");
}

// While the save runs SQLite keeps its caches within a small bound; after it
// (on every way out, the file closed first) what the save freed goes back to
// the system.
struct PamiecZapisu {
    sqlite3_int64 dawniej = sqlite3_soft_heap_limit64(-1);
    PamiecZapisu() { sqlite3_soft_heap_limit64(4 * 1024 * 1024); }
    ~PamiecZapisu()
    {
        sqlite3_soft_heap_limit64(dawniej);
        sqlite3_release_memory(1 << 30);
        Platform::returnFreedMemory();
    }
    PamiecZapisu(const PamiecZapisu &) = delete;
    PamiecZapisu &operator=(const PamiecZapisu &) = delete;
};

// The file being written: removed on every way out but the last rename.
struct Tymczasowy {
    QString sciezka;
    SqliteFile::Database db;
    ~Tymczasowy()
    {
        db.close();
        if (!sciezka.isEmpty())
            QFile::remove(sciezka);
    }
};

// The save's reads over the connection, in one transaction of one session.
class ZrodloSerwera final : public ZrodloZapisu
{
public:
    explicit ZrodloSerwera(Polaczenie &p) : p(p) {}

    QList<std::pair<QString, qint64>> rozpocznij() override
    {
        // Every table read in one consistent read, so the file holds one state
        // the server had. Only reads: nothing a read-only account may not do.
        p.run(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {});
        sesja = p.session();
        wTransakcji = true;
        p.run(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"), {});
        const Tabela rozmiary = czytaj(
            QStringLiteral("SELECT table_name AS t,table_rows AS n FROM information_schema.tables "
                           "WHERE table_schema=DATABASE()"),
            {});
        QList<std::pair<QString, qint64>> out;
        for (const QVariantList &r : rozmiary.rows)
            out.append({r.value(0).toString(), r.value(1).toLongLong()});
        return out;
    }

    // Sent without a wait, so that neither an abandoned wait nor a failure
    // leaves the session reading the save's old state.
    void zakoncz(bool zatwierdz) override
    {
        if (std::exchange(wTransakcji, false))
            p.send(zatwierdz ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    }

    Tabela porcja(const TabelaKatalogu &t, const QVariant &po, int ile) override
    {
        if (!po.isValid())
            return czytaj(
                QStringLiteral("SELECT * FROM %1%2 ORDER BY id LIMIT ?")
                    .arg(t.nazwa, t.tylkoZywe ? QStringLiteral(" WHERE xi=0") : QString()),
                {ile});
        return czytaj(QStringLiteral("SELECT * FROM %1 WHERE %2id>? ORDER BY id LIMIT ?")
                          .arg(t.nazwa, t.tylkoZywe ? QStringLiteral("xi=0 AND ") : QString()),
                      {po, ile});
    }

    Tabela porcjaPorzadku(const QString &tabela, const QString &kolumna, qint64 po,
                          int ile) override
    {
        return czytaj(porzadekPorcjami(tabela, kolumna), {po, ile});
    }

    QString kluczBazy() const override { return p.databaseKey(); }
    QString nazwaBazy() const override { return p.database(); }
    QString serwer() const override { return p.connectedServer(); }

private:
    // Every read of the save in its one transaction: after a reconnection the
    // rest would be read at another moment, a state the server never had.
    Tabela czytaj(const QString &sql, const QVariantList &wartosci)
    {
        Tabela t = p.run(sql, wartosci);
        if (p.session() != sesja)
            throw KorvaloError(KorvaloError::Kind::Database,
                               QStringLiteral("połączenie z serwerem katalogu zostało przerwane "
                                              "w trakcie odczytu"));
        return t;
    }

    Polaczenie &p;
    quint64 sesja = 0; // the session of the save's one transaction
    bool wTransakcji = false;
};

struct Zapis {
    ZrodloZapisu &zrodlo;
    SqliteFile::Database &db;
    const Raport &raport;
    Postep postep;

    bool zglos() { return !raport || raport(postep); }

    // One table, chunk by chunk. False when the save was stopped.
    bool kopiuj(const TabelaKatalogu &t)
    {
        postep.tabela = t.nazwa;
        for (int k = 0; k < t.porzadek.size(); ++k) {
            if (!kopiujRangi(t.nazwa, t.porzadek[k], tabelaRang(k)))
                return false;
        }
        SqliteFile::Statement wstaw;
        QList<int> zostaja; // the fields a deleted row keeps
        QList<int> zRanga;  // the field of each ranked column
        int poleXi = -1, poleId = -1;
        QVariant ostatni;
        for (bool dalej = true; dalej;) {
            const Tabela porcja = zrodlo.porcja(t, ostatni, kPorcja);
            if (!wstaw.isValid()) {
                // The table as the server describes it.
                QStringList kolumny;
                SqliteFile::Statement opis(
                    db,
                    QStringLiteral("INSERT INTO k_kolumny(tabela,poz,nazwa,typ) VALUES(?,?,?,?)"));
                for (int i = 0; i < porcja.names.size(); ++i) {
                    const QString &n = porcja.names[i];
                    kolumny << cytuj(n);
                    opis.bind({t.nazwa, i, n, porcja.types[i].id()});
                    opis.step();
                    if (n.compare(QLatin1String("xi"), Qt::CaseInsensitive) == 0)
                        poleXi = i;
                    if (n.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
                        poleId = i;
                    if (t.usunieteZachowuja.contains(n, Qt::CaseInsensitive))
                        zostaja << i;
                }
                for (const QString &k : t.porzadek) {
                    int pole = -1;
                    for (int i = 0; i < porcja.names.size(); ++i) {
                        if (porcja.names[i].compare(k, Qt::CaseInsensitive) == 0)
                            pole = i;
                    }
                    if (pole < 0)
                        throw KorvaloError(
                            KorvaloError::Kind::Database,
                            QStringLiteral("Tabela %1 nie ma kolumny %2").arg(t.nazwa, k));
                    zRanga << pole;
                    kolumny << cytuj(ranga(k));
                }
                if (poleId < 0)
                    throw KorvaloError(KorvaloError::Kind::Database,
                                       QStringLiteral("Tabela %1 nie ma kolumny id").arg(t.nazwa));
                db.exec(tabelaKatalogu(t, porcja.names, porcja.types));
                QStringList znaki;
                for (int i = 0; i < porcja.names.size(); ++i)
                    znaki << QStringLiteral("?%1").arg(i + 1);
                // A ranked value's number looked up by its bytes; NULL stays NULL.
                for (int k = 0; k < zRanga.size(); ++k) {
                    const int n = int(porcja.names.size()) + k + 1;
                    znaki << QStringLiteral("CASE WHEN ?%1 IS NULL THEN NULL ELSE "
                                            "coalesce((SELECT r FROM %2 WHERE b=?%1),0) END")
                                 .arg(n)
                                 .arg(tabelaRang(k));
                }
                wstaw = SqliteFile::Statement(
                    db, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(cytuj(t.nazwa), kolumny.join(u','), znaki.join(u',')));
            }
            for (const QVariantList &r : porcja.rows) {
                const bool usuniety = !t.usunieteZachowuja.isEmpty() && poleXi >= 0 &&
                                      r.value(poleXi).toLongLong() != 0;
                QVariantList wartosci;
                wartosci.reserve(r.size() + zRanga.size());
                for (int i = 0; i < r.size(); ++i) {
                    wartosci << (usuniety && !zostaja.contains(i) ? QVariant()
                                                                  : SqliteFile::stored(r[i]));
                }
                for (int k = 0; k < zRanga.size(); ++k) {
                    const QVariant &v = r.value(zRanga[k]);
                    wartosci << (v.isNull() || (usuniety && !zostaja.contains(zRanga[k]))
                                     ? QVariant()
                                     : QVariant(v.toString().toUtf8()));
                }
                wstaw.bind(wartosci);
                wstaw.step();
            }
            postep.wiersze += porcja.rows.size();
            dalej = porcja.rows.size() == kPorcja;
            if (!porcja.rows.isEmpty())
                ostatni = porcja.rows.last().value(poleId);
            if (!zglos())
                return false;
        }
        wstaw = {};
        for (int k = 0; k < t.porzadek.size(); ++k)
            db.exec(QStringLiteral("DROP TABLE %1").arg(tabelaRang(k)));
        db.exec(indeksId(t));
        // The table's chunks are gone: what they took is given back before the next.
        Platform::returnFreedMemory();
        ++postep.tabeleGotowe;
        return true;
    }

    // The server's order of one column, chunk by chunk, into `doTabeli`.
    // False when the save was stopped.
    bool kopiujRangi(const QString &tabela, const QString &kolumna, const QString &doTabeli)
    {
        db.exec(QStringLiteral("CREATE TABLE %1(b BLOB PRIMARY KEY,r INTEGER) WITHOUT ROWID")
                    .arg(doTabeli));
        SqliteFile::Statement wstaw(
            db, QStringLiteral("INSERT OR IGNORE INTO %1(b,r) VALUES(?,?)").arg(doTabeli));
        for (qint64 ostatni = 0;;) {
            const Tabela porcja = zrodlo.porcjaPorzadku(tabela, kolumna, ostatni, kPorcjaRang);
            for (const QVariantList &r : porcja.rows) {
                if (r.value(0).isNull())
                    continue;
                wstaw.bind({r.value(0).toByteArray(), r.value(1).toLongLong()});
                wstaw.step();
            }
            if (porcja.rows.size() < kPorcjaRang)
                return true;
            ostatni = porcja.rows.last().value(2).toLongLong();
            if (!zglos())
                return false;
        }
    }

    // The machine-manufacturer pairs a search finds, numbered in the
    // server's order of its results, and their folded words.
    bool indeksuj()
    {
        postep.etap = Postep::Etap::Indeks;
        postep.tabela.clear();
        db.exec(tabeleSzukania());
        SqliteFile::Statement pary(
            db, QStringLiteral("SELECT p.nr,m.nazwa,m.typ,f.nazwa,g.nazwa FROM k_pary p JOIN "
                               "Maszyna m ON m.id=p.maszyna JOIN Firma f ON f.id=p.firma JOIN "
                               "Grupa g ON g.id=p.grupa ORDER BY p.nr"));
        SqliteFile::Statement wstaw(
            db, QStringLiteral("INSERT INTO k_szukaj(rowid,tekst) VALUES(?,?)"));
        int n = 0;
        while (pary.step()) {
            QString tekst = SlowaSzukania::zloz(pary.text(1) + u' ' + pary.text(2) + u' ' +
                                                pary.text(3) + u' ' + pary.text(4));
            // Letters and digits joined as users type them ("kz5" for "KZ-5"),
            // within a field only.
            for (int k = 1; k <= 4; ++k) {
                for (const QString &z : SlowaSzukania::zlaczone(pary.text(k)))
                    tekst += u' ' + z;
            }
            wstaw.bind({pary.integer(0), tekst});
            wstaw.step();
            if (++n % kPorcja == 0) {
                // The index's pending words go to the file in small pieces: one
                // transaction for all of them holds its pages until the end.
                db.exec(QStringLiteral("COMMIT;BEGIN;"));
                if (!zglos())
                    return false;
            }
        }
        db.exec(indeksyKoncowe());
        return zglos();
    }
};

quint32 naglowek(const QByteArray &h, int offset)
{
    return qFromBigEndian<quint32>(h.constData() + offset);
}

// One entry of a file's schema: its kind and SQL text, by name.
struct Obiekt {
    QString typ;
    QString tabela;
    QString sql;
    bool operator==(const Obiekt &) const = default;
};
using Budowa = QMap<QString, Obiekt>;

Budowa schematPliku(SqliteFile::Database &db)
{
    Budowa s;
    SqliteFile::Statement st(db,
                             QStringLiteral("SELECT type,name,tbl_name,sql FROM sqlite_schema"));
    while (st.step())
        s.insert(st.text(1), {st.text(0), st.text(2), st.text(3)});
    return s;
}

QString rodzaj(const QString &typ, bool brak)
{
    if (typ == QLatin1String("table"))
        return brak ? QStringLiteral("tabeli") : QStringLiteral("tabelę");
    if (typ == QLatin1String("index"))
        return brak ? QStringLiteral("indeksu") : QStringLiteral("indeks");
    if (typ == QLatin1String("view"))
        return QStringLiteral("widok");
    if (typ == QLatin1String("trigger"))
        return QStringLiteral("wyzwalacz");
    return QStringLiteral("obiekt");
}

// The first difference of the file's schema from the expected one, in words;
// empty when there is none. `tylko` limits the comparison to those names.
QString roznica(const Budowa &plik, const Budowa &wzor, const QStringList &tylko = {})
{
    for (auto it = plik.begin(); it != plik.end(); ++it) {
        if (!tylko.isEmpty() && !tylko.contains(it.key()))
            continue;
        const auto w = wzor.find(it.key());
        if (w == wzor.end() || w->typ != it->typ)
            return QStringLiteral("zawiera %1 %2").arg(rodzaj(it->typ, false), it.key());
        if (!(*w == *it))
            return QStringLiteral("%1 %2 ma inną budowę")
                .arg(it->typ == QLatin1String("index") ? QStringLiteral("indeks")
                                                       : QStringLiteral("tabela"),
                     it.key());
    }
    for (auto it = wzor.begin(); it != wzor.end(); ++it) {
        if ((tylko.isEmpty() || tylko.contains(it.key())) && !plik.contains(it.key()))
            return QStringLiteral("brak %1 %2").arg(rodzaj(it->typ, true), it.key());
    }
    return {};
}

// Refuses a file whose schema is not exactly what the writer makes: tables
// and indexes only, each with the writer's own SQL for the fields the file
// says it holds. Nothing a file defines (a view, a trigger, a default, a
// generated column) ever runs.
void sprawdzBudowe(SqliteFile::Database &db, const QString &plik)
{
    const Budowa wPliku = schematPliku(db);
    const auto odrzuc = [&](const QString &co) {
        throw nieDoUzycia(
            plik, QStringLiteral("jego budowa nie jest budową katalogu Korvalo (%1)").arg(co));
    };
    SqliteFile::Database wzor;
    wzor.open(QStringLiteral(":memory:"), SqliteFile::Database::Mode::Create);
    wzor.exec(tabeleOpisu());
    // The two tables the rest is made from come first.
    const QString opis = roznica(wPliku, schematPliku(wzor),
                                 {QStringLiteral("k_meta"), QStringLiteral("k_kolumny"),
                                  QStringLiteral("sqlite_autoindex_k_meta_1"),
                                  QStringLiteral("sqlite_autoindex_k_kolumny_1")});
    if (!opis.isEmpty())
        odrzuc(opis);
    QHash<QString, std::pair<QStringList, QList<QMetaType>>> pola;
    SqliteFile::Statement k(
        db, QStringLiteral("SELECT tabela,nazwa,typ FROM k_kolumny ORDER BY tabela,poz"));
    // The types the server's answers have, and no other.
    static const QList<int> typy{QMetaType::Int,       QMetaType::UInt,    QMetaType::LongLong,
                                 QMetaType::ULongLong, QMetaType::Double,  QMetaType::QDate,
                                 QMetaType::QDateTime, QMetaType::QString, QMetaType::QByteArray};
    while (k.step()) {
        auto &p = pola[k.text(0)];
        if (!typy.contains(k.integer(2)))
            odrzuc(QStringLiteral("nieznany typ pola %1.%2").arg(k.text(0), k.text(1)));
        p.first << k.text(1);
        p.second << QMetaType(int(k.integer(2)));
    }
    try {
        for (const TabelaKatalogu &t : tabele()) {
            const auto p = pola.value(t.nazwa);
            if (p.first.isEmpty())
                odrzuc(QStringLiteral("brak opisu tabeli %1").arg(t.nazwa));
            wzor.exec(tabelaKatalogu(t, p.first, p.second));
            wzor.exec(indeksId(t));
        }
        wzor.exec(tabeleSzukania());
        wzor.exec(indeksyKoncowe());
    } catch (const SqliteFile::Error &) {
        // The file's own description of its fields makes no catalogue.
        odrzuc(QStringLiteral("opis kolumn nie pasuje do tabel"));
    }
    const QString reszta = roznica(wPliku, schematPliku(wzor));
    if (!reszta.isEmpty())
        odrzuc(reszta);
}
} // namespace

KorvaloError innaBaza(const QString &plik, const QString &bazaPliku, const QString &baza)
{
    return nieDoUzycia(plik,
                       QStringLiteral("to katalog bazy %1, a nie bazy %2").arg(bazaPliku, baza));
}

namespace
{
// Every page read, or that only for a file no full check has found whole yet.
enum class Sprawdzenie { Calosc, RazPelne };
Opis sprawdzPlik(const QString &plik, Sprawdzenie jak);
} // namespace

QString sprawdzPobrany(const QString &plik, const QString &bazaOpisu)
{
    try {
        const Opis o = sprawdzPlik(plik, Sprawdzenie::Calosc);
        if (o.baza != bazaOpisu)
            return QStringLiteral("opis katalogu podaje bazę %1, a plik jest katalogiem bazy %2")
                .arg(bazaOpisu, o.baza);
    } catch (const KorvaloError &e) {
        return e.text();
    }
    return {};
}

QString powodBledu(const SqliteFile::Error &e)
{
    if (e.damaged())
        return QStringLiteral("plik jest uszkodzony");
    if (e.tooLong())
        return QStringLiteral("odczyt trwał dłużej niż %1 s i przerwano go")
            .arg(granicaOdczytuMs() / 1000);
    return QStringLiteral("błąd odczytu: %1").arg(e.text);
}

qint64 granicaOdczytuMs()
{
    return 1000 *
           qint64(DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/read_timeout"), 30));
}

QString sciezkaDlaBazy(const QString &kluczBazy)
{
    QString nazwa;
    for (const QChar c : kluczBazy) {
        nazwa += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' ? c : u'_';
    }
    const QByteArray skrot =
        QCryptographicHash::hash(kluczBazy.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    // With the user's other state: beside the program in a portable copy.
    return QDir(FolderStanu::folder())
        .filePath(QStringLiteral("katalogi/%1-%2.sqlite")
                      .arg(nazwa.left(80), QString::fromLatin1(skrot)));
}

QString sciezkaWdrozenia()
{
    const QString p = DeploymentSettings::value(QStringLiteral("catalogue/snapshot")).trimmed();
    if (p.isEmpty())
        return {};
    // Written the Windows way, it names the same place on every platform.
    const QString sciezka = QString(p).replace(u'\\', u'/');
    if (QDir::isAbsolutePath(sciezka) || DeploymentSettings::sourcePath().isEmpty())
        return QDir::cleanPath(sciezka);
    return QDir::cleanPath(QFileInfo(DeploymentSettings::sourcePath()).dir().filePath(sciezka));
}

namespace
{
// The files a full check found whole, each by what tells its content apart
// (its size, its last change and its header, whose change counter SQLite
// moves with every write): one a line, the newest last. A file the program
// wrote or downloaded is checked whole once, then only cheaply at each open.
// In a folder of its own, so that the snapshots' folder holds only them.
QString sprawdzone()
{
    return QDir(FolderStanu::folder()).filePath(QStringLiteral("katalogi/sprawdzone/lista"));
}

QByteArray tozsamosc(const QFileInfo &fi, const QByteArray &naglowek100)
{
    return QByteArray::number(fi.size()) + ' ' +
           QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + ' ' +
           QCryptographicHash::hash(naglowek100, QCryptographicHash::Sha256).toHex();
}

QList<QByteArray> wpisySprawdzonych()
{
    QFile f(sprawdzone());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A few dozen lines at most; anything longer is no record of ours.
    return f.read(64 * 1024).split('\n');
}

void zapamietajSprawdzony(const QByteArray &id)
{
    constexpr int kNajwyzej = 32;
    QList<QByteArray> wpisy = wpisySprawdzonych();
    wpisy.removeAll(id);
    wpisy.removeAll(QByteArray());
    wpisy << id;
    if (wpisy.size() > kNajwyzej)
        wpisy = wpisy.mid(wpisy.size() - kNajwyzej);
    // Only a speed-up: a record that cannot be written means a full check next time.
    QDir().mkpath(QFileInfo(sprawdzone()).absolutePath());
    QSaveFile f(sprawdzone());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(wpisy.join('\n') + '\n');
        f.commit();
    }
}

Opis sprawdzPlik(const QString &plik, Sprawdzenie jak)
{
    const QFileInfo fi(plik);
    if (!fi.exists())
        throw nieDoUzycia(plik, QStringLiteral("nie ma takiego pliku"));
    if (!fi.isFile())
        throw nieDoUzycia(plik, QStringLiteral("to nie jest plik"));
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        throw nieDoUzycia(plik, f.errorString());
    const QByteArray h = f.read(100);
    const qint64 rozmiar = f.size();
    f.close();
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw nieDoUzycia(plik, QStringLiteral("to nie jest plik katalogu"));
    if (naglowek(h, 68) != kIdentyfikator)
        throw nieDoUzycia(plik, QStringLiteral("to plik innego programu, nie katalog Korvalo"));
    const qint64 wersja = naglowek(h, 60);
    if (wersja > format)
        throw nieDoUzycia(plik, QStringLiteral("zapisano go w nowszym formacie (%1), a ta wersja "
                                               "programu zna format %2")
                                    .arg(wersja)
                                    .arg(format));
    if (wersja < 1)
        throw nieDoUzycia(plik, QStringLiteral("to plik innego programu, nie katalog Korvalo"));
    const quint32 strona = qFromBigEndian<quint16>(h.constData() + 16);
    const qint64 stronaB = strona == 1 ? 65536 : strona;
    if (rozmiar < stronaB * qint64(naglowek(h, 28)))
        throw nieDoUzycia(plik, QStringLiteral("plik jest niepełny (ucięty)"));

    Opis o;
    o.plik = plik;
    o.format = int(wersja);
    const QByteArray id = tozsamosc(fi, h);
    const bool calosc = jak == Sprawdzenie::Calosc || !wpisySprawdzonych().contains(id);
    try {
        SqliteFile::Database db;
        db.open(plik, SqliteFile::Database::Mode::ReadOnly);
        db.exec(QStringLiteral("PRAGMA mmap_size=0;"));
        db.setRunLimitMs(granicaOdczytuMs());
        if (calosc) {
            // Every page of the file read once (392 ms for 200,000 machines).
            SqliteFile::Statement test(db, QStringLiteral("PRAGMA quick_check(1)"));
            if (!test.step() || test.text(0) != QLatin1String("ok"))
                throw nieDoUzycia(plik, QStringLiteral("plik jest uszkodzony"));
        }
        sprawdzBudowe(db, plik);
        SqliteFile::Statement meta(db, QStringLiteral("SELECT klucz,wartosc FROM k_meta"));
        QHash<QString, QString> m;
        while (meta.step())
            m.insert(meta.text(0), meta.text(1));
        if (m.value(QStringLiteral("program")) != QLatin1String(kProgram))
            throw nieDoUzycia(plik, QStringLiteral("to plik innego programu, nie katalog Korvalo"));
        if (m.value(QStringLiteral("gotowy")) != QLatin1String("1"))
            throw nieDoUzycia(plik, QStringLiteral("plik jest niepełny (ucięty)"));
        o.baza = m.value(QStringLiteral("baza"));
        o.nazwaBazy = m.value(QStringLiteral("nazwa_bazy"));
        o.serwer = m.value(QStringLiteral("serwer"));
        o.stan = QDateTime::fromString(m.value(QStringLiteral("stan")), Qt::ISODateWithMs);
        o.trwanieMs = m.value(QStringLiteral("trwanie_ms")).toLongLong();
    } catch (const SqliteFile::Error &e) {
        throw nieDoUzycia(plik, powodBledu(e));
    }
    if (calosc)
        zapamietajSprawdzony(id);
    return o;
}
} // namespace

Opis sprawdz(const QString &plik)
{
    return sprawdzPlik(plik, Sprawdzenie::RazPelne);
}

Wynik zapisz(Polaczenie &polaczenie, const QString &plik, const Raport &raport)
{
    ZrodloSerwera zrodlo(polaczenie);
    return zapisz(zrodlo, plik, raport);
}

Wynik zapisz(ZrodloZapisu &zrodlo, const QString &plik, const Raport &raport)
{
    const QDateTime stan = QDateTime::currentDateTimeUtc();
    QElapsedTimer zegar;
    zegar.start();
    const QFileInfo cel(plik);
    if (!QDir().mkpath(cel.absolutePath()))
        throw nieZapisano(plik, QStringLiteral("nie można utworzyć folderu %1")
                                    .arg(QDir::toNativeSeparators(cel.absolutePath())));
    const PamiecZapisu pamiec;
    Tymczasowy tmp;
    {
        // A unique name beside the target, so the rename stays in one file system.
        QTemporaryFile t(
            cel.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(cel.fileName())));
        t.setAutoRemove(false);
        if (!t.open())
            throw nieZapisano(plik, t.errorString());
        tmp.sciezka = t.fileName();
    }
    try {
        tmp.db.open(tmp.sciezka, SqliteFile::Database::Mode::Create);
        // Nobody reads the file before it is renamed: no journal, one flush at the end.
        // A small page cache (it also bounds the sorts of the indexes, which go to
        // temporary files past it) and the temporary tables in files.
        tmp.db.exec(
            QStringLiteral(
                "PRAGMA journal_mode=OFF;PRAGMA synchronous=OFF;PRAGMA locking_mode=EXCLUSIVE;"
                "PRAGMA cache_size=-2048;PRAGMA temp_store=FILE;PRAGMA temp.cache_size=-1024;"
                "PRAGMA application_id=%1;BEGIN;")
                .arg(qint32(kIdentyfikator)) +
            tabeleOpisu());
    } catch (const SqliteFile::Error &e) {
        throw nieZapisano(plik, e.text);
    }

    Zapis z{zrodlo, tmp.db, raport, {}};
    z.postep.tabele = int(tabele().size());
    try {
        for (const auto &[tabela, wiersze] : zrodlo.rozpocznij()) {
            for (const TabelaKatalogu &t : tabele()) {
                if (tabela.compare(t.nazwa, Qt::CaseInsensitive) == 0)
                    z.postep.wierszeRazem += wiersze;
            }
        }
        if (!z.zglos()) {
            zrodlo.zakoncz(false);
            return Wynik::Przerwano;
        }
        for (const TabelaKatalogu &t : tabele()) {
            if (!z.kopiuj(t)) {
                zrodlo.zakoncz(false);
                return Wynik::Przerwano;
            }
        }
        zrodlo.zakoncz(true);
        if (!z.indeksuj())
            return Wynik::Przerwano;
        SqliteFile::Statement meta(tmp.db,
                                   QStringLiteral("INSERT INTO k_meta(klucz,wartosc) VALUES(?,?)"));
        const QList<std::pair<QString, QString>> wpisy{
            {QStringLiteral("program"), QString::fromLatin1(kProgram)},
            {QStringLiteral("format"), QString::number(format)},
            {QStringLiteral("baza"), zrodlo.kluczBazy()},
            {QStringLiteral("nazwa_bazy"), zrodlo.nazwaBazy()},
            {QStringLiteral("serwer"), zrodlo.serwer()},
            {QStringLiteral("stan"), stan.toString(Qt::ISODateWithMs)},
            {QStringLiteral("trwanie_ms"), QString::number(zegar.elapsed())},
            {QStringLiteral("gotowy"), QStringLiteral("1")}};
        for (const auto &w : wpisy) {
            meta.bind({w.first, w.second});
            meta.step();
        }
        meta = {};
        tmp.db.exec(QStringLiteral("COMMIT;PRAGMA user_version=%1;").arg(format));
        tmp.db.close();
        // Checked whole once, as written: each open after it checks it cheaply.
        sprawdzPlik(tmp.sciezka, Sprawdzenie::Calosc);
    } catch (const SqliteFile::Error &e) {
        zrodlo.zakoncz(false);
        throw nieZapisano(plik, e.text);
    } catch (const KorvaloError &e) {
        zrodlo.zakoncz(false);
        // The server's error, or an abandoned wait: said with the file it was for.
        throw KorvaloError::zPowodem(e.kind(), nieZapisano(plik, {}).coNieUdalo(), e.text());
    }
    const QString powod = Platform::replaceWithFinished(tmp.sciezka, plik);
    if (!powod.isEmpty())
        throw nieZapisano(plik, powod);
    tmp.sciezka.clear();
    return Wynik::Zapisano;
}

} // namespace Migawka
