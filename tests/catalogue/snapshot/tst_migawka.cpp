/*
 * Puts the same questions to a catalogue on the server and to its snapshot in an SQLite file, and
 * requires the same answers down to column types and NULLs. initTestCase() builds the databases
 * and fills the map from case name to database; engines() then saves a snapshot on first use and
 * hands the pair to later tests, so it depends on that map. The remaining tests save files of
 * their own, interrupt the saving through its progress callback or damage the result, and check
 * which file is left and what the error says.
 */
#include <QtTest>

#include "base/errors.h"
#include "base/platform/codepage.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogserwera.h"
#include "catalogue/snapshot/migawka.h"
#include "catalogue/snapshot/sqlitefile.h"
#include "catalogue/statements.h"
#include "catalogue/wartosci.h"
#include "harness/harness.h"
#include "harness/wine.h"
#include "logic/transfer/transferrecord.h"
#include "testconfig.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

// Lets a whole FindCriteria travel as one test data column, whose values are held in a QVariant.
Q_DECLARE_METATYPE(FindCriteria)

namespace
{
// A catalogue database of the test's own: the schema and one fixture file.
class WlasnaBaza
{
public:
    // The name is set before CREATE DATABASE runs, so the drop is also tried after a create() that
    // failed half-way. Its error is ignored, as there may be nothing to drop.
    ~WlasnaBaza()
    {
        if (!m_name.isEmpty())
            TestDb::adminExec(QString(), {QStringLiteral("DROP DATABASE `%1`").arg(m_name)});
    }
    // Gives an empty string on success, otherwise the first error; later steps are skipped after
    // one. The caller's statements run last, on tables already made by the schema, so they may
    // alter or drop these.
    QString create(const QStringList &statements)
    {
        // Twelve hex digits of a random UUID keep runs that share a server from meeting in one
        // database.
        m_name = QStringLiteral("snap_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QString e = TestDb::adminExec(
            QString(), {QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE "
                                       "utf8mb4_polish_ci")
                            .arg(m_name)});
        if (e.isEmpty())
            e = TestDb::adminExec(m_name, fileStatements(KORVALO_SOURCE_DIR "/demo/schema.sql"));
        if (e.isEmpty())
            e = TestDb::adminExec(m_name, statements);
        return e;
    }
    QString name() const { return m_name; }

    static QStringList fileStatements(const QString &path)
    {
        QFile f(path);
        // The list has no room for an error, and an empty one would quietly give a database
        // without rows. This statement fails on the server instead, so create() reports it.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("SELECT missing_fixture_file")};
        // Split on ";" outside quotes; "-- " comments outside quotes go.
        const QString text = QString::fromUtf8(f.readAll());
        QStringList out;
        QString cur;
        // Holds the quote character that is open, or null outside quotes. A doubled quote needs no
        // case of its own: in 'a'';b' the second quote closes and the third opens again at once,
        // so the semicolon is still inside.
        QChar quote;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                cur += c;
                // A backslash takes the next character along unread, so \' does not end the text.
                if (c == u'\\' && i + 1 < text.size())
                    cur += text[++i];
                else if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
                cur += c;
            } else if (c == u'-' && text.mid(i, 3) == QLatin1String("-- ")) {
                // The scan stops on the line's end and the loop's own ++i then steps over it, so a
                // newline is added by hand; without it the words before and after the comment
                // could run together.
                while (i < text.size() && text[i] != u'\n')
                    ++i;
                cur += u'\n';
            } else if (c == u';') {
                if (!cur.trimmed().isEmpty())
                    out << cur.trimmed();
                cur.clear();
            } else {
                cur += c;
            }
        }
        // The last statement of a file may lack its semicolon.
        if (!cur.trimmed().isEmpty())
            out << cur.trimmed();
        return out;
    }

private:
    QString m_name;
};

// The bench's generator, small: rows as INSERT statements.
QStringList generatedCatalogue(QString *error)
{
    // Runs the generator into a temporary folder and turns its tab-separated files into INSERT
    // statements. On failure *error is set and the list is empty, so the caller must look at the
    // error first: an empty list by itself would build an empty catalogue.
    QTemporaryDir dir;
    QProcess gen;
    gen.start(QStringLiteral(KORVALO_BINARY_DIR "/tests/korvalo_test_gen" KORVALO_EXE_SUFFIX),
              {dir.path(), QStringLiteral("--groups"), QStringLiteral("12"),
               QStringLiteral("--firms"), QStringLiteral("40"), QStringLiteral("--machines"),
               QStringLiteral("1500"), QStringLiteral("--params"), QStringLiteral("20000"),
               QStringLiteral("--pictures"), QStringLiteral("1500"), QStringLiteral("--big-list"),
               QStringLiteral("200"), QStringLiteral("--medium-list"), QStringLiteral("30")});
    if (!gen.waitForFinished(120000) || gen.exitCode() != 0) {
        *error = QStringLiteral("generator: ") + QString::fromUtf8(gen.readAllStandardError());
        return {};
    }
    // The columns are named in the order of the fields in the file called after the table; values
    // are matched by position alone, so a change of the generator's layout has to be repeated
    // here.
    const QList<std::pair<QString, QString>> tables{
        {"TypGrupy", "id,nazwa,typ_tarnix7,silnik,xi"},
        {"Grupa", "id,nazwa,typ,xi"},
        {"Firma", "id,nazwa,adres,xi"},
        {"Zrudlo", "id,nazwa,xi"},
        {"Jednostki", "id,nazwa,xi"},
        {"Parametry", "id,nazwa,jednostka,xi"},
        {"Maszyna", "id,nazwa,typ,grupa,cena,cena_data,uwagi,xz,rok,xi"},
        {"Mas_Fir", "id,firma,maszyna,typ,xi"},
        {"Mas_Par", "id,maszyna,parametr,par,par_min,par_max,uwagi,typ,xi"},
        {"Gru_Par", "id,Grupa,parametr,par,xi"},
        {"Mas_Pli", "id,maszyna,nazwa,typ,xi"}};
    QStringList out;
    for (const auto &[table, columns] : tables) {
        QFile f(dir.filePath(table + QStringLiteral(".tsv")));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = f.fileName() + QStringLiteral(": ") + f.errorString();
            return {};
        }
        QStringList rows;
        // Joins the rows gathered so far into one INSERT and starts afresh. With no rows it adds
        // nothing, so a table of exactly 1000 rows gives two statements, and the call after the
        // loop gives none.
        auto flush = [&] {
            if (!rows.isEmpty())
                out << QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(table, columns, rows.join(u','));
            rows.clear();
        };
        for (const QByteArray &line : f.readAll().split('\n')) {
            // Splitting at newlines leaves an empty piece after the last one.
            if (line.isEmpty())
                continue;
            QStringList values;
            for (const QByteArray &v : line.split('\t')) {
                // The two characters \N mark a NULL; an empty field stays an empty text.
                if (v == "\\N") {
                    values << QStringLiteral("NULL");
                    continue;
                }
                QString s = QString::fromUtf8(v);
                // Backslash and quote both mean something inside an SQL text: a\b'c becomes
                // a\\b''c. Numbers are quoted too and left to the server to convert.
                s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"));
                values << u'\'' + s + u'\'';
            }
            rows << u'(' + values.join(u',') + u')';
            if (rows.size() == 500)
                flush();
        }
        flush();
    }
    return out;
}

QString rowText(const QVariantList &r)
{
    // A key for sorting. The separator keeps ("ab", "c") apart from ("a", "bc"). A NULL and the
    // text "NULL" look alike here, which does no harm because difference() compares the values
    // themselves.
    QStringList t;
    for (const QVariant &v : r)
        t << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return t.join(u'\x1f');
}

// A statement without ORDER BY promises no order: its rows in a fixed one.
Tabela unordered(Tabela t)
{
    // Text order puts 10 before 9, which is good enough: both answers are arranged by the same
    // rule before they are compared.
    std::sort(t.rows.begin(), t.rows.end(),
              [](const QVariantList &x, const QVariantList &y) { return rowText(x) < rowText(y); });
    return t;
}

// A machine's rows with two manufacturers come in no set order among themselves.
Tabela byMachine(Tabela t)
{
    // Sorts within each run of neighbouring rows that share column 0, by column 3 as a number.
    // Rows (7, 3), (7, 1), (5, 2) of these two columns become (7, 1), (7, 3), (5, 2): the order of
    // the machines stays as it came, so a wrong ORDER BY still shows.
    for (qsizetype i = 0; i < t.rows.size();) {
        qsizetype j = i + 1;
        while (j < t.rows.size() && t.rows[j].value(0) == t.rows[i].value(0))
            ++j;
        std::sort(t.rows.begin() + i, t.rows.begin() + j,
                  [](const QVariantList &x, const QVariantList &y) {
                      return x.value(3).toLongLong() < y.value(3).toLongLong();
                  });
        i = j;
    }
    return t;
}

// Differences between two answers, each described; empty when they are the same.
QString difference(const QString &what, const Tabela &a, const Tabela &b)
{
    // Compares names, types, row count and cells in turn and returns at the first mismatch; the
    // later steps rely on the earlier ones having passed. In the messages a stands before the
    // slash and b after it.
    if (a.names != b.names)
        return what + QStringLiteral(": fields ") + a.names.join(u',') + QStringLiteral(" / ") +
               b.names.join(u',');
    for (int i = 0; i < a.types.size(); ++i) {
        // value() gives an invalid type past the end, so a shorter type list on the other side is
        // reported and not read out of bounds.
        if (a.types[i] != b.types.value(i))
            return what + QStringLiteral(": type of %1: %2 / %3")
                              .arg(a.names[i], QString::fromLatin1(a.types[i].name()),
                                   QString::fromLatin1(b.types.value(i).name()));
    }
    if (a.rows.size() != b.rows.size())
        return what + QStringLiteral(": %1 rows / %2").arg(a.rows.size()).arg(b.rows.size());
    for (int r = 0; r < a.rows.size(); ++r) {
        for (int c = 0; c < a.names.size(); ++c) {
            const QVariant &x = a.rows[r].value(c);
            const QVariant &y = b.rows[r].value(c);
            // Equality of QVariants alone is too lenient, since it converts between number types:
            // 5 as int equals 5 as qint64. NULL and type are therefore compared on their own.
            if (x.isNull() != y.isNull() || x.metaType() != y.metaType() || x != y)
                return what + QStringLiteral(": row %1, %2: '%3' / '%4'")
                                  .arg(r)
                                  .arg(a.names[c], x.toString(), y.toString());
        }
    }
    return {};
}

// The transfer record's values through a catalogue service, as the main
// window's lookups read them.
class Lookups : public ZrodloRekordu
{
public:
    // Takes one row of grupy(), of which columns 0, 3 and 4 are used. The catalogue is held by
    // reference and has to outlive this object.
    Lookups(Katalog &k, const QVariantList &grupa, const QString &maszynaId)
        : m_k(k), m_grupa(grupa), m_maszyna(maszynaId)
    {
    }
    // Looks in three places, where 0 counts as no value: the machine's own value, the middle of
    // its range, then the value of its group. With value 0 and a range of 10 to 20 the result is
    // 15. A name found nowhere gives 0, and of several rows with the same name the last one wins.
    double parametr(const QString &nazwa) override
    {
        double w = 0, mn = 0, mx = 0;
        const Tabela t = m_k.parametry(m_maszyna);
        for (const QVariantList &r : t.rows) {
            if (r.value(1).toString() == nazwa) {
                w = r.value(2).toDouble();
                mn = r.value(3).toDouble();
                mx = r.value(4).toDouble();
            }
        }
        // Needs a true range; with both ends equal the value stays 0 and the group is asked.
        if (w == 0.0 && mx > mn)
            w = (mn + mx) / 2.0;
        if (w == 0.0) {
            for (const QVariantList &r : m_k.parametryGrupy(m_grupa.value(0).toString()).rows) {
                if (r.value(1).toString() == nazwa)
                    w = r.value(2).toDouble();
            }
        }
        return w;
    }
    bool silnik() override { return m_grupa.value(4).toDouble() != 0.0; }
    qint32 kodGrupy() override { return qint32(m_grupa.value(3).toLongLong()); }

private:
    Katalog &m_k;
    QVariantList m_grupa;
    QString m_maszyna;
};

QString field(const Tabela &t, int row, const QString &name)
{
    // Tolerates what is not there: an unknown column gives index -1, and value() answers that, or
    // a row past the end, with an empty QVariant.
    return tekstWartosci(t.rows.value(row).value(int(t.names.indexOf(name))));
}

// Every machine's record, browsing as a user does: group, firm, machine.
QStringList records(Katalog &k)
{
    // Errors are written into the list in the place of the record, so the two engines must agree
    // on those as well. A machine listed under two firms is recorded under both.
    QStringList out;
    const Tabela groups = k.grupy();
    for (const QVariantList &g : groups.rows) {
        const QString gid = g.value(0).toString();
        const Tabela firms = k.firmy(gid);
        for (int f = 0; f < firms.rows.size(); ++f) {
            const Tabela machines = k.maszyny(gid, field(firms, f, "id"));
            for (int m = 0; m < machines.rows.size(); ++m) {
                const QString mid = field(machines, m, "id");
                // The card's reading of the machine, the picture's address included.
                const KluczMaszyny klucz{mid,
                                         gid,
                                         field(firms, f, "id"),
                                         g.value(1).toString(),
                                         field(firms, f, "nazwa"),
                                         field(machines, m, "nazwa"),
                                         field(machines, m, "typ")};
                DaneMaszyny dane;
                try {
                    dane = wczytajDaneMaszyny(k, nullptr, klucz);
                } catch (const KorvaloError &e) {
                    out << QStringLiteral("error: ") + e.text();
                    // Without the card's data there is nothing to build a record from, so this
                    // machine adds the error alone.
                    continue;
                }
                if (!dane.jest())
                    continue;
                const KartaMaszyny karta{klucz.grupa, klucz.producent,   dane.nazwa,
                                         dane.typ,    dane.cenaLiczba(), dane.adresObrazka};
                Lookups l(k, g, mid);
                try {
                    // Compared as bytes in the ANSI code page, the form the record takes after
                    // conversion; hex keeps control characters readable in a failure message.
                    out << QString::fromLatin1(Platform::toAnsi(rekordTransferu(karta, l)).toHex());
                } catch (const KorvaloError &e) {
                    out << QStringLiteral("error: ") + e.text();
                }
            }
        }
    }
    return out;
}
} // namespace

// The catalogue on disk: a snapshot taken from the server answers every
// statement as the server does, is written whole or not at all, and a file
// that is no whole snapshot is refused and left where it is.
class TstMigawka : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void everyStatementAnswersAsTheServer_data();
    void everyStatementAnswersAsTheServer();
    void transferRecordsAreTheSameBothWays_data();
    void transferRecordsAreTheSameBothWays();
    void searchesAnswerAsTheServer_data();
    void searchesAnswerAsTheServer();
    void searchTextMeansTheSameOnBothEngines_data();
    void searchTextMeansTheSameOnBothEngines();

    void ranksFollowTheServersOrderInAnyCharacterSet_data();
    void ranksFollowTheServersOrderInAnyCharacterSet();
    void saveReadsOneStateOfTheServer();

    void snapshotSaysWhatItHolds();
    void cancelledOrFailedSaveKeepsTheOldFile_data();
    void cancelledOrFailedSaveKeepsTheOldFile();
    void damagedFileIsRefusedAndKept_data();
    void damagedFileIsRefusedAndKept();
    void damageAfterTheFullCheckIsAnErrorOfTheRead();

private:
    // One database seen through both engines. A null snapshot means the save did not succeed, so
    // tests check it before use. The connection belongs to the test object as its QObject parent
    // and is deleted after the members, hence after the server catalogue that uses it.
    struct Engines {
        Polaczenie *db = nullptr;
        std::unique_ptr<KatalogSerwera> server;
        std::unique_ptr<KatalogMigawki> snapshot;
    };
    Polaczenie *connect(const QString &database);
    Engines &engines(const QString &name);

    // Declared before m_engines and so destroyed after it: the catalogues reading the snapshot
    // files are gone before the folder is removed.
    QTemporaryDir m_dir;
    // Databases made for this run; each is dropped when its pointer is destroyed with the test
    // object.
    std::unique_ptr<WlasnaBaza> m_find, m_faults, m_generated, m_words, m_textNumbers;
    QMap<QString, QString> m_databases; // case name -> database
    // Tests hold references into this map. std::map leaves them valid when engines() adds further
    // entries.
    std::map<QString, Engines> m_engines;
};

Polaczenie *TstMigawka::connect(const QString &database)
{
    // The test object is the parent and cleans up at the end. Tests that need a connection for one
    // save delete it themselves, sooner.
    auto *p = new Polaczenie(database, this);
    p->setServer(TestDb::host());
    p->setPort(TestDb::port());
    p->setDatabase(database);
    p->setUser(TestDb::env("KORVALO_TEST_ADMIN_USER"));
    p->setPassword(TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"));
    p->open();
    return p;
}

void TstMigawka::initTestCase()
{
    REQUIRE_TEST_DB();
    QVERIFY(m_dir.isValid());
    m_find = std::make_unique<WlasnaBaza>();
    // An empty string from create() means success; comparing instead of testing shows the server's
    // message on failure.
    QCOMPARE(
        m_find->create(WlasnaBaza::fileStatements(KORVALO_SOURCE_DIR "/tests/fixtures/find.sql")),
        QString());
    m_faults = std::make_unique<WlasnaBaza>();
    QCOMPARE(m_faults->create(
                 WlasnaBaza::fileStatements(KORVALO_SOURCE_DIR "/tests/fixtures/faults.sql")),
             QString());
    m_words = std::make_unique<WlasnaBaza>();
    QCOMPARE(m_words->create(
                 WlasnaBaza::fileStatements(KORVALO_SOURCE_DIR "/tests/fixtures/szukanie.sql")),
             QString());
    // Older catalogues keep prices and parameter values as text.
    m_textNumbers = std::make_unique<WlasnaBaza>();
    // The columns become text before the fixture's rows go in, so its numbers are stored as text
    // from the start and not converted afterwards.
    QCOMPARE(m_textNumbers->create(
                 QStringList{QStringLiteral("ALTER TABLE Maszyna MODIFY cena VARCHAR(20) NULL"),
                             QStringLiteral("ALTER TABLE Mas_Par MODIFY par VARCHAR(50) NULL")} +
                 WlasnaBaza::fileStatements(KORVALO_SOURCE_DIR "/tests/fixtures/find.sql")),
             QString());
    QString error;
    const QStringList generated = generatedCatalogue(&error);
    // Must come before create(), which would accept the empty list of a failed generator without
    // complaint.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_generated = std::make_unique<WlasnaBaza>();
    QCOMPARE(m_generated->create(generated), QString());
    // The first three are used under their own names and are not created here, so the server must
    // already have them; the others point at the generated names of the databases made above.
    m_databases = {{QStringLiteral("korvalo3"), QStringLiteral("korvalo3")},
                   {QStringLiteral("korvalo3a"), QStringLiteral("korvalo3a")},
                   {QStringLiteral("korvalo3-varden"), QStringLiteral("korvalo3-varden")},
                   {QStringLiteral("find"), m_find->name()},
                   {QStringLiteral("faults"), m_faults->name()},
                   {QStringLiteral("words"), m_words->name()},
                   {QStringLiteral("text numbers"), m_textNumbers->name()},
                   {QStringLiteral("generated"), m_generated->name()}};
}

// Builds the pair on first use and returns the same one from then on, so a database is saved once
// however many rows ask for it. The name has to be a key of m_databases.
TstMigawka::Engines &TstMigawka::engines(const QString &name)
{
    auto it = m_engines.find(name);
    if (it != m_engines.end())
        return it->second;
    // The entry exists before the save is tried. If the save is interrupted or throws, the entry
    // stays with a null snapshot, and later rows fail at their check of it without saving again.
    Engines &e = m_engines[name];
    e.db = connect(m_databases.value(name));
    e.server = std::make_unique<KatalogSerwera>(e.db);
    const QString file = m_dir.filePath(name + QStringLiteral(".sqlite"));
    if (Migawka::zapisz(*e.db, file) == Migawka::Wynik::Zapisano)
        e.snapshot = std::make_unique<KatalogMigawki>(file);
    return e;
}

void TstMigawka::everyStatementAnswersAsTheServer_data()
{
    QTest::addColumn<QString>("database");
    for (const char *n :
         {"korvalo3", "korvalo3a", "korvalo3-varden", "find", "faults", "generated"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TstMigawka::everyStatementAnswersAsTheServer()
{
    // Walks the catalogue as the statements allow: groups, their firms, their machines, then every
    // machine by its id. The server's answers steer the walk and each question goes to both
    // engines. Differences are gathered rather than stopping the test, so one run shows how far a
    // fault reaches.
    QFETCH(QString, database);
    Engines &e = engines(database);
    QVERIFY(e.snapshot);
    Katalog &a = *e.server;
    Katalog &b = *e.snapshot;
    QStringList diffs;
    // Puts one question to both engines and returns the server's answer. An error on one side
    // alone is a difference; errors on both sides agree whatever their texts say. After a server
    // error the returned table is empty, so loops over it do nothing.
    auto same = [&](const QString &what, auto call) {
        Tabela x, y;
        QString ex, ey;
        try {
            x = call(a);
        } catch (const KorvaloError &err) {
            ex = err.text();
        }
        try {
            y = call(b);
        } catch (const KorvaloError &err) {
            ey = err.text();
        }
        if (ex.isEmpty() != ey.isEmpty())
            diffs << what + QStringLiteral(": error '%1' / '%2'").arg(ex, ey);
        else if (const QString d = difference(what, x, y); !d.isEmpty())
            diffs << d;
        return x;
    };
    const Tabela groups = same("S1", [](Katalog &k) { return k.grupy(); });
    // Without groups the walk would compare next to nothing and still pass.
    QVERIFY(!groups.rows.isEmpty());
    same("findParameters()", [](Katalog &k) { return k.parametryDoSzukania({}); });
    same("findFirms()", [](Katalog &k) { return k.firmyDoSzukania({}); });
    // Every group id the tables hold, listed or not, and one no table holds.
    QStringList groupIds{QStringLiteral("999999")};
    for (const QVariantList &g : groups.rows)
        groupIds << g.value(0).toString();
    // Read straight from the table, past both engines, because grupy() need not list every group
    // that has rows.
    const QList<QStringList> allGroups =
        TestDb::Connection(TestDb::env("KORVALO_TEST_ADMIN_USER"),
                           TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"), m_databases[database])
            .texts(QStringLiteral("SELECT id FROM Grupa"));
    for (const QStringList &g : allGroups)
        groupIds << g.value(0);
    groupIds.removeDuplicates();
    for (const QString &g : groupIds) {
        // Sorted on both sides first, like S5, S6 and S7 below. The calls without unordered() are
        // compared in the order received, so their sorting is under test too.
        same("S9 " + g, [&](Katalog &k) { return unordered(k.parametryGrupy(g)); });
        same("findParameters " + g, [&](Katalog &k) { return k.parametryDoSzukania(g); });
        same("findFirms " + g, [&](Katalog &k) { return k.firmyDoSzukania(g); });
        const Tabela firms = same("S2 " + g, [&](Katalog &k) { return k.firmy(g); });
        for (const QVariantList &f : firms.rows) {
            const QString fid = f.value(0).toString();
            const Tabela machines =
                same("S3 " + g + "/" + fid, [&](Katalog &k) { return k.maszyny(g, fid); });
            for (const QVariantList &m : machines.rows) {
                const QString mid = m.value(0).toString();
                // Asked about machines known to be listed; the id 999999 after the loop supplies
                // the case of one that is not.
                if (a.naLiscie(g, fid, mid) != b.naLiscie(g, fid, mid))
                    diffs << QStringLiteral("machineListed %1/%2/%3").arg(g, fid, mid);
            }
            if (a.naLiscie(g, fid, QStringLiteral("999999")) !=
                b.naLiscie(g, fid, QStringLiteral("999999")))
                diffs << QStringLiteral("machineListed %1/%2/999999").arg(g, fid);
        }
    }
    // Every machine of the tables, deleted ones included.
    const QList<QStringList> machines =
        TestDb::Connection(TestDb::env("KORVALO_TEST_ADMIN_USER"),
                           TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"), m_databases[database])
            .texts(QStringLiteral("SELECT id, xz FROM Maszyna UNION ALL SELECT 999999, '999999'"));
    // The UNION adds a row for 999999, so a machine that no table holds is asked for as well.
    for (const QStringList &m : machines) {
        const QString mid = m.value(0);
        same("S4 " + mid, [&](Katalog &k) { return k.maszyna(mid); });
        same("S5 " + mid, [&](Katalog &k) { return unordered(k.parametry(mid)); });
        same("S7 " + mid, [&](Katalog &k) { return unordered(k.pliki(mid)); });
        // xz is used as a key here, so values that are not a decimal key are left out.
        if (Klucz::dziesietny(m.value(1)))
            same("S6 " + m.value(1),
                 [&](Katalog &k) { return unordered(k.zrodloDanych(m.value(1))); });
    }
    // The first 20 differences are enough to read; a fault in a common statement could yield
    // thousands.
    QVERIFY2(diffs.isEmpty(), qPrintable(diffs.mid(0, 20).join(u'\n')));
}

void TstMigawka::transferRecordsAreTheSameBothWays_data()
{
    QTest::addColumn<QString>("database");
    for (const char *n : {"korvalo3a", "find", "faults", "generated"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TstMigawka::transferRecordsAreTheSameBothWays()
{
    QFETCH(QString, database);
    Engines &e = engines(database);
    QVERIFY(e.snapshot);
    const QStringList server = records(*e.server);
    // Two empty lists would be equal as well, so a minimum of records is required before the
    // comparison means anything.
    QVERIFY(server.size() > 2);
    QCOMPARE(records(*e.snapshot), server);
}

void TstMigawka::searchesAnswerAsTheServer_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<FindCriteria>("criteria");
    using C = FindCriteria;
    using R = FindRange;
    // The literals hold Polish letters in UTF-8, so they are converted explicitly.
    auto words = [](std::initializer_list<const char *> w) {
        QStringList l;
        for (const char *s : w)
            l << QString::fromUtf8(s);
        return l;
    };
    C c;
    // Every criterion below is run on each of these databases, and the row's name starts with the
    // database.
    QStringList databases{"find", "korvalo3a", "generated"};
    // Light enough on Linux; under Wine the same statements need no second run.
    if (!underWine())
        databases << "text numbers";
    for (const QString &d : databases) {
        auto row = [&](const char *name, const C &k) {
            QTest::newRow(qPrintable(d + u' ' + QString::fromUtf8(name))) << d << k;
        };
        // The fields in order are words, group, firm, parameter ranges, lowest price, highest
        // price, order column and descending; -1 stands in the rows that choose no column.
        row("one letter, the cap", C{words({"p"}), {}, {}, {}, {}, {}, -1, false});
        row("a word's start", C{words({"plu"}), {}, {}, {}, {}, {}, -1, false});
        row("two words", C{words({"pług", "p"}), {}, {}, {}, {}, {}, -1, false});
        row("digits", C{words({"4"}), {}, {}, {}, {}, {}, -1, false});
        row("group only", C{{}, QStringLiteral("1"), {}, {}, {}, {}, -1, false});
        row("firm only", C{{}, {}, QStringLiteral("2"), {}, {}, {}, -1, false});
        row("price range", C{{}, {}, {}, {}, 10.0, 100.0, -1, false});
        row("price around zero", C{{}, {}, {}, {}, -5.0, 5.0, -1, false});
        // Column 4 is the price. Columns from 5 on belong to the parameter ranges in the order
        // given, so 5 sorts by the first range and 6 by the second.
        row("price from, by price down", C{{}, {}, {}, {}, 0.0, {}, 4, true});
        row("a parameter range",
            C{{}, {}, {}, {R{QStringLiteral("1"), 50.0, 150.0}}, {}, {}, -1, false});
        // Bounds with as many digits compare alike as text and as numbers, while 50 and 150 in the
        // row above do not: as text, "50" comes after "150". The database that keeps its numbers
        // as text makes this matter.
        row("a parameter range of three digits",
            C{{}, {}, {}, {R{QStringLiteral("1"), 100.0, 500.0}}, {}, {}, -1, false});
        row("a parameter up to, by its lowest value",
            C{{}, {}, {}, {R{QStringLiteral("2"), {}, 100.0}}, {}, {}, 5, false});
        row("two parameters, by the second down",
            C{{},
              {},
              {},
              {R{QStringLiteral("1"), {}, {}}, R{QStringLiteral("2"), 1.0, {}}},
              {},
              {},
              6,
              true});
        // Columns 0 to 3 are there for any search. Each is tried upwards with a word and downwards
        // with a lowest price of 0, so sorting is met together with both kinds of condition.
        for (int column = 0; column < 4; ++column) {
            row(qPrintable(QStringLiteral("by column %1").arg(column)),
                C{words({"p"}), {}, {}, {}, {}, {}, column, false});
            row(qPrintable(QStringLiteral("by column %1 down").arg(column)),
                C{{}, {}, {}, {}, 0.0, {}, column, true});
        }
        // Twenty nines do not fit in 64 bits. What counts is that both engines treat such a key
        // alike.
        row("a key too large",
            C{{}, QStringLiteral("99999999999999999999"), {}, {}, {}, {}, -1, false});
    }
}

void TstMigawka::searchesAnswerAsTheServer()
{
    QFETCH(QString, database);
    QFETCH(FindCriteria, criteria);
    Engines &e = engines(database);
    QVERIFY(e.snapshot);
    // byMachine() evens out just the order of manufacturers within a machine; the order of the
    // machines is compared as each engine gave it.
    const QString d = difference(QStringLiteral("find"), byMachine(e.server->znajdz(criteria)),
                                 byMachine(e.snapshot->znajdz(criteria)));
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

void TstMigawka::searchTextMeansTheSameOnBothEngines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The lists of names have to be written in the order QStringList::sort() gives, which goes by
    // character code: U-4011 before U-912, and Ł after all plain letters.
    const QStringList drills{"Precyzja 6", "Zagon S3", "Zagon S4"};
    QTest::newRow("maker and group, any order") << "zagonex siewnik" << drills;
    QTest::newRow("group and maker") << "Siewniki ZAGONEX" << drills;
    QTest::newRow("the group's word finds its machines")
        << "ciagnik" << QStringList{"U-4011", "U-912", "Ładowacz do ciągnika"};
    QTest::newRow("a word's start") << "sie" << drills;
    // A typed word is matched from the start of a catalogue word, so the middle of "siewnik" finds
    // nothing, while "sie" above does.
    QTest::newRow("not inside a word") << "iewnik" << QStringList{};
    QTest::newRow("ł as l, case and diacritics never count")
        << "LODZ" << QStringList{"Kultywator", "Ładowacz do ciągnika"};
    QTest::newRow("diacritics typed where the catalogue has none")
        << "zagón" << QStringList{"Precyzja 6", "Zagon P2", "Zagon S3", "Zagon S4"};
    QTest::newRow("every word must match") << "s3 siewnik" << QStringList{"Zagon S3"};
    QTest::newRow("one word missing") << "zagonex ciagnik" << QStringList{};
    // The test splits its text at blanks only, so "bc/3" reaches the engines as one word and the
    // splitting at punctuation is theirs.
    QTest::newRow("punctuation typed splits words") << "bc/3" << QStringList{"Brona ciężka"};
    QTest::newRow("digits after punctuation") << "4011" << QStringList{"U-4011"};
    QTest::newRow("letters and digits one word") << "4x" << QStringList{"U-4011", "U-912"};
    QTest::newRow("a word spanning two fields") << "s3rzedowy" << QStringList{};
    // Neighbouring pieces are joined where a letter meets a digit: KZ and 5 give kz5. The rows
    // below mark the limits: 3 and 0 would join digit to digit, zagon and s3 letter to letter, and
    // neither is found.
    QTest::newRow("letters and digits joined across a hyphen") << "kz5" << QStringList{"KZ-5"};
    QTest::newRow("typed with the hyphen") << "KZ-5" << QStringList{"KZ-5"};
    QTest::newRow("joined across a blank, digits to letters") << "t25a" << QStringList{"KZ-5"};
    QTest::newRow("joined, the start of it") << "u40" << QStringList{"U-4011"};
    QTest::newRow("joined words never span two fields") << "kz5t" << QStringList{};
    QTest::newRow("numbers are never joined (3,0)") << "bc30" << QStringList{};
    QTest::newRow("letter words are never joined") << "zagons3" << QStringList{};
    // Compatibility forms weigh as their plain letters and digits; "ı" is a letter of its own.
    QTest::newRow("full-width digits") << "123" << QStringList{"１２３ Ｆｕｌｌ"};
    QTest::newRow("full-width letters") << "FULL" << QStringList{"１２３ Ｆｕｌｌ"};
    QTest::newRow("full-width typed") << "Ｆｕ" << QStringList{"１２３ Ｆｕｌｌ"};
    QTest::newRow("a superscript digit") << "x2" << QStringList{"x²"};
    QTest::newRow("mathematical bold letters") << "bold" << QStringList{"𝐁𝐨𝐥𝐝"};
    // These three rows pin ı and i as different letters in both directions, even though diacritics
    // are ignored elsewhere.
    QTest::newRow("no i for the dotless i") << "isik" << QStringList{};
    QTest::newRow("the dotless i typed") << "isık" << QStringList{"Işık"};
    QTest::newRow("no dotless i for the i") << "ışık" << QStringList{};
}

void TstMigawka::searchTextMeansTheSameOnBothEngines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Engines &e = engines(QStringLiteral("words"));
    QVERIFY(e.snapshot);
    FindCriteria c;
    c.words = text.split(u' ');
    // The same expected list is checked against each engine in turn, so two engines that were
    // wrong in the same way would not pass, as they would if compared with each other.
    for (Katalog *k :
         {static_cast<Katalog *>(e.server.get()), static_cast<Katalog *>(e.snapshot.get())}) {
        QStringList names;
        for (const QVariantList &r : k->znajdz(c).rows)
            names << r.value(1).toString();
        names.sort();
        QVERIFY2(names == found, qPrintable((k->zDysku() ? QStringLiteral("snapshot: ")
                                                         : QStringLiteral("server: ")) +
                                            names.join(QStringLiteral(", "))));
    }
}

void TstMigawka::ranksFollowTheServersOrderInAnyCharacterSet_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("collation");
    QTest::newRow("latin2") << "latin2"
                            << "latin2_general_ci";
    QTest::newRow("cp1250") << "cp1250"
                            << "cp1250_polish_ci";
    QTest::newRow("utf8mb4") << "utf8mb4"
                             << "utf8mb4_polish_ci";
}

void TstMigawka::ranksFollowTheServersOrderInAnyCharacterSet()
{
    QFETCH(QString, charset);
    QFETCH(QString, collation);
    // Checked before any database is built, so a skipped row costs nothing.
    if (underWine() && charset != QLatin1String("latin2"))
        QSKIP("one character set is enough to show it under Wine");
    // Polish letters at the start and inside names, in every ranked column. No
    // two names are equal under a collation: the server's order of equal
    // names is its own.
    const QStringList names{"Łopaty",   "Ciągniki", "Zbiorniki", "ładowacze",
                            "Ąkacje",   "abc",      "Żniwiarki", "Śrubokręty",
                            "Siewniki", "Ćwiartki", "Lemiesze",  "Óśmiorzędowe"};
    QStringList statements;
    // Converted while the tables are still empty, so the names are stored in this character set
    // from the first INSERT. The type and unit tables are left as the schema makes them.
    for (const char *t : {"Grupa", "Firma", "Maszyna", "Parametry"})
        statements << QStringLiteral("ALTER TABLE %1 CONVERT TO CHARACTER SET %2 COLLATE %3")
                          .arg(QString::fromLatin1(t), charset, collation);
    statements << QStringLiteral("INSERT INTO TypGrupy (id, nazwa, typ_tarnix7, silnik, xi) "
                                 "VALUES (1, 'maszyny', 7, 0, 0)")
               << QStringLiteral("INSERT INTO Jednostki (id, nazwa, xi) VALUES (1, 'kW', 0)");
    const qsizetype n = names.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Turns the list of 12 names by an offset: for i = 10, name(3) is entry 13 % 12 = 1,
        // "Ciągniki". With groups at offset 0, firms at 3, machine names at 5 and parameters at 8,
        // each of these columns gets all 12 names once, and its alphabetical order does not follow
        // the ids.
        auto name = [&](qsizetype k) { return u'\'' + names[(i + k) % n] + u'\''; };
        const QString id = QString::number(i + 1);
        statements
            << QStringLiteral("INSERT INTO Grupa (id, nazwa, typ, xi) VALUES (%1, %2, 1, 0)")
                   .arg(id, name(0))
            << QStringLiteral("INSERT INTO Firma (id, nazwa, xi) VALUES (%1, %2, 0)")
                   .arg(id, name(3))
            << QStringLiteral("INSERT INTO Maszyna (id, nazwa, typ, grupa, xz, xi) VALUES (%1, "
                              "%2, %3, 1, '1', 0)")
                   .arg(id, name(5), name(i % 2 ? 7 : 0))
            << QStringLiteral("INSERT INTO Mas_Fir (firma, maszyna, typ, xi) VALUES (%1, %2, 1, 0)")
                   .arg(QString::number(i % 3 + 1), id)
            << QStringLiteral("INSERT INTO Parametry (id, nazwa, jednostka, xi) VALUES (%1, %2, "
                              "1, 0)")
                   .arg(id, name(8))
            << QStringLiteral("INSERT INTO Mas_Par (maszyna, parametr, par, xi) VALUES (1, %1, "
                              "1, 0)")
                   .arg(id);
    }
    // A local object, so the database of this row is dropped when the test returns, also after a
    // failed check.
    WlasnaBaza base;
    QCOMPARE(base.create(statements), QString());
    Polaczenie *db = connect(base.name());
    const QString file = m_dir.filePath(charset + QStringLiteral(".sqlite"));
    QCOMPARE(Migawka::zapisz(*db, file), Migawka::Wynik::Zapisano);
    KatalogSerwera server(db);
    KatalogMigawki snapshot(file);
    QStringList diffs;
    // Errors are not caught here: one from either engine ends the row, unlike in
    // everyStatementAnswersAsTheServer().
    auto same = [&](const QString &what, auto call) {
        if (const QString d = difference(what, call(server), call(snapshot)); !d.isEmpty())
            diffs << d;
    };
    same("S1", [](Katalog &k) { return k.grupy(); });
    same("S2", [](Katalog &k) { return k.firmy(QStringLiteral("1")); });
    // The machines were dealt out by i % 3 + 1, four to each of the firms 1 to 3.
    for (const char *f : {"1", "2", "3"})
        same(QStringLiteral("S3 ") + f,
             [&](Katalog &k) { return k.maszyny(QStringLiteral("1"), QString::fromLatin1(f)); });
    same("findParameters", [](Katalog &k) { return k.parametryDoSzukania(QStringLiteral("1")); });
    same("findFirms", [](Katalog &k) { return k.firmyDoSzukania({}); });
    for (int column = 0; column < 4; ++column) {
        for (bool down : {false, true}) {
            FindCriteria c;
            // All 12 machines are in group 1, so this search sorts the full set of names.
            c.groupId = QStringLiteral("1");
            c.orderColumn = column;
            c.descending = down;
            same(QStringLiteral("find by column %1%2").arg(column).arg(down ? " down" : ""),
                 [&](Katalog &k) { return byMachine(k.znajdz(c)); });
        }
    }
    // The server catalogue works through this connection, so it goes once all the comparisons are
    // done.
    delete db;
    QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u'\n')));
}

void TstMigawka::saveReadsOneStateOfTheServer()
{
    // A price and a parameter value changed together on the server while the
    // save is between the two tables: the file holds both before or both after.
    WlasnaBaza base;
    QCOMPARE(base.create(WlasnaBaza::fileStatements(KORVALO_SOURCE_DIR "/tests/fixtures/find.sql")),
             QString());
    Polaczenie *db = connect(base.name());
    const QString file = m_dir.filePath(QStringLiteral("one state.sqlite"));
    QString changed;
    // The callback is used as a hook into the middle of the save: it runs on the saving side while
    // the tables are being read, and returning true lets the save go on.
    const Migawka::Wynik result = Migawka::zapisz(*db, file, [&](const Migawka::Postep &p) {
        if (p.tabela == QLatin1String("Mas_Fir") && changed.isNull())
            changed = TestDb::adminExec(
                base.name(),
                {QStringLiteral("START TRANSACTION"),
                 QStringLiteral("UPDATE Maszyna SET cena = cena + 1000 WHERE id = 1"),
                 QStringLiteral("UPDATE Mas_Par SET par = par + 1000 WHERE maszyna = 1 AND "
                                "parametr = 1"),
                 QStringLiteral("COMMIT")});
        return true;
    });
    QCOMPARE(result, Migawka::Wynik::Zapisano);
    QCOMPARE(changed, QString());
    KatalogMigawki snapshot(file);
    const Tabela card = snapshot.maszyna(QStringLiteral("1"));
    // The price was read before the change and the parameter value after it, yet both must be old:
    // 40 and 100, not 1040 or 1100. A save reading each table as it stands would give 40 with
    // 1100.
    QCOMPARE(field(card, 0, QStringLiteral("cena")), QStringLiteral("40"));
    QCOMPARE(field(snapshot.parametry(QStringLiteral("1")), 0, QStringLiteral("wartość")),
             QStringLiteral("100"));
    // The server has the new state, and the save's session is left with no transaction.
    KatalogSerwera server(db);
    // Asked over the very connection that did the save. Were its transaction still open, it would
    // go on reading the old price of 40.
    QCOMPARE(field(server.maszyna(QStringLiteral("1")), 0, QStringLiteral("cena")),
             QStringLiteral("1040"));
    delete db;
}

void TstMigawka::snapshotSaysWhatItHolds()
{
    Engines &e = engines(QStringLiteral("korvalo3a"));
    QVERIFY(e.snapshot);
    const Migawka::Opis &o = e.snapshot->opis();
    QCOMPARE(o.format, Migawka::format);
    QCOMPARE(o.baza, e.db->databaseKey());
    QCOMPARE(e.snapshot->kluczBazy(), e.db->databaseKey());
    QCOMPARE(e.snapshot->nazwaBazy(), e.server->nazwaBazy());
    QCOMPARE(o.serwer, e.db->connectedServer());
    // The snapshot may have been saved by an earlier test that asked engines() for this database,
    // hence the wide margin of ten minutes either way.
    QVERIFY(qAbs(o.stan.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    QVERIFY(e.snapshot->zDysku());
    QCOMPARE(e.snapshot->stanZ(), o.stan);
    // Only the rows the statements can reach: no deleted parameter value.
    SqliteFile::Database db;
    // Opened directly, past the catalogue: its own statements could hide rows marked deleted,
    // while this count sees whatever was copied.
    db.open(o.plik, SqliteFile::Database::Mode::ReadOnly);
    SqliteFile::Statement deleted(db, QStringLiteral("SELECT COUNT(*) FROM Mas_Par WHERE xi<>0"));
    QVERIFY(deleted.step());
    QCOMPARE(deleted.integer(0), 0);
}

void TstMigawka::cancelledOrFailedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stopped by the progress") << "stop";
    QTest::newRow("stopped while indexing") << "stop-index";
    QTest::newRow("the wait abandoned") << "abandon";
    QTest::newRow("a server error") << "server";
    QTest::newRow("a folder that cannot be written") << "folder";
    QTest::newRow("the session killed: one reconnection would read another state") << "killed";
}

void TstMigawka::cancelledOrFailedSaveKeepsTheOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Plain text is enough, since the old file is never opened as a catalogue; it has to survive
    // byte for byte.
    old.write("the old snapshot");
    old.close();

    WlasnaBaza broken;
    Polaczenie *db = nullptr;
    if (how == QLatin1String("server")) {
        // A catalogue whose last tables are missing: the save fails part-way.
        QCOMPARE(broken.create({QStringLiteral("DROP TABLE Mas_Pli"),
                                QStringLiteral("INSERT INTO Maszyna (id, nazwa) VALUES (1, 'a')")}),
                 QString());
        db = connect(broken.name());
    } else {
        db = connect(QStringLiteral("korvalo3a"));
    }
    if (how == QLatin1String("folder")) {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // Permissions do not bind every user, so a trial file shows whether the folder is really
        // closed. If it is not, the row would test nothing and is skipped, after the write
        // permission is put back for the folder's removal.
        if (QFile probe(dir.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("the folder stays writable (run as an administrator)");
        }
    }
    QString session;
    // The id has to come from the connection that will do the saving, as that is the session to be
    // killed.
    if (how == QLatin1String("killed"))
        session =
            db->run(QStringLiteral("SELECT CONNECTION_ID()"), {}).rows.value(0).value(0).toString();
    QString killError;
    int calls = 0;
    bool threw = false;
    Migawka::Wynik result = Migawka::Wynik::Zapisano;
    // Esc or the status bar's "Przerwij" while a statement waits: pressed again
    // at every turn of the wait, since an answer already in beats one press.
    QTimer abandon;
    abandon.setInterval(0);
    QObject::connect(&abandon, &QTimer::timeout, db, &Polaczenie::cutOff);
    try {
        result = Migawka::zapisz(*db, file, [&](const Migawka::Postep &p) {
            ++calls;
            // Two finished tables put the save well under way, with something already written that
            // has to be cleaned up.
            if (how == QLatin1String("abandon") && p.tabeleGotowe == 2)
                abandon.start();
            // std::exchange empties the id while using it, so later progress calls find nothing to
            // kill and KILL is sent once, even though the condition may hold again.
            if (how == QLatin1String("killed") && p.tabeleGotowe == 2 && !session.isEmpty())
                killError = TestDb::adminExec(
                    QString(), {QStringLiteral("KILL ") + std::exchange(session, QString())});
            // Lets all the copying pass and refuses at the first call of the indexing stage, the
            // latest point at which these rows interrupt.
            if (how == QLatin1String("stop-index"))
                return p.etap != Migawka::Postep::Etap::Indeks;
            // Returns false in the "stop" row once three tables are done; the remaining rows go on
            // and fail by other means.
            return how != QLatin1String("stop") || p.tabeleGotowe < 3;
        });
    } catch (const KorvaloError &e) {
        threw = true;
        QVERIFY2(e.text().contains(QDir::toNativeSeparators(file)), qPrintable(e.text()));
    }
    // Stopped before the connection is used again, or the timer could cut off the query below as
    // well.
    abandon.stop();
    QCOMPARE(killError, QString());
    // Write permission has to be back before the temporary folder can be emptied at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Stopping through the callback is the user's own wish and comes back as a result; the four
    // other rows, the abandoned wait among them, must end in an exception that names the file.
    if (how.startsWith(QLatin1String("stop"))) {
        QVERIFY(!threw);
        QCOMPARE(result, Migawka::Wynik::Przerwano);
        QVERIFY(calls > 1);
    } else {
        QVERIFY(threw);
    }
    // The connection's next statements read the server as it is now.
    QCOMPARE(db->run(QStringLiteral("SELECT @@in_transaction"), {}).rows.value(0).value(0),
             QVariant(0));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old snapshot"));
    // The listing includes hidden and system files, so a temporary file or a journal left by the
    // failed save would show up beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("katalog.sqlite")});
    delete db;
}

void TstMigawka::damagedFileIsRefusedAndKept_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "nie ma takiego pliku";
    QTest::newRow("empty") << "empty"
                           << "to nie jest plik katalogu";
    QTest::newRow("text") << "text"
                          << "to nie jest plik katalogu";
    QTest::newRow("cut short") << "truncate"
                               << "plik jest niepełny (ucięty)";
    QTest::newRow("pages overwritten") << "scribble"
                                       << "plik jest uszkodzony";
    QTest::newRow("another program's database") << "foreign"
                                                << "to plik innego programu";
    QTest::newRow("a newer format") << "newer"
                                    << "nowszym formacie (2)";
}

void TstMigawka::damagedFileIsRefusedAndKept()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    Engines &e = engines(QStringLiteral("korvalo3a"));
    QVERIFY(e.snapshot);
    QFile good(e.snapshot->opis().plik);
    QVERIFY(good.open(QIODevice::ReadOnly));
    // Damage is done to a copy in memory, as the good file belongs to the shared engines and other
    // tests read it.
    QByteArray bytes = good.readAll();
    good.close();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zły katalog.sqlite"));
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("text"))
        bytes = "SQLite? no, just some text\n";
    else if (damage == QLatin1String("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("scribble"))
        bytes.replace(bytes.size() / 2, 8192, QByteArray(8192, '\x5a'));
    else if (damage == QLatin1String("newer"))
        qToBigEndian<quint32>(2, bytes.data() + 60);
    // A sound SQLite file that even has a table called k_meta, so neither the signature nor that
    // name is enough to be accepted.
    if (damage == QLatin1String("foreign")) {
        SqliteFile::Database other;
        other.open(file, SqliteFile::Database::Mode::Create);
        other.exec(QStringLiteral("CREATE TABLE k_meta(klucz,wartosc)"));
    } else if (damage != QLatin1String("missing")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray before;
    // Read back after writing, so it also covers the file made by SQLite; for the missing file it
    // stays empty.
    if (QFile f(file); f.open(QIODevice::ReadOnly))
        before = f.readAll();

    QString text;
    try {
        KatalogMigawki k(file);
    } catch (const KorvaloError &err) {
        text = err.text();
    }
    // If the file were accepted, text would stay empty and fail here, so no separate check for an
    // exception is needed.
    QVERIFY2(text.startsWith(QStringLiteral("Nie można użyć katalogu z dysku ") +
                             QDir::toNativeSeparators(file)),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // A refusal must neither delete the file nor, in the missing case, create one by trying to
    // open it.
    QCOMPARE(QFile::exists(file), damage != QLatin1String("missing"));
    if (QFile f(file); f.open(QIODevice::ReadOnly))
        QCOMPARE(f.readAll(), before);
}

// The save checks its file whole once; an open after it checks only what is
// cheap. A page damaged later, the file's size and time as they were, is an
// error of the read that reaches it; once the file's time moves, the open
// checks it whole again and refuses it.
void TstMigawka::damageAfterTheFullCheckIsAnErrorOfTheRead()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    Polaczenie *db = connect(m_databases.value(QStringLiteral("korvalo3a")));
    QCOMPARE(Migawka::zapisz(*db, file), Migawka::Wynik::Zapisano);
    delete db;
    qint64 root = 0, page = 0;
    {
        // The inner block closes this database before the file is written to below.
        SqliteFile::Database d;
        d.open(file, SqliteFile::Database::Mode::ReadOnly);
        SqliteFile::Statement r(
            d, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name='Maszyna'"));
        QVERIFY(r.step());
        root = r.integer(0);
        SqliteFile::Statement p(d, QStringLiteral("PRAGMA page_size"));
        QVERIFY(p.step());
        page = p.integer(0);
    }
    // Noted before the damage, as writing will move it.
    const QDateTime written = QFileInfo(file).lastModified();
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page n starts at (n - 1) times the page size: root 5
        // with pages of 4096 bytes is at 16384. One page is overwritten in place and the file
        // keeps its length.
        QVERIFY(f.seek((root - 1) * page));
        QCOMPARE(f.write(QByteArray(page, '\x5a')), page);
        f.close();
        // Closed and opened again before the time is set, because bytes still buffered would be
        // written afterwards and move the time once more.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
    }

    QString text;
    try {
        KatalogMigawki k(file);
        const DbClient::Table groups = k.grupy();
        QVERIFY(!groups.rows.isEmpty());
        // Listing the firms of a group is expected to reach the damaged machine table and fail
        // there.
        k.firmy(groups.rows.first().value(0).toString());
    } catch (const KorvaloError &err) {
        text = err.text();
    }
    // The beginning of the message tells the two cases apart: a failed read here, a refused file
    // in the second half. Had the open itself found the damage, this check would fail.
    QVERIFY2(text.startsWith(QStringLiteral("Błąd odczytu katalogu z dysku ") +
                             QDir::toNativeSeparators(file)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("plik jest uszkodzony")), qPrintable(text));

    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Five seconds are clear of any coarse rounding of file times. The content is the same as
        // before, so the new time alone brings the full check back.
        QVERIFY(f.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    }
    // The message of the first half must go, or a second open that succeeded would leave it
    // standing.
    text.clear();
    try {
        KatalogMigawki k(file);
    } catch (const KorvaloError &err) {
        text = err.text();
    }
    QVERIFY2(text.startsWith(QStringLiteral("Nie można użyć katalogu z dysku ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("plik jest uszkodzony")), qPrintable(text));
}

QTEST_MAIN(TstMigawka)
#include "tst_migawka.moc"
