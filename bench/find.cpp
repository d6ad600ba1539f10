// The find window's four steps, on the window shown beside the main window:
// two text searches, a group with one parameter condition, and "Pokaż" of a
// result; each against the same statements through the C client.
#include "groups.h"

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/profiles.h"
#include "catalogue/snapshot/migawka.h"
#include "catalogue/statements.h"
#include "tests/harness/glowne.h"
#include "windows/find/SzukajU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mysql.h>

namespace
{
// A prepared statement through the C client as the program sends it: prepare,
// bind, execute, store, fetch every row, close. Returns the row count.
size_t runPrepared(MYSQL *db, const Statements::Prepared &p)
{
    const std::string sql = utf8(p.sql);
    MYSQL_STMT *st = mysql_stmt_init(db);
    if (mysql_stmt_prepare(st, sql.c_str(), sql.size())) {
        std::fprintf(stderr, "prepare: %s\n", mysql_stmt_error(st));
        std::exit(1);
    }
    std::vector<MYSQL_BIND> binds(size_t(p.values.size()));
    std::vector<long long> ints(binds.size());
    std::vector<double> doubles(binds.size());
    std::vector<std::string> texts(binds.size());
    std::vector<unsigned long> lengths(binds.size());
    for (size_t i = 0; i < binds.size(); ++i) {
        MYSQL_BIND &b = binds[i];
        std::memset(&b, 0, sizeof b);
        const QVariant &v = p.values[qsizetype(i)];
        if (v.typeId() == QMetaType::LongLong) {
            ints[i] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &ints[i];
        } else if (v.typeId() == QMetaType::Double) {
            doubles[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &doubles[i];
        } else {
            texts[i] = utf8(v.toString());
            lengths[i] = texts[i].size();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[i].data();
            b.buffer_length = lengths[i];
            b.length = &lengths[i];
        }
    }
    if ((!binds.empty() && mysql_stmt_bind_param(st, binds.data())) || mysql_stmt_execute(st) ||
        mysql_stmt_store_result(st)) {
        std::fprintf(stderr, "execute: %s\n", mysql_stmt_error(st));
        std::exit(1);
    }
    size_t rows = 0;
    while (mysql_stmt_fetch(st) != MYSQL_NO_DATA)
        ++rows;
    mysql_stmt_close(st);
    return rows;
}

// The statement with its values as literals, for EXPLAIN only (the bench's own
// fixed words and numbers; the program always binds them).
std::string withLiterals(const Statements::Prepared &p)
{
    QString out;
    qsizetype v = 0;
    for (QChar c : p.sql) {
        if (c != u'?' || v >= p.values.size()) {
            out += c;
            continue;
        }
        const QVariant &x = p.values[v++];
        out += x.typeId() == QMetaType::QString
                   ? u'\'' + x.toString().replace(u'\'', QStringLiteral("''")) + u'\''
                   : x.toString();
    }
    return utf8(out);
}

// The search fields as a user leaves them, the typing pause stopped.
void setFields(TSzukajF *f, const QString &text, const QString &g, const QString &param,
               const QString &od, const QString &doo)
{
    f->Edit1->setText(text);
    f->ComboBox1->setCurrentIndex(std::max(0, f->ComboBox1->findData(g)));
    f->ComboBoxParametr[0]->setCurrentIndex(std::max(0, f->ComboBoxParametr[0]->findData(param)));
    f->EditOd[0]->setText(od);
    f->EditDo[0]->setText(doo);
    f->Timer1->stop();
    flush();
}

// "Pokaż" of the group search's results in turn: S2, S3, S4 to S7 and the picture.
void benchShow(Bench &b, TSzukajF *f, const QString &group, const QString &moc)
{
    Glowne *w = b.window;
    setFields(f, QString(), group, moc, QStringLiteral("50"), QStringLiteral("150"));
    f->Szukaj();
    flush();
    const int results = std::min(15, f->DBGrid1->model()->rowCount());
    if (results == 0) {
        std::fprintf(stderr, "find: the group search found nothing\n");
        std::exit(1);
    }
    struct Shown {
        QString g, f, m;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < results; ++i) {
        f->DBGrid1->selectRow(i);
        f->BitBtn1Click();
        flush();
        shown.push_back({w->UniQuery1->asText(QStringLiteral("id")),
                         w->UniQuery2->asText(QStringLiteral("id")),
                         w->UniQuery4->asText(QStringLiteral("id"))});
    }
    StepResult r = measure(
        b, "find: Pokaż of a result",
        [&](int i) {
            f->DBGrid1->selectRow(i % results);
            f->BitBtn1Click();
            flush();
        },
        [&](int i) {
            const Shown &s = shown[size_t(i % results)];
            Floor::run(b.db, utf8(Statements::S2(s.g)));
            Floor::run(b.db, utf8(Statements::S3(s.g, s.f)));
            floorCard(b.db, *b.pictures, s.m);
        });
    r.rows = std::to_string(results) + " results in turn";
    b.steps.push_back(r);
}
} // namespace

NamedStatements benchFind(Bench &b)
{
    NamedStatements explain;
    TSzukajF *f = okna().SzukajF();
    f->show();
    flush();
    const QString group = QString::number(b.targets["typical_group"]);
    // The parameter "moc", first among the named ones after "cena".
    const QString moc = QStringLiteral("2");
    struct Search {
        const char *name, *text;
        QString group, param, od, doo;
    };
    const std::vector<Search> searches{
        {"find: text, common word (\"orka\")", "orka", QString(), QString(), QString(), QString()},
        {"find: text, nothing found (\"kombajn\")", "kombajn", QString(), QString(), QString(),
         QString()},
        {"find: group + parameter (moc 50-150)", "", group, moc, QStringLiteral("50"),
         QStringLiteral("150")}};
    std::vector<Kryteria::Plan> plans;
    for (const Search &s : searches) {
        setFields(f, QString::fromUtf8(s.text), s.group, s.param, s.od, s.doo);
        plans.push_back(Kryteria::zaplanuj(f->pola()));
        if (!wanted(b, s.name))
            continue;
        const Kryteria::Plan &plan = plans.back();
        StepResult r = measure(
            b, s.name,
            [&](int) {
                f->Szukaj();
                flush();
            },
            [&](int) { runPrepared(b.db, Statements::findMachines(plan.kryteria)); });
        r.rows = utf8(f->Label1->text());
        explain.push_back({s.name, withLiterals(Statements::findMachines(plan.kryteria))});
        b.steps.push_back(r);
    }
    if (wanted(b, "find: Pokaż of a result"))
        benchShow(b, f, group, moc);

    // The same searches from the catalogue on disk, written here from the
    // bench's server; the floor is the server's own statement for the search.
    if (!wanted(b, "from the snapshot"))
        return explain;
    // Written where the main window looks for its database's copy, so that the
    // find window's box for the disk answers from it.
    Polaczenie p(QStringLiteral("bench-snapshot"));
    p.configure(Profile::wbudowany(Profile::Dydaktyczna));
    p.open();
    const QString file = Migawka::sciezkaDlaBazy(p.databaseKey());
    b.snapshotPeakBeforeMb = statusMb("VmHWM:");
    b.snapshotRssBeforeMb = statusMb("VmRSS:");
    {
        const Clock::time_point t0 = Clock::now();
        Migawka::zapisz(p, file);
        b.snapshotWriteMs = msSince(t0);
    }
    p.close();
    b.snapshotPeakAfterWriteMb = statusMb("VmHWM:");
    // What the save keeps after it, once the window has had a moment.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3000) {
        flush();
        QThread::msleep(50);
    }
    b.snapshotRssSettledMb = statusMb("VmRSS:");
    b.snapshotMb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    // The copy bench/run's user steps from the disk start from.
    if (const QString keep = qEnvironmentVariable("KORVALO_BENCH_KEEP_SNAPSHOT"); !keep.isEmpty())
        QFile::copy(file, keep);
    {
        const Clock::time_point t0 = Clock::now();
        KatalogMigawki snapshot(file);
        b.snapshotOpenMs = msSince(t0);
    }
    // The user turns the box on; each search then runs from the end of the
    // typing pause to the painted result list, as the server's rows do.
    setFields(f, QStringLiteral("orka"), QString(), QString(), QString(), QString());
    f->Szukaj();
    flush();
    f->CheckBox1->setChecked(true);
    f->Timer1->stop();
    flush();
    if (!f->szukajNaDysku()) {
        std::fprintf(stderr, "find: the box for the catalogue on disk is not on\n");
        std::exit(1);
    }
    for (size_t i = 0; i < searches.size(); ++i) {
        const Search &s = searches[i];
        const std::string name = std::string(s.name).replace(0, 5, "find from the snapshot:");
        setFields(f, QString::fromUtf8(s.text), s.group, s.param, s.od, s.doo);
        StepResult r = measure(
            b, name,
            [&](int) {
                f->Szukaj();
                flush();
            },
            [&](int) { runPrepared(b.db, Statements::findMachines(plans[i].kryteria)); });
        r.rows = utf8(f->Label1->text());
        b.steps.push_back(r);
    }
    b.snapshotRssAfterMb = statusMb("VmRSS:");
    return explain;
}
