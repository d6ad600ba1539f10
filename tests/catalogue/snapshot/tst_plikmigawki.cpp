/*
 * Changes copies of one good snapshot and checks how each layer answers: KatalogMigawki on opening
 * and reading, SqliteFile on single statements, and KatalogPrzelaczany on choosing a file.
 * initTestCase() writes the good snapshot once, and hostileCopy() gives a test its own altered
 * copy, so the original stays as written for the tests that follow. Refusals are recognised by the
 * text of the KorvaloError, thrown by the catalogue or passed on by a signal. The statement tests
 * need no file and run on databases in memory.
 */
#include <QtTest>

#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogprzelaczany.h"
#include "catalogue/snapshot/migawka.h"
#include "catalogue/snapshot/sqlitefile.h"
#include "harness/harness.h"
#include "harness/migawkazplikow.h"

#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>

// A snapshot file as hostile input: a copy of a real snapshot of the fixture
// catalogue changed by hand (views, triggers, missing or extra columns,
// another database's key, overwritten in place while open) is refused with
// its reason or fails with a message; nothing in it runs, nothing hangs or
// crashes, and a refused file is not read again until it changes.
class TstPlikMigawki : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void onlyTheWritersSchemaIsOpened_data();
    void onlyTheWritersSchemaIsOpened();
    void aRunawayStatementEndsWithAnError_data();
    void aRunawayStatementEndsWithAnError();
    void aMissingColumnIsNeverAString();
    void fileOverwrittenInPlaceWhileOpenGivesAnError();
    void ownFileOfAnotherDatabaseIsRefusedOnce();

private:
    // A copy of the good snapshot, changed by `sql` (nothing when empty).
    QString hostileCopy(const QString &name, const QString &sql);

    QTemporaryDir m_dir;
    // Written once in initTestCase() and afterwards only copied; a test that changed it would
    // spoil the input of the later ones.
    QString m_good;
    QString m_key; // the good snapshot's database key
};

// Qt Test runs none of the test functions when this one fails, so they can rely on m_good being
// there.
void TstPlikMigawki::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_good = m_dir.filePath(QStringLiteral("korvalo3a.sqlite"));
    m_key = FixtureSnapshot::save(QStringLiteral("korvalo3a"), m_good);
    QVERIFY(!m_key.isEmpty());
}

// Returns the path of the copy, or an empty string when copying fails, which callers check first.
// The SQL runs through the program's own SqliteFile layer, and an error in it is thrown to the
// caller.
QString TstPlikMigawki::hostileCopy(const QString &name, const QString &sql)
{
    const QString file = m_dir.filePath(name + QStringLiteral(".sqlite"));
    // QFile::copy() does not overwrite, and the data rows of one test use the same name again.
    QFile::remove(file);
    if (!QFile::copy(m_good, file))
        return {};
    // The copy takes over the permissions of its source, and the SQL below needs to write to it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (!sql.isEmpty()) {
        // The connection lives only in this block, so it is gone before the caller reads the bytes
        // or opens the catalogue.
        SqliteFile::Database db;
        db.open(file, SqliteFile::Database::Mode::Create);
        db.exec(sql);
    }
    return file;
}

void TstPlikMigawki::onlyTheWritersSchemaIsOpened_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("reason");
    // The recursion has no end condition, so a view built on it yields 1, 2, 3 and so on without
    // end; merely counting its rows would never finish.
    const QString endless =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) ");
    // The control row: with no change and no reason given, the same test body expects the file to
    // open and to list groups.
    QTest::newRow("as written") << QString() << QString();
    QTest::newRow("a table replaced by an endless view")
        << QStringLiteral("DROP TABLE Grupa;CREATE VIEW Grupa AS ") + endless +
               QStringLiteral("SELECT x id,'g' nazwa,1 typ,0 xi,x _r_nazwa FROM c;")
        << "zawiera widok Grupa";
    QTest::newRow("its description an endless view")
        << QStringLiteral("DROP TABLE k_meta;CREATE VIEW k_meta(klucz,wartosc) AS ") + endless +
               QStringLiteral("SELECT 'program','korvalo-katalog' FROM c;")
        << "zawiera widok k_meta";
    // Each row of this view would hold a value of 900,000,000 bytes, so even the first few would
    // exhaust memory.
    QTest::newRow("group types a view of huge values")
        << QStringLiteral("DROP TABLE TypGrupy;CREATE VIEW TypGrupy AS ") + endless +
               QStringLiteral("SELECT x id,zeroblob(900000000) nazwa,1 typ_tarnix7,0 silnik,0 "
                              "xi FROM c;")
        << "zawiera widok TypGrupy";
    QTest::newRow("a trigger") << QStringLiteral(
                                      "CREATE TRIGGER t AFTER INSERT ON Grupa BEGIN SELECT 1; END;")
                               << "zawiera wyzwalacz t";
    QTest::newRow("an index of its own")
        << QStringLiteral("CREATE INDEX k_inny ON Maszyna(nazwa);") << "zawiera indeks k_inny";
    // The name follows the pattern SQLite uses for the inner tables of a full-text index, and that
    // alone must not let the table in.
    QTest::newRow("a table of its own beside the full-text index's")
        << QStringLiteral("CREATE TABLE k_szukaj_content(id INTEGER PRIMARY KEY,c0);")
        << "zawiera tabelę k_szukaj_content";
    // Only the table is altered; the row that describes xz stays in k_kolumny, so description and
    // table no longer agree.
    QTest::newRow("a column listed that its table lacks")
        << QStringLiteral("ALTER TABLE Maszyna DROP COLUMN xz;") << "tabela Maszyna ma inną budowę";
    QTest::newRow("a price column missing")
        << QStringLiteral("ALTER TABLE Maszyna DROP COLUMN cena;")
        << "tabela Maszyna ma inną budowę";
    QTest::newRow("a column described twice")
        << QStringLiteral("INSERT INTO k_kolumny VALUES('Maszyna',99,'xz',10);")
        << "opis kolumn nie pasuje do tabel";
    QTest::newRow("a field of a type the server never gives")
        << QStringLiteral("UPDATE k_kolumny SET typ=1024 WHERE tabela='Grupa' AND nazwa='nazwa';")
        << "nieznany typ pola Grupa.nazwa";
    QTest::newRow("a column of its own")
        << QStringLiteral("ALTER TABLE Firma ADD COLUMN g AS (zeroblob(900000000));")
        << "tabela Firma ma inną budowę";
    QTest::newRow("a table missing")
        << QStringLiteral("DROP TABLE Mas_Pli;") << "brak tabeli Mas_Pli";
    QTest::newRow("a table's fields not described")
        << QStringLiteral("DELETE FROM k_kolumny WHERE tabela='Zrudlo';")
        << "brak opisu tabeli Zrudlo";
    QTest::newRow("the description of the fields a view")
        << QStringLiteral("DROP TABLE k_kolumny;CREATE VIEW k_kolumny(tabela,poz,nazwa,typ) AS "
                          "SELECT 'Grupa',0,'id',2;")
        << "zawiera widok k_kolumny";
}

// Compares the file's bytes before and after, so that neither a refusal nor a normal reading may
// write to it. The catalogue object is confined to the try block and is gone by the second reading
// of the bytes.
void TstPlikMigawki::onlyTheWritersSchemaIsOpened()
{
    QFETCH(QString, sql);
    QFETCH(QString, reason);
    const QString file = hostileCopy(QStringLiteral("zmieniony"), sql);
    QVERIFY(!file.isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString text;
    try {
        KatalogMigawki k(file);
        // Nothing of a refused file is ever read.
        if (!reason.isEmpty())
            QFAIL("the file was opened");
        // Reached only by the unchanged copy. An error here would leave its text behind and fail
        // the comparison with an empty string below.
        QVERIFY(!k.grupy().rows.isEmpty());
    } catch (const KorvaloError &e) {
        text = e.text();
    }
    if (reason.isEmpty()) {
        QCOMPARE(text, QString());
    } else {
        // The message has to name the file in the system's own path form as well as give the
        // reason, since the user sees nothing else.
        QVERIFY2(text.startsWith(QStringLiteral("Nie można użyć katalogu z dysku ") +
                                 QDir::toNativeSeparators(file)),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// The two rows differ in where the time goes. count(*) never delivers a row, so a single step()
// has to be interrupted; the other delivers rows quickly, so the limit has to cover the run as a
// whole and not each step.
void TstPlikMigawki::aRunawayStatementEndsWithAnError_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("rows");
    QTest::newRow("no first row") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM "
                                     "c) SELECT count(*) FROM c"
                                  << false;
    QTest::newRow("rows without end") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 "
                                         "FROM c) SELECT x FROM c"
                                      << true;
}

void TstPlikMigawki::aRunawayStatementEndsWithAnError()
{
    QFETCH(QString, sql);
    QFETCH(bool, rows);
    SqliteFile::Database db;
    db.open(QStringLiteral(":memory:"), SqliteFile::Database::Mode::Create);
    // Set before the statement is made, and short, since each data row uses up the whole of it.
    db.setRunLimitMs(200);
    SqliteFile::Statement st(db, sql);
    qint64 seen = 0;
    bool ended = false;
    try {
        // Neither query ends by itself, so the loop is left only through an exception.
        while (st.step())
            ++seen;
    } catch (const SqliteFile::Error &e) {
        // tooLong() separates the time limit from other SQLite errors, which would leave ended
        // false and fail the test.
        ended = e.tooLong();
        QVERIFY(Migawka::powodBledu(e).startsWith(QStringLiteral("odczyt trwał dłużej niż")));
    }
    QVERIFY(ended);
    // The count query must end with seen at 0, the other with at least one row counted.
    QCOMPARE(seen > 0, rows);
    // The next run has its own time.
    SqliteFile::Statement quick(db, QStringLiteral("SELECT 1"));
    QVERIFY(quick.step());
}

// SQLite may take a double-quoted name that matches no column for a string literal. The query
// would then succeed and give the text xz for every machine, hiding the missing column.
void TstPlikMigawki::aMissingColumnIsNeverAString()
{
    SqliteFile::Database db;
    db.open(QStringLiteral(":memory:"), SqliteFile::Database::Mode::Create);
    db.exec(QStringLiteral("CREATE TABLE Maszyna(id INTEGER);INSERT INTO Maszyna VALUES(1);"));
    bool failed = false;
    try {
        // Preparing and stepping are both inside the try block, because either may be the one to
        // report the unknown column.
        SqliteFile::Statement st(db, QStringLiteral("SELECT \"xz\" FROM Maszyna"));
        st.step();
    } catch (const SqliteFile::Error &) {
        failed = true;
    }
    QVERIFY(failed);
}

void TstPlikMigawki::fileOverwrittenInPlaceWhileOpenGivesAnError()
{
    // A file of some size, so that statements read many pages.
    QString grow;
    // Each pass doubles the table, so ten passes leave 1024 times as many rows.
    for (int i = 0; i < 10; ++i)
        grow += QStringLiteral("INSERT INTO Mas_Par SELECT * FROM Mas_Par;");
    const QString file = hostileCopy(QStringLiteral("nadpisany"), grow);
    QVERIFY(!file.isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Kept in memory as the source for the rewriting. The same bytes go back each time, so an
    // error can come only from reading in the middle of a rewrite.
    const QByteArray bytes = f.readAll();
    f.close();
    // Opened, and the machines listed, while the file is still at rest; only the later reads meet
    // the copying.
    KatalogMigawki k(file);
    QStringList machines;
    for (const QVariantList &g : k.grupy().rows) {
        for (const QVariantList &firm : k.firmy(g.value(0).toString()).rows) {
            for (const QVariantList &m :
                 k.maszyny(g.value(0).toString(), firm.value(0).toString()).rows)
                machines << m.value(0).toString();
        }
    }
    QVERIFY(!machines.isEmpty());
    // Copied over in place again and again (cp, Explorer) while the program
    // reads: cut, then written from the start in pieces.
    std::atomic<bool> stop = false;
    // The thread uses stop, file and bytes by reference. No QVERIFY may stand between start() and
    // wait(), since a failed one returns at once and would destroy them under the running thread.
    std::unique_ptr<QThread> copier(QThread::create([&] {
        while (!stop) {
            QFile w(file);
            // Where the system does not allow an open file to be truncated, the thread ends here
            // and the reads go on undisturbed.
            if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return;
            for (qsizetype at = 0; at < bytes.size() && !stop; at += 65536)
                w.write(bytes.mid(at, 65536));
        }
    }));
    copier->start();
    QStringList errors;
    // Stops after 100 rounds or once 20 errors are gathered. The count is looked at only between
    // rounds, so the last round may go past 20.
    for (int round = 0; round < 100 && errors.size() < 20; ++round) {
        for (const QString &m : std::as_const(machines)) {
            try {
                k.parametry(m);
                k.maszyna(m);
            } catch (const KorvaloError &e) {
                errors << e.text();
            }
        }
    }
    stop = true;
    copier->wait();
    // How many reads fail depends on timing, so the number is not checked, only that each failure
    // names the file and the cause.
    for (const QString &e : std::as_const(errors)) {
        QVERIFY2(e.startsWith(QStringLiteral("Błąd odczytu katalogu z dysku ") +
                              QDir::toNativeSeparators(file)),
                 qPrintable(e));
        QVERIFY2(e.contains(QStringLiteral("plik zmieniono w czasie odczytu")), qPrintable(e));
    }
}

void TstPlikMigawki::ownFileOfAnotherDatabaseIsRefusedOnce()
{
    // Filed as this database's copy, read from another one.
    const QString file =
        hostileCopy(QStringLiteral("inna baza"),
                    QStringLiteral("UPDATE k_meta SET wartosc='serwer:3306/korvalo3' WHERE "
                                   "klucz='baza';"));
    QVERIFY(!file.isEmpty());
    // Only given its settings; the test never opens it. They supply the key that the refusal
    // message sets against the file's own.
    Polaczenie db(QStringLiteral("UniConnection1"));
    db.setServer(QStringLiteral("127.0.0.1"));
    db.setPort(9);
    db.setDatabase(QStringLiteral("korvalo3a"));
    QString path = file;
    // The callback returns the same path whatever it is asked for, so the catalogue keeps coming
    // back to this one file.
    KatalogPrzelaczany katalog(&db, nullptr, [&](const QString &) { return path; });
    QStringList said;
    QObject::connect(&katalog, &KatalogPrzelaczany::zgloszenie,
                     [&](const KorvaloError &e) { said << e.text(); });

    QVERIFY(!katalog.migawka());
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("Nie można użyć katalogu z dysku ") +
                                     QDir::toNativeSeparators(file)),
             qPrintable(said.first()));
    QVERIFY2(said.first().contains(QStringLiteral("serwer:3306/korvalo3, a nie bazy ") +
                                   db.databaseKey()),
             qPrintable(said.first()));

    // Refused, it is not read again while it stays as it was: the good file
    // under its name and time still counts as the refused one...
    const QDateTime time = QFileInfo(file).lastModified();
    const qint64 size = QFileInfo(file).size();
    QFile::remove(file);
    QVERIFY(QFile::copy(m_good, file));
    {
        // setFileTime() needs an open file, and the block closes it before the catalogue looks
        // again.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // Guards the test's own premise: with a different size the file would count as changed, and
    // the next check would prove nothing.
    QCOMPARE(QFileInfo(file).size(), size);
    QVERIFY(!katalog.migawka());
    QVERIFY(!katalog.stanMigawki().isValid());
    QCOMPARE(said.size(), 1);
    // ...and read once it changes.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A minute earlier, not later, so that an older file put in place also counts as a change.
        QVERIFY(f.setFileTime(time.addSecs(-60), QFileDevice::FileModificationTime));
    }
    QVERIFY(katalog.migawka());
    QCOMPARE(said.size(), 1);
}

QTEST_MAIN(TstPlikMigawki)
#include "tst_plikmigawki.moc"
