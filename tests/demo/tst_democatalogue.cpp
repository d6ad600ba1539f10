// The demo catalogue as a newcomer meets it: generated from the tables in
// demo/, loaded into the catalogue server and read with the program's own
// statements.
#include "harness/harness.h"
#include "testconfig.h"

#include "catalogue/statements.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <memory>

namespace
{
// The generator is run as the built program, so its exit code and its messages are under test
// together with its output.
const QString kGenerator =
    QStringLiteral(KORVALO_BINARY_DIR "/tools/demogen/korvalo-demogen" KORVALO_EXE_SUFFIX);
const QString kTables = QStringLiteral(KORVALO_SOURCE_DIR "/demo");

// exitCode stays -1 if the program did not start or finish in time, which differs from both 0
// (success) and 1 (bad tables). An output file that cannot be opened leaves its field empty. Both
// outputs are kept as bytes so that two runs can be compared exactly.
struct Run {
    int exitCode = -1;
    QByteArray sql;
    QByteArray pictures;
    QString errors;
};

// Runs the generator on a folder of tables and returns what it wrote. The files go to a temporary
// folder that is deleted on return, so they are read into memory first.
Run generate(const QString &tables, const QString &database)
{
    QTemporaryDir out;
    QProcess p;
    p.start(kGenerator,
            {tables, out.filePath(QStringLiteral("c.sql")), QStringLiteral("--database"), database,
             QStringLiteral("--pictures"), out.filePath(QStringLiteral("p.tsv"))});
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.errors = QString::fromUtf8(p.readAllStandardError());
    // Declared after the temporary folder and therefore destroyed, and closed, before it is
    // removed.
    QFile sql(out.filePath(QStringLiteral("c.sql"))), pics(out.filePath(QStringLiteral("p.tsv")));
    if (sql.open(QIODevice::ReadOnly))
        r.sql = sql.readAll();
    if (pics.open(QIODevice::ReadOnly))
        r.pictures = pics.readAll();
    return r;
}

// Splits an SQL script into the separate statements adminExec takes. Lines that start with "--"
// are dropped before the split, since a comment ending in a semicolon would otherwise cut the
// text. Example: "-- a;\nSELECT 1;\nSELECT 2;\n" gives "SELECT 1" and "SELECT 2". A semicolon
// inside a line does not split, but a text value must hold neither a semicolon at a line end nor a
// line beginning with "--".
QStringList statementsOf(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            lines << line;
    }
    QStringList out;
    // The piece after the last semicolon is empty and is left out, as it is no statement.
    for (const QString &s : lines.join(u'\n').split(QStringLiteral(";\n"))) {
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    }
    return out;
}

// Gives a test its own copy of the tables to spoil, so that the ones in the source tree stay as
// they are. The target folder must exist.
void copyTables(const QString &to)
{
    for (const QString &name : QDir(kTables).entryList({QStringLiteral("*.tsv")}, QDir::Files))
        QFile::copy(kTables + u'/' + name, to + u'/' + name);
}

// The file must already end in a line break, or the new row would be joined to the last one. A
// failed QVERIFY leaves this helper alone, not the test that called it.
void appendLine(const QString &file, const QString &line)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::Append));
    f.write(line.toUtf8() + '\n');
}
} // namespace

// initTestCase runs the generator once and, if a test server is there, loads the result into a
// database of its own. The tests then work on these shared members, and cleanupTestCase drops the
// database after the last of them. Tests that need the database start with REQUIRE_TEST_DB; the
// others work on the generator's output alone.
class tst_DemoCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void generatingIsDeterministic();
    void everyGroupOffersMachinesWithPictures();
    void everyTransferParameterIsShownWithItsUnit();
    void deletedRowsOfEveryKindStayHidden();
    void typingPlugFindsThePloughs();
    void theDemoStepsFindWhatTheBannerSays();
    void profilesSeeTheirOwnGroups();
    void badTablesAreNamedByFileAndLine_data();
    void badTablesAreNamedByFileAndLine();

private:
    DbClient::Table query(const QString &sql);
    QList<QStringList> rows(const QString &sql, int columns);

    // Empty as long as no database has been named, which tells cleanupTestCase that there is
    // nothing to drop.
    QString m_database;
    // Null without a test server, so query() and rows() may be used only after REQUIRE_TEST_DB.
    std::unique_ptr<TestDb::Connection> m_db;
    // The reference run: the repeated run is compared with it, and the pictures of the other
    // profiles must be among its own.
    Run m_didactic;
    QSet<QString> m_pictureFiles; // "folder/file"
};

void tst_DemoCatalogue::initTestCase()
{
    QVERIFY2(QFileInfo(kGenerator).isExecutable(), qPrintable(kGenerator));
    // The name passed here chooses which groups the generator writes. It is not where the rows end
    // up: they are loaded below into a database with a name of its own.
    m_didactic = generate(kTables, QStringLiteral("korvalo3a"));
    QCOMPARE(m_didactic.exitCode, 0);
    const QStringList picLines = QString::fromUtf8(m_didactic.pictures).split(u'\n');
    // The first line holds the column headings. The empty piece after the last line break has a
    // single field and falls to the size check below.
    for (const QString &line : picLines.mid(1)) {
        const QStringList f = line.split(u'\t');
        if (f.size() >= 2)
            m_pictureFiles.insert(f[0] + u'/' + f[1]);
    }

    // Not a failure: the tests that need nothing but the generator can still run.
    if (!TestDb::available())
        return;
    // Twelve hex digits of a fresh UUID keep runs that share a server from touching each other's
    // database.
    m_database = QStringLiteral("demo_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QCOMPARE(
        TestDb::adminExec(QString(), {QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                                                     "COLLATE utf8mb4_polish_ci")
                                          .arg(m_database)}),
        QString());
    // The schema goes in first, and the generated script then runs on the same database. An empty
    // string from adminExec means success; otherwise QCOMPARE prints the error.
    QFile schema(QStringLiteral(KORVALO_SOURCE_DIR "/demo/schema.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    QCOMPARE(TestDb::adminExec(m_database, statementsOf(QString::fromUtf8(schema.readAll()))),
             QString());
    QCOMPARE(TestDb::adminExec(m_database, statementsOf(QString::fromUtf8(m_didactic.sql))),
             QString());

    m_db = std::make_unique<TestDb::Connection>(TestDb::env("KORVALO_TEST_ADMIN_USER"),
                                                TestDb::env("KORVALO_TEST_ADMIN_PASSWORD"),
                                                m_database);
    QVERIFY2(m_db->isOpen(), qPrintable(m_db->error()));
}

void tst_DemoCatalogue::cleanupTestCase()
{
    // The connection is closed before its database is dropped.
    m_db.reset();
    if (!m_database.isEmpty())
        TestDb::adminExec(QString(), {QStringLiteral("DROP DATABASE `%1`").arg(m_database)});
}

// A failed statement is reported with its SQL as a warning, because QVERIFY cannot be used in a
// function that returns a value. The test itself then has to fail on the result it gets.
DbClient::Table tst_DemoCatalogue::query(const QString &sql)
{
    DbClient::Table t = m_db->run(sql);
    if (!m_db->error().isEmpty())
        qWarning("%s\n  in: %s", qPrintable(m_db->error()), qPrintable(sql));
    return t;
}

// Gives the first columns of each row as text. NULL and a column that is not there both become an
// empty string, so a check that must tell NULL apart has to use query().
QList<QStringList> tst_DemoCatalogue::rows(const QString &sql, int columns)
{
    QList<QStringList> out;
    for (const QVariantList &row : query(sql).rows) {
        QStringList r;
        for (int i = 0; i < columns; ++i)
            r << row.value(i).toString();
        out << r;
    }
    return out;
}

void tst_DemoCatalogue::generatingIsDeterministic()
{
    // Same tables and same name as in initTestCase, compared byte for byte: anything random, or an
    // order that changes between runs, would show up here.
    const Run again = generate(kTables, QStringLiteral("korvalo3a"));
    QCOMPARE(again.exitCode, 0);
    QVERIFY(again.sql == m_didactic.sql);
    QVERIFY(again.pictures == m_didactic.pictures);
    // A successful run writes to the error stream too, so text in errors does not by itself mean
    // that the run failed.
    QVERIFY2(m_didactic.errors.contains(QStringLiteral("machines")), qPrintable(m_didactic.errors));
}

// Walks the catalogue as the lists do: group, firm, machine, picture file.
void tst_DemoCatalogue::everyGroupOffersMachinesWithPictures()
{
    REQUIRE_TEST_DB();
    // Column 0 is the key handed to the next statement, column 1 the name used in failure
    // messages.
    const auto groups = rows(Statements::S1(), 2);
    QVERIFY2(groups.size() >= 10, qPrintable(QString::number(groups.size())));

    // Sets, because the same machine can turn up under more than one firm or group and must count
    // once in the totals.
    QSet<QString> machines, firms, withPicture;
    QStringList missingPictures;
    for (const QStringList &g : groups) {
        const auto groupFirms = rows(Statements::S2(g[0]), 2);
        int machinesOfGroup = 0;
        for (const QStringList &f : groupFirms) {
            const auto list = rows(Statements::S3(g[0], f[0]), 2);
            if (!list.isEmpty())
                firms.insert(f[0]);
            // Counts listings, not distinct machines: it serves only to show that the group is not
            // empty.
            machinesOfGroup += list.size();
            for (const QStringList &m : list) {
                machines.insert(m[0]);
                const DbClient::Table r = query(Statements::S4(m[0]));
                QVERIFY2(!r.rows.isEmpty(), qPrintable(m[1]));
                // Looks a column up by name. A name the result does not have gives index -1, and
                // value(-1) is an invalid variant, which reads as NULL.
                auto field = [&r](const char *name) {
                    return r.rows[0].value(r.names.indexOf(QLatin1String(name)));
                };
                // Price and price date come together: both set or both NULL.
                QVERIFY2(field("cena_data").isNull() == field("cena").isNull(), qPrintable(m[1]));
                const auto source = rows(Statements::S6(field("xz").toString()), 1);
                const auto files = rows(Statements::S7(m[0]), 2);
                // A machine with no picture is allowed here; the share of machines that have one
                // is checked at the end.
                if (files.isEmpty() || source.isEmpty())
                    continue;
                // A picture the catalogue names is one the picture server will have.
                const QString key = source.last()[0] + u'/' + files.first()[1];
                // Misses are collected and reported together after the loops, so that one run
                // names each missing file.
                if (m_pictureFiles.contains(key))
                    withPicture.insert(m[0]);
                else
                    missingPictures << key;
            }
        }
        QVERIFY2(machinesOfGroup > 0, qPrintable(g[1]));
    }
    QVERIFY2(missingPictures.isEmpty(), qPrintable(missingPictures.join(u' ')));
    QVERIFY2(machines.size() >= 300, qPrintable(QString::number(machines.size())));
    QVERIFY2(firms.size() >= 30, qPrintable(QString::number(firms.size())));
    // Multiplied before dividing to keep the integer result close: for 301 machines 903 / 4 gives
    // 225, so at least 226 need a picture.
    QVERIFY2(withPicture.size() > machines.size() * 3 / 4,
             qPrintable(QString::number(withPicture.size())));
}

// Collects the parameter names that occur on machine cards and those among group defaults, then
// requires each transfer name in at least one of the two sets. The comparison is exact, so case,
// accents and the "(2)" suffix count.
void tst_DemoCatalogue::everyTransferParameterIsShownWithItsUnit()
{
    REQUIRE_TEST_DB();
    // The names the transfer record looks up, each on the card of some machine
    // or among some group's defaults, with a live unit.
    const QStringList names{QStringLiteral("cena"),
                            QStringLiteral("moc"),
                            QStringLiteral("zapotrz.mocy"),
                            QStringLiteral("wydajność"),
                            QStringLiteral("wydajność (2)"),
                            QStringLiteral("powierzchnia garażu"),
                            QStringLiteral("szerokość"),
                            QStringLiteral("długość"),
                            QStringLiteral("opłaty stałe"),
                            QStringLiteral("kns"),
                            QStringLiteral("g"),
                            QStringLiteral("n"),
                            QStringLiteral("obsługa"),
                            QStringLiteral("t"),
                            QStringLiteral("materiały"),
                            QStringLiteral("typ_tarnix7")};
    QSet<QString> onCards, asDefaults;
    // One statement per machine; column 1 of its result is the parameter name.
    for (const QStringList &m : rows(QStringLiteral("SELECT id FROM Maszyna WHERE xi=0"), 1)) {
        for (const QStringList &p : rows(Statements::S5(m[0]), 6))
            onCards.insert(p[1]);
    }
    for (const QStringList &g : rows(Statements::S1(), 1)) {
        for (const QStringList &p : rows(Statements::S9(g[0]), 4))
            asDefaults.insert(p[1]);
    }
    // On failure the message is the name that was found in neither set.
    for (const QString &n : names)
        QVERIFY2(onCards.contains(n) || asDefaults.contains(n), qPrintable(n));

    // Some values are given as ranges only: the lookup then takes the middle.
    QVERIFY(!rows(QStringLiteral("SELECT id FROM Mas_Par WHERE xi=0 AND par=0 AND "
                                 "par_max>par_min"),
                  1)
                 .isEmpty());
}

void tst_DemoCatalogue::deletedRowsOfEveryKindStayHidden()
{
    REQUIRE_TEST_DB();
    // Makes sure first that each of these tables holds such rows at all; without them, hiding
    // would be tested on nothing.
    for (const QString &table :
         {QStringLiteral("TypGrupy"), QStringLiteral("Grupa"), QStringLiteral("Firma"),
          QStringLiteral("Zrudlo"), QStringLiteral("Maszyna"), QStringLiteral("Mas_Fir"),
          QStringLiteral("Mas_Par"), QStringLiteral("Parametry"), QStringLiteral("Jednostki"),
          QStringLiteral("Gru_Par"), QStringLiteral("Mas_Pli")}) {
        QVERIFY2(!rows(QStringLiteral("SELECT id FROM %1 WHERE xi<>0").arg(table), 1).isEmpty(),
                 qPrintable(table));
    }
    // A lambda called on the spot, so that the set can be filled in a loop and still be const.
    const QSet<QString> listed = [this] {
        QSet<QString> s;
        for (const QStringList &g : rows(Statements::S1(), 2))
            s.insert(g[1]);
        return s;
    }();
    QVERIFY(!listed.contains(QStringLiteral("Kopaczki do ziemniaków"))); // deleted
    QVERIFY(!listed.contains(QStringLiteral("Maszyny sadownicze")));     // no type row
    QVERIFY(listed.contains(QStringLiteral("Agregaty uprawowe")));       // deleted type
}

// The word is typed without the Polish letter, "plug" for "Pługi". The hits must be ploughs and
// nothing else, and as many as the lists show.
void tst_DemoCatalogue::typingPlugFindsThePloughs()
{
    REQUIRE_TEST_DB();
    FindCriteria c;
    c.words = {QStringLiteral("plug")};
    const Statements::Prepared p = Statements::findMachines(c);
    const DbClient::Table t = m_db->run(p.sql, p.values);
    QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
    const qsizetype groupName = t.names.indexOf(QLatin1String("grupa_nazwa"));
    // Must hold before the loop, which uses the index without a check of its own.
    QVERIFY(groupName >= 0);
    QSet<QString> groups;
    int found = 0;
    for (const QVariantList &row : t.rows) {
        groups.insert(row[groupName].toString());
        ++found;
    }
    QCOMPARE(groups, QSet<QString>{QStringLiteral("Pługi")});
    // Every plough the lists show, under each of its manufacturers.
    const QString group = rows(QStringLiteral("SELECT id FROM Grupa WHERE nazwa='Pługi'"), 1)[0][0];
    // Counts a plough once under each manufacturer, as the search does, so one that has two makers
    // adds 2 on both sides.
    int listed = 0;
    for (const QStringList &firm : rows(Statements::S2(group), 2))
        listed += int(rows(Statements::S3(group, firm[0]), 1).size());
    // Keeps the comparison below from passing with 0 on both sides.
    QVERIFY(found > 10);
    QCOMPARE(found, listed);
}

// scripts/demo suggests a manufacturer alone and a price range in the find window.
void tst_DemoCatalogue::theDemoStepsFindWhatTheBannerSays()
{
    REQUIRE_TEST_DB();
    // Runs a prepared statement and returns one column as text. On a database error the list holds
    // just the message, and the checks below fail on it: it lacks the manufacturer, makes 1 group
    // where 5 are expected, and is too short for the prices.
    auto run = [&](const Statements::Prepared &p, const QString &field) {
        const DbClient::Table t = m_db->run(p.sql, p.values);
        if (!m_db->error().isEmpty())
            return QStringList{m_db->error()};
        const qsizetype c = t.names.indexOf(field);
        QStringList out;
        for (const QVariantList &row : t.rows)
            out << row.value(c).toString();
        return out;
    };
    // Takes the key of the first match, so the tables must contain this manufacturer under exactly
    // this name.
    const QStringList firms =
        rows(QStringLiteral("SELECT id FROM Firma WHERE nazwa='Zagonex'"), 1)[0];
    QVERIFY(run(Statements::findFirms(QString()), QStringLiteral("nazwa"))
                .contains(QStringLiteral("Zagonex")));
    FindCriteria c;
    c.firmId = firms[0];
    const QStringList groups = run(Statements::findMachines(c), QStringLiteral("grupa_nazwa"));
    // The search gives a row per machine; the set reduces these to distinct groups. The count is
    // exact, so giving this manufacturer machines in a sixth group means changing the number here.
    QCOMPARE(QSet<QString>(groups.begin(), groups.end()).size(), 5);
    FindCriteria cheap;
    cheap.priceTo = 30.0;
    const QStringList prices = run(Statements::findMachines(cheap), QStringLiteral("cena"));
    // Without this check an empty result would pass the loop below.
    QVERIFY(prices.size() > 5);
    for (const QString &price : prices)
        QVERIFY2(price.toDouble() <= 30.0, qPrintable(price));
}

// Generates from the same tables under two further names and compares which groups come out. No
// database is needed.
void tst_DemoCatalogue::profilesSeeTheirOwnGroups()
{
    const Run standard = generate(kTables, QStringLiteral("korvalo3"));
    const Run varden = generate(kTables, QStringLiteral("korvalo3-varden"));
    QCOMPARE(standard.exitCode, 0);
    QCOMPARE(varden.exitCode, 0);
    // The SQL quotes are part of the search text, so a longer name that merely contains the word
    // does not match.
    QVERIFY(varden.sql.contains("'Ciągniki'"));
    QVERIFY(!varden.sql.contains("'Opryskiwacze'"));
    QVERIFY(standard.sql.contains("'Opryskiwacze'"));
    QVERIFY(!standard.sql.contains("'Ładowacze czołowe'"));
    QVERIFY(m_didactic.sql.contains("'Ładowacze czołowe'"));
    // The demo draws the didactic catalogue's pictures: the others use a subset.
    for (const Run *r : {&standard, &varden}) {
        // Skips the heading line, as initTestCase does when it builds the set this is compared
        // with.
        for (const QString &line : QString::fromUtf8(r->pictures).split(u'\n').mid(1)) {
            const QStringList f = line.split(u'\t');
            if (f.size() >= 2)
                QVERIFY2(m_pictureFiles.contains(f[0] + u'/' + f[1]), qPrintable(line));
        }
    }
}

// Each case is one row added to otherwise good tables, with the message the generator must give
// for it. Cells are separated by tabs, and a tab at the end stands for an empty last cell.
void tst_DemoCatalogue::badTablesAreNamedByFileAndLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown firm") << "rodziny.tsv"
                                  << "Pługi\tNiema Firmy\tX {m}\t1\t0\t1\tx\t2021\tprospekty\t"
                                  << "unknown firm \"Niema Firmy\"";
    QTest::newRow("name without model") << "rodziny.tsv"
                                        << "Pługi\tSkibomet\tStały\t1\t0\t1\tx\t2021\tprospekty\t"
                                        << "nazwa must hold \"{m}\"";
    // The model cell 2 takes the place of {m}, which gives "PZ-2", a machine the tables already
    // make.
    QTest::newRow("same machine twice")
        << "rodziny.tsv"
        << "Pługi\tSkibomet\tSkibomet PZ-{m}\t2\t0\t1\tx\t2021\tprospekty\t"
        << "machine \"Skibomet PZ-2\" is made twice";
    QTest::newRow("type names a missing parameter")
        << "rodziny.tsv"
        << "Pługi\tSkibomet\tNowy {m}\t1\t0\t1\t{moc}\t2021\tprospekty\t"
        << "\"{moc}\": the machine has no such parameter";
    QTest::newRow("range of an unknown parameter") << "zakresy.tsv"
                                                   << "Pługi\tmasa2\t1\tdużo\t1\tw"
                                                   << "unknown parameter \"masa2\"";
    QTest::newRow("bad number") << "domyslne.tsv"
                                << "Pługi\tkns\tpół"
                                << "column \"wartość\": \"pół\" is not a number";
    QTest::newRow("bad flag") << "firmy.tsv"
                              << "99\tNowa\tadres\tmoże"
                              << "write \"tak\" or leave it empty";
    // This case pairs a known machine with an unknown correction and the next one does the
    // reverse, so each message has a single cause.
    QTest::newRow("unknown correction") << "poprawki.tsv"
                                        << "Orlik 2100\tprzemalowana"
                                        << "unknown correction \"przemalowana\"";
    QTest::newRow("correction of a missing machine") << "poprawki.tsv"
                                                     << "Orlik 9999\tusunięta"
                                                     << "unknown machine \"Orlik 9999\"";
    // The empty third cell counts too: "30", "kg/h", "" and "nadmiar" make 4.
    QTest::newRow("too many cells") << "jednostki.tsv"
                                    << "30\tkg/h\t\tnadmiar"
                                    << "4 cells, but the table has 3 columns";
}

// Adds the bad row to a copy of the tables, runs the generator on it and checks that it stops with
// the file, the line and the reason.
void tst_DemoCatalogue::badTablesAreNamedByFileAndLine()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QString, message);
    QTemporaryDir dir;
    copyTables(dir.path());
    appendLine(dir.filePath(file), line);
    QFile f(dir.filePath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The added row ends the file with a line break, so the number of breaks is its line number
    // counted from 1. With three lines before it the count is 4, and the message must contain the
    // file name followed by ":4: ".
    const int lines = int(f.readAll().count('\n'));

    const Run r = generate(dir.path(), QStringLiteral("korvalo3a"));
    // Exactly 1, since -1 would mean that the program did not run to its end.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.errors.contains(QStringLiteral("%1:%2: ").arg(file).arg(lines)),
             qPrintable(r.errors));
    QVERIFY2(r.errors.contains(message), qPrintable(r.errors));
}

QTEST_GUILESS_MAIN(tst_DemoCatalogue)
#include "tst_democatalogue.moc"
