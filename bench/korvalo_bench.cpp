// Times every user step of the real main window (offscreen) on a large
// catalogue, each against its floor: the same statements through the MariaDB
// C client and the same picture through a plain HTTP GET.
//
//   korvalo_bench --data DIR [--samples N] [--report FILE] [--explain FILE]
//                 [--only STEP-TEXT] [--proxy-delay MS]
//
// --proxy-delay puts a loopback proxy in front of the catalogue server that
// holds each direction back MS milliseconds (a far server's stand-in); program
// and floor both go through it, and the table gains their round trips.
//
// DIR is the generator's output (targets.tsv, pictures/). The catalogue
// server comes from KORVALO_DB_PORT and KORVALO_DB_SOCKET, the reading
// account from KORVALO_BENCH_USER / KORVALO_BENCH_PASSWORD (bench/run sets
// them all).
#include "floor.h"
#include "picserver.h"
#include "stats.h"

#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/messagebox.h"
#include "common/platform.h"
#include "compare/PorownanieU.h"
#include "export/strona.h"
#include "export/zapis.h"
#include "find/SzukajU.h"
#include "shell/Unit1.h"
#include "shell/transferrecord.h"
#include "shell/windows.h"
#include "tests/harness/tcpproxy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mysql.h>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Peak and current resident memory of this process, in MB.
double statusMb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, n, key) == 0)
            return std::atof(line.c_str() + n + 1) / 1024.0;
    }
    return 0;
}

std::string env(const char *name)
{
    const char *v = std::getenv(name);
    if (!v || !*v) {
        std::fprintf(stderr, "%s is not set (run bench/run)\n", name);
        std::exit(2);
    }
    return v;
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// Lets posted work (layout, paint into the offscreen backing store, deferred
// deletes) run, so a step ends when its result is on the window.
// Time spent there during the current sample.
double g_flushMs = 0;
// Time a sample spent on teardown that is not part of its step.
double g_untimedMs = 0;
void flush()
{
    const auto t0 = Clock::now();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    g_flushMs += msSince(t0);
}

// Server-wide count of SELECT statements; the bench is the only client.
long selectCount(MYSQL *admin)
{
    long n = -1;
    Floor::run(admin, "SHOW GLOBAL STATUS LIKE 'Com_select'",
               [&](char **row, unsigned long *, unsigned) { n = std::atol(row[1]); });
    return n;
}

// Runs only the steps whose name holds this text (for profiling one step).
std::string g_only;
bool wanted(const std::string &step)
{
    return step.find(g_only) != std::string::npos;
}

// The delaying proxy, when --proxy-delay is given.
TcpProxy *g_proxy = nullptr;

struct StepResult {
    long programTrips = -1, floorTrips = -1;
    bool skipped = false;
    std::string name;
    std::string rows;
    Spread program, floor, paint;
    long programSelects = 0, floorSelects = 0;
    double peakMb = 0;
    std::string note;
};

// Interleaves program and floor samples (warm-up first) and counts the
// SELECTs each side sends for one run.
StepResult measure(const std::string &name, int samples, MYSQL *admin,
                   const std::function<void(int)> &program, const std::function<void(int)> &floor)
{
    if (!wanted(name)) {
        StepResult skipped;
        skipped.skipped = true;
        return skipped;
    }
    for (int i = 0; i < 3; ++i) {
        program(i);
        floor(i);
    }
    std::vector<double> p, f, paint;
    // Sides take turns at going first, so neither always finds the server warmer.
    auto runProgram = [&](int i) {
        g_flushMs = 0;
        g_untimedMs = 0;
        const auto t0 = Clock::now();
        program(i);
        p.push_back(msSince(t0) - g_untimedMs);
        paint.push_back(g_flushMs);
    };
    auto runFloor = [&](int i) {
        g_untimedMs = 0;
        const auto t0 = Clock::now();
        floor(i);
        f.push_back(msSince(t0) - g_untimedMs);
    };
    for (int i = 0; i < samples; ++i) {
        if (i % 2 == 0) {
            runProgram(i);
            runFloor(i);
        } else {
            runFloor(i);
            runProgram(i);
        }
    }
    StepResult r;
    r.name = name;
    long c0 = selectCount(admin);
    program(0);
    long c1 = selectCount(admin);
    floor(0);
    long c2 = selectCount(admin);
    r.programSelects = c1 - c0;
    r.floorSelects = c2 - c1;
    if (g_proxy) {
        g_proxy->resetCounts();
        program(0);
        r.programTrips = g_proxy->roundTrips();
        g_proxy->resetCounts();
        floor(0);
        r.floorTrips = g_proxy->roundTrips();
    }
    r.program = spreadOf(p);
    r.floor = spreadOf(f);
    r.paint = spreadOf(paint);
    r.peakMb = statusMb("VmHWM:");
    std::fprintf(stderr, "  %-34s program %8.3f ms  floor %8.3f ms\n", name.c_str(),
                 r.program.median, r.floor.median);
    return r;
}

// The transfer record's values read through the main window's own lookups.
class LookupsOfWindow : public ZrodloRekordu
{
public:
    explicit LookupsOfWindow(TMainForm *w) : m_w(w) {}
    double parametr(const QString &nazwa) override
    {
        asked.push_back(utf8(nazwa));
        return m_w->WybierzParametr(nazwa);
    }
    bool silnik() override { return m_w->CzySilnik(); }
    qint32 kodGrupy() override
    {
        return qint32(m_w->UniQuery1->asInteger(QStringLiteral("typ_tarnix7")));
    }
    std::vector<std::string> asked;

private:
    TMainForm *m_w;
};

KartaMaszyny kartaOf(TMainForm *w)
{
    KartaMaszyny k;
    k.grupa = w->DBEdit4->text();
    k.producent = w->DBEdit3->text();
    k.nazwa = w->DBEdit1->text();
    k.typ = w->DBEdit2->text();
    k.cena = w->DBEdit5->text();
    k.adresObrazka = w->adresObrazka();
    return k;
}

int rowOfId(Zapytanie *q, long id)
{
    for (int r = 0; r < q->model()->rowCount(); ++r) {
        if (q->model()->text(r, QStringLiteral("id")) == QString::number(id))
            return r;
    }
    std::fprintf(stderr, "id %ld is not in the list\n", id);
    std::exit(1);
}

std::string fmt(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 10 ? "%.3f" : "%.1f", v);
    return buf;
}

std::string tripsCell(const StepResult &r)
{
    if (!g_proxy)
        return std::string();
    if (r.programTrips < 0)
        return " - |";
    return " " + std::to_string(r.programTrips) + "/" + std::to_string(r.floorTrips) + " |";
}

std::string markdownTable(const std::vector<StepResult> &steps)
{
    std::string s = "| Step | Rows | Program median (p10-p90) ms | Floor median (p10-p90) ms | "
                    "Ratio | Program: events and paint after the handler, median ms | SELECTs "
                    "program/floor | Peak memory MB |\n"
                    "|---|---|---|---|---|---|---|---|\n";
    for (const auto &r : steps) {
        if (r.skipped)
            continue;
        const double ratio = r.floor.median > 0 ? r.program.median / r.floor.median : 0;
        s += "| " + r.name + " | " + r.rows + " | " + fmt(r.program.median) + " (" +
             fmt(r.program.p10) + "-" + fmt(r.program.p90) + ") | " + fmt(r.floor.median) + " (" +
             fmt(r.floor.p10) + "-" + fmt(r.floor.p90) + ") | " + fmt(ratio) + "x" +
             (ratio > 1.3 ? " (over 1.3x)" : "") + " | " + fmt(r.paint.median) + " | " +
             std::to_string(r.programSelects) + "/" + std::to_string(r.floorSelects) + " | " +
             fmt(r.peakMb) + " |" + tripsCell(r) + "\n";
    }
    if (g_proxy) {
        // The round trips' column, only where a proxy counted them.
        s.replace(s.find("Peak memory MB |\n"), 17,
                  "Peak memory MB | Round trips program/floor |\n");
        s.replace(s.find("|---|\n"), 6, "|---|---|\n");
    }
    return s;
}

std::string explainTable(MYSQL *db, const std::vector<std::pair<std::string, std::string>> &stmts)
{
    std::string s;
    for (const auto &[name, sql] : stmts) {
        s += "**" + name + "**: `" + sql +
             "`\n\n"
             "| id | select_type | table | type | possible_keys | key | key_len | ref | rows | "
             "Extra |\n|---|---|---|---|---|---|---|---|---|---|\n";
        Floor::run(db, "EXPLAIN " + sql, [&](char **row, unsigned long *, unsigned fields) {
            s += "|";
            for (unsigned i = 0; i < fields; ++i)
                s += std::string(" ") + (row[i] ? row[i] : "NULL") + " |";
            s += "\n";
        });
        s += "\n";
    }
    return s;
}

void writeFile(const std::string &path, const std::string &text)
{
    if (path.empty())
        return;
    std::ofstream out(path);
    out << text;
}

// ---- Find window ----------------------------------------------------------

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

// The find window's four steps: two text searches, a group with one
// parameter condition, and "Pokaż" of a result; each against the same
// statements through the C client.
void benchFind(std::vector<StepResult> &steps, TMainForm *w, MYSQL *db, MYSQL *admin,
               std::map<std::string, long> &targets, int samples, Floor::Http &http,
               std::vector<std::pair<std::string, std::string>> &explain)
{
    TSzukajF *f = okna().SzukajF();
    f->show();
    flush();
    const QString group = QString::number(targets["typical_group"]);
    // The parameter "moc", first among the named ones after "cena".
    const QString moc = QStringLiteral("2");
    auto setFields = [&](const QString &text, const QString &g, const QString &param,
                         const QString &od, const QString &doo) {
        f->Edit1->setText(text);
        f->ComboBox1->setCurrentIndex(std::max(0, f->ComboBox1->findData(g)));
        f->ComboBoxParametr[0]->setCurrentIndex(
            std::max(0, f->ComboBoxParametr[0]->findData(param)));
        f->EditOd[0]->setText(od);
        f->EditDo[0]->setText(doo);
        f->Timer1->stop();
        flush();
    };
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
    for (const Search &s : searches) {
        if (!wanted(s.name))
            continue;
        setFields(QString::fromUtf8(s.text), s.group, s.param, s.od, s.doo);
        const Kryteria::Plan plan = Kryteria::zaplanuj(f->pola());
        StepResult r = measure(
            s.name, samples, admin,
            [&](int) {
                f->Szukaj();
                flush();
            },
            [&](int) { runPrepared(db, plan.zapytanie); });
        r.rows = utf8(f->Label1->text());
        explain.push_back({s.name, withLiterals(plan.zapytanie)});
        steps.push_back(r);
    }

    // "Pokaż" of the group search's results in turn: S2, S3, S4 to S7 and the picture.
    if (!wanted("find: Pokaż of a result"))
        return;
    setFields(QString(), group, moc, QStringLiteral("50"), QStringLiteral("150"));
    f->Szukaj();
    flush();
    const int results = std::min(15, f->DBGrid1->model()->rowCount());
    if (results == 0) {
        std::fprintf(stderr, "find: the group search found nothing\n");
        std::exit(1);
    }
    struct Shown {
        std::string g, f, m;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < results; ++i) {
        f->DBGrid1->selectRow(i);
        f->BitBtn1Click();
        flush();
        shown.push_back({utf8(w->UniQuery1->asText(QStringLiteral("id"))),
                         utf8(w->UniQuery2->asText(QStringLiteral("id"))),
                         utf8(w->UniQuery4->asText(QStringLiteral("id")))});
    }
    StepResult r = measure(
        "find: Pokaż of a result", samples, admin,
        [&](int i) {
            f->DBGrid1->selectRow(i % results);
            f->BitBtn1Click();
            flush();
        },
        [&](int i) {
            const Shown &s = shown[size_t(i % results)];
            auto q = [](const std::string &t) { return QString::fromStdString(t); };
            Floor::run(db, utf8(Statements::S2(q(s.g))));
            Floor::run(db, utf8(Statements::S3(q(s.g), q(s.f))));
            std::string xz;
            Floor::run(db, utf8(Statements::S4(q(s.m))),
                       [&](char **row, unsigned long *, unsigned fields) {
                           xz = fields > 7 && row[7] ? row[7] : "";
                       });
            Floor::run(db, utf8(Statements::S5(q(s.m))));
            std::string source;
            if (!xz.empty())
                Floor::run(
                    db, utf8(Statements::S6(q(xz))),
                    [&](char **row, unsigned long *, unsigned) { source = row[0] ? row[0] : ""; });
            std::string file;
            Floor::run(
                db, utf8(Statements::S7(q(s.m))), [&](char **row, unsigned long *, unsigned) {
                    if (file.empty() && row[1] && *row[1] && row[2] && std::atoi(row[2]) == 1)
                        file = row[1];
                });
            if (!file.empty())
                http.get("/korvalo3/dane/" + source + "/" + file);
        });
    r.rows = std::to_string(results) + " results in turn";
    steps.push_back(r);
}
} // namespace

int main(int argc, char **argv)
{
    std::string dataDir, reportPath, explainPath;
    int samples = 30;
    int proxyDelay = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data")
            dataDir = next();
        else if (a == "--samples")
            samples = std::max(3, std::atoi(next().c_str()));
        else if (a == "--report")
            reportPath = next();
        else if (a == "--explain")
            explainPath = next();
        else if (a == "--only")
            g_only = next();
        else if (a == "--proxy-delay")
            proxyDelay = std::max(0, std::atoi(next().c_str()));
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (dataDir.empty()) {
        std::fprintf(stderr,
                     "usage: %s --data DIR [--samples N] [--report FILE] [--explain FILE]\n"
                     "       [--only STEP-TEXT]\n",
                     argv[0]);
        return 2;
    }
    std::map<std::string, long> targets;
    {
        std::ifstream in(dataDir + "/targets.tsv");
        std::string key;
        long value;
        while (in >> key >> value)
            targets[key] = value;
        if (targets.size() < 7) {
            std::fprintf(stderr, "%s/targets.tsv is missing or short\n", dataDir.c_str());
            return 2;
        }
    }

    // Before any thread exists.
    PictureServer pictures = startPictureServer(dataDir + "/pictures");

    Floor::Server server;
    server.port = std::atoi(env("KORVALO_DB_PORT").c_str());
    server.user = env("KORVALO_BENCH_USER");
    server.password = env("KORVALO_BENCH_PASSWORD");
    server.database = "korvalo3a";

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // On a thread of its own: the floor's calls block this one.
    std::unique_ptr<TcpProxyThread> proxy;
    if (proxyDelay >= 0) {
        proxy = std::make_unique<TcpProxyThread>(QStringLiteral("127.0.0.1"), server.port);
        if (!proxy->port()) {
            std::fprintf(stderr, "the proxy cannot listen\n");
            return 1;
        }
        proxy->proxy()->delayMs = proxyDelay;
        g_proxy = proxy->proxy();
        server.port = proxy->port();
        std::fprintf(stderr, "Through a proxy holding each direction %d ms\n", proxyDelay);
    }

    QTemporaryDir configDir;
    {
        QSettings ini(configDir.filePath(QStringLiteral("korvalo.ini")), QSettings::IniFormat);
        const QString web = QStringLiteral("http://127.0.0.1:%1").arg(pictures.port);
        ini.setValue(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("catalogue/host_name"), QStringLiteral("localhost"));
        ini.setValue(QStringLiteral("catalogue/port"), QString::number(server.port));
        ini.setValue(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("5"));
        for (const char *profile : {"standard", "didactic", "varden"}) {
            ini.setValue(QStringLiteral("profiles/%1_user").arg(QLatin1String(profile)),
                         QString::fromStdString(server.user));
            ini.setValue(QStringLiteral("profiles/%1_password").arg(QLatin1String(profile)),
                         QString::fromStdString(server.password));
        }
        ini.setValue(QStringLiteral("web/pictures"), web);
        ini.setValue(QStringLiteral("web/picture_timeout"), QStringLiteral("10"));
        ini.setValue(QStringLiteral("web/makers"), web);
        ini.setValue(QStringLiteral("web/search"), web);
    }
    qputenv("KORVALO_CONFIG", configDir.filePath(QStringLiteral("korvalo.ini")).toLocal8Bit());
    DeploymentSettings::reload();

    int boxes = 0;
    MessageBoxes::setHook([&](const MessageBoxes::Shown &b) {
        ++boxes;
        std::fprintf(stderr, "message box: %s\n", qPrintable(b.text));
    });

    MYSQL *admin = mysql_init(nullptr);
    if (!mysql_real_connect(admin, nullptr, nullptr, nullptr, nullptr, 0,
                            env("KORVALO_DB_SOCKET").c_str(), 0)) {
        std::fprintf(stderr, "admin connection: %s\n", mysql_error(admin));
        return 1;
    }

    std::vector<StepResult> steps;
    std::fprintf(stderr, "Sampling %d runs a step\n", samples);
    const std::string s1 = utf8(Statements::S1());

    // Start-up to the filled group list: constructing the main window connects
    // and opens the group list. The first, cold construction is reported apart.
    double coldProgram = 0, coldFloor = 0;
    if (wanted("start-up to the filled group list")) {
        auto t0 = Clock::now();
        auto *w = new TMainForm(false);
        coldProgram = msSince(t0);
        const int groups = w->UniQuery1->rowCount();
        delete w;
        t0 = Clock::now();
        MYSQL *db = Floor::connect(server);
        Floor::run(db, s1);
        coldFloor = msSince(t0);
        Floor::disconnect(db);
        StepResult r = measure(
            "start-up to the filled group list", samples, admin,
            [&](int) {
                auto *m = new TMainForm(false);
                if (m->UniQuery1->rowCount() != groups) {
                    std::fprintf(stderr, "start-up: the group list is not filled\n");
                    std::exit(1);
                }
                const auto t = Clock::now();
                delete m;
                g_untimedMs += msSince(t);
            },
            [&](int) {
                MYSQL *db = Floor::connect(server);
                Floor::run(db, s1);
                const auto t = Clock::now();
                Floor::disconnect(db);
                g_untimedMs += msSince(t);
            });
        r.rows = std::to_string(groups) + " groups";
        r.note =
            "cold first run: program " + fmt(coldProgram) + " ms, floor " + fmt(coldFloor) + " ms";
        steps.push_back(r);
    }

    utworzOkna(false);
    TMainForm *w = okna().MainForm;
    w->show();
    flush();
    MYSQL *db = Floor::connect(server);

    auto chooseGroup = [&](long groupId) {
        // As a pick in the list: the entry becomes current, then activated.
        const int row = rowOfId(w->UniQuery1, groupId);
        w->DBLookupComboBox1->setCurrentIndex(row);
        emit w->DBLookupComboBox1->activated(row);
        flush();
    };
    auto chooseFirm = [&](long firmId) {
        const int row = rowOfId(w->UniQuery2, firmId);
        w->DBLookupComboBox2->setCurrentIndex(row);
        emit w->DBLookupComboBox2->activated(row);
        flush();
    };

    // A group chosen: the manufacturer list of the largest group and of a typical one.
    for (const auto &[label, key] : {std::pair<const char *, const char *>{"largest", "big_group"},
                                     {"typical", "typical_group"}}) {
        const long g = targets[key];
        const std::string sql = utf8(Statements::S2(QString::number(g)));
        StepResult r = measure(
            std::string("group chosen (") + label + ")", samples, admin,
            [&](int) { chooseGroup(g); }, [&](int) { Floor::run(db, sql); });
        r.rows = std::to_string(w->UniQuery2->rowCount()) + " firms";
        steps.push_back(r);
    }

    // A manufacturer chosen, machine lists of about 1, 100 and 5,000 rows.
    for (const auto &[label, group, firm] : {std::tuple<const char *, const char *, const char *>{
                                                 "1 row", "single_group", "single_firm"},
                                             {"100 rows", "medium_group", "medium_firm"},
                                             {"5,000 rows", "big_group", "big_firm"}}) {
        const long g = targets[group], f = targets[firm];
        chooseGroup(g);
        const std::string sql = utf8(Statements::S3(QString::number(g), QString::number(f)));
        StepResult r = measure(
            std::string("manufacturer chosen (") + label + ")", samples, admin,
            [&](int) { chooseFirm(f); }, [&](int) { Floor::run(db, sql); });
        r.rows = std::to_string(w->UniQuery3->rowCount()) + " machines";
        steps.push_back(r);
    }

    // A machine clicked in the list of about 100: the visible rows in turn.
    chooseGroup(targets["medium_group"]);
    chooseFirm(targets["medium_firm"]);
    const int visible = std::min(15, w->UniQuery3->rowCount());
    std::vector<long> machineIds;
    for (int r = 0; r < visible; ++r)
        machineIds.push_back(w->UniQuery3->model()->text(r, QStringLiteral("id")).toLongLong());
    auto clickRow = [&](int row) {
        const int column = w->UniQuery3->model()->column(QStringLiteral("nazwa"));
        const QRect cell = w->DBGrid1->visualRect(w->UniQuery3->model()->index(row, column));
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        flush();
    };
    Floor::Http http(pictures.port);
    int shown = 0, params = 0;
    {
        auto floorClick = [&](int i) {
            const std::string id = std::to_string(machineIds[size_t(i % visible)]);
            std::string xz;
            bool hasRow = false;
            Floor::run(db, utf8(Statements::S4(QString::fromStdString(id))),
                       [&](char **row, unsigned long *, unsigned fields) {
                           hasRow = true;
                           // xz is the eighth column of the schema's Maszyna.
                           xz = fields > 7 && row[7] ? row[7] : "";
                       });
            Floor::run(db, utf8(Statements::S5(QString::fromStdString(id))));
            if (!hasRow)
                return;
            std::string source;
            if (!xz.empty())
                Floor::run(
                    db, utf8(Statements::S6(QString::fromStdString(xz))),
                    [&](char **row, unsigned long *, unsigned) { source = row[0] ? row[0] : ""; });
            std::string file;
            Floor::run(db, utf8(Statements::S7(QString::fromStdString(id))),
                       [&](char **row, unsigned long *, unsigned) {
                           if (file.empty() && row[1] && *row[1] && row[2] &&
                               std::atoi(row[2]) == 1)
                               file = row[1];
                       });
            if (!file.empty())
                http.get("/korvalo3/dane/" + source + "/" + file);
        };
        StepResult r = measure(
            "machine clicked (card, parameters, picture)", samples, admin,
            [&](int i) {
                clickRow(i % visible);
                if (!w->adresObrazka().isEmpty())
                    ++shown;
                params += w->UniQuery5->rowCount();
            },
            floorClick);
        const int runs = samples + 4;
        r.rows = std::to_string(params / runs) + " parameters, picture " +
                 std::to_string(100 * shown / runs) + "%";
        steps.push_back(r);
    }

    // The transfer record built from the card through the window's lookups
    // (no clipboard, no closing). The floor replays the lookups the record
    // asked for: the parameter rows for each, the group defaults when needed.
    if (wanted("transfer record built")) {
        std::vector<std::vector<std::string>> asked(static_cast<size_t>(visible));
        std::vector<std::string> groupSql(static_cast<size_t>(visible)),
            paramSql(static_cast<size_t>(visible));
        QString record;
        auto programTransfer = [&](int i) {
            LookupsOfWindow lookups(w);
            record = Platform::throughAnsi(rekordTransferu(kartaOf(w), lookups));
            asked[size_t(i % visible)] = lookups.asked;
        };
        auto floorTransfer = [&](int i) {
            const size_t k = size_t(i % visible);
            for (const std::string &name : asked[k]) {
                double v = 0, lo = 0, hi = 0;
                Floor::run(db, paramSql[k], [&](char **row, unsigned long *, unsigned) {
                    if (row[1] && name == row[1]) {
                        v = row[2] ? std::atof(row[2]) : 0;
                        lo = row[3] ? std::atof(row[3]) : 0;
                        hi = row[4] ? std::atof(row[4]) : 0;
                    }
                });
                if (v == 0 && hi > lo)
                    v = (lo + hi) / 2;
                if (v == 0)
                    Floor::run(db, groupSql[k], [&](char **row, unsigned long *, unsigned) {
                        if (row[1] && name == row[1])
                            v = row[2] ? std::atof(row[2]) : 0;
                    });
            }
        };
        // The card must show machine k for both sides: click it (untimed) first.
        std::vector<double> p, f;
        long progSelects = 0, floorSelects = 0;
        for (int i = 0; i < samples + 3; ++i) {
            const int k = i % visible;
            clickRow(k);
            paramSql[size_t(k)] = utf8(w->UniQuery5->statement());
            groupSql[size_t(k)] = utf8(Statements::S9(w->UniQuery1->asText(QStringLiteral("id"))));
            long c0 = selectCount(admin);
            double tp = 0, tf = 0;
            long programSent = 0, floorSent = 0;
            auto runProgram = [&] {
                const auto t0 = Clock::now();
                programTransfer(i);
                tp = msSince(t0);
                const long c1 = selectCount(admin);
                programSent = c1 - c0;
                c0 = c1;
            };
            auto runFloor = [&] {
                const auto t0 = Clock::now();
                floorTransfer(i);
                tf = msSince(t0);
                const long c1 = selectCount(admin);
                floorSent = c1 - c0;
                c0 = c1;
            };
            // The floor replays what the record asked for; the first visit of a
            // machine therefore lets the program go first.
            if (i % 2 == 0 || asked[size_t(k)].empty()) {
                runProgram();
                runFloor();
            } else {
                runFloor();
                runProgram();
            }
            if (i >= 3) {
                p.push_back(tp);
                f.push_back(tf);
                progSelects += programSent;
                floorSelects += floorSent;
            }
        }
        StepResult r;
        r.name = "transfer record built";
        r.program = spreadOf(p);
        r.floor = spreadOf(f);
        r.programSelects = progSelects / samples;
        r.floorSelects = floorSelects / samples;
        r.peakMb = statusMb("VmHWM:");
        r.rows = std::to_string(asked[0].size()) + " lookups";
        std::fprintf(stderr, "  %-34s program %8.3f ms  floor %8.3f ms\n", r.name.c_str(),
                     r.program.median, r.floor.median);
        std::fprintf(stderr, "  last record: %s\n", qPrintable(record));
        steps.push_back(r);
    }

    // The comparison window re-laid out for 6 machines of 40 parameters each
    // ("Tylko różnice" toggled: table built again, model reset, painted). The
    // floor is building the table alone; the target is the floor + 16 ms.
    // Then the card PDF of a machine with a 640x480 picture, time and size.
    std::string pdfNote;
    {
        KluczMaszyny klucz;
        klucz.maszynaId = QString::number(machineIds.front());
        klucz.grupa = w->UniQuery1->asText(QStringLiteral("nazwa"));
        klucz.producent = w->UniQuery2->asText(QStringLiteral("nazwa"));
        const DaneMaszyny wzor = wczytajDaneMaszyny(w->UniConnection1, w->IdHTTP1, klucz);
        QList<DaneMaszyny> szesc;
        for (int m = 0; m < TPorownanieF::NajwiecejMaszyn; ++m) {
            DaneMaszyny d = wzor;
            d.klucz.maszynaId = QString::number(m + 1);
            d.nazwa = QStringLiteral("Maszyna %1").arg(m + 1);
            d.parametry.clear();
            // 30 parameters all six share, 10 of each machine's own, a tenth as ranges.
            for (int p = 0; p < 40; ++p) {
                ParametrMaszyny par;
                par.nazwa = p < 30 ? QStringLiteral("wspólny %1").arg(p)
                                   : QStringLiteral("własny %1 maszyny %2").arg(p).arg(m);
                par.jednostka = QStringLiteral("kW");
                par.wartosc = double(p * 7 + m * 3 % 11);
                if (p % 10 == 0) {
                    par.min = double(p);
                    par.max = double(p + m + 1);
                }
                d.parametry << par;
            }
            szesc << d;
        }
        TPorownanieF *okno = okna().PorownanieF();
        okno->wyczysc();
        for (const DaneMaszyny &d : szesc)
            okno->dodajDane(d);
        okno->show();
        flush();
        StepResult r = measure(
            "comparison re-laid out (6 machines)", samples, admin,
            [&](int) {
                okno->CheckBox1->toggle();
                flush();
            },
            [&](int) {
                const TabelaPorownania t = zbudujTabele(szesc);
                if (t.wiersze.isEmpty())
                    std::exit(1);
            });
        r.rows = std::to_string(okno->tabela().wiersze.size()) + " rows";
        r.note = "target: floor + 16 ms";
        steps.push_back(r);
        okno->hide();
        okno->wyczysc();

        if (wanted("card PDF")) {
            std::vector<double> times;
            qsizetype size = 0;
            QTemporaryDir out;
            const QString path = out.filePath(QStringLiteral("karta.pdf"));
            for (int i = 0; i < samples + 3; ++i) {
                const auto t0 = Clock::now();
                const QByteArray pdf =
                    pdfKarty(wzor, stopkaTeraz(QStringLiteral("korvalo3a")), QLocale());
                zapiszAtomowo(path, pdf);
                if (i >= 3)
                    times.push_back(msSince(t0));
                size = pdf.size();
            }
            const Spread t = spreadOf(times);
            pdfNote = "Card PDF (picture " + std::to_string(wzor.obrazek.width()) + "x" +
                      std::to_string(wzor.obrazek.height()) + ", " +
                      std::to_string(wzor.parametry.size()) +
                      " parameters), built and saved: " + fmt(t.median) + " ms median (" +
                      fmt(t.p10) + "-" + fmt(t.p90) + "), " + std::to_string(size / 1024) +
                      " KB.\n";
            std::fprintf(stderr, "  %s", pdfNote.c_str());
        }
    }

    std::vector<std::pair<std::string, std::string>> findExplain;
    benchFind(steps, w, db, admin, targets, samples, http, findExplain);

    std::string report = markdownTable(steps);
    report += "\nSELECTs: statements the server counted for one run of the step (transfer: "
              "average per record).\n";
    for (const auto &r : steps) {
        if (!r.note.empty())
            report += r.name + ": " + r.note + ".\n";
    }
    report += pdfNote;
    report += "Peak memory (VmHWM) at the end: " + fmt(statusMb("VmHWM:")) +
              " MB; message boxes: " + std::to_string(boxes) + ".\n";
    std::printf("%s", report.c_str());
    writeFile(reportPath, report);

    if (!explainPath.empty()) {
        const QString big = QString::number(targets["big_group"]);
        const QString machine = QString::number(machineIds.front());
        std::string xz;
        Floor::run(db, utf8(Statements::S4(machine)),
                   [&](char **row, unsigned long *, unsigned) { xz = row[7] ? row[7] : ""; });
        writeFile(explainPath,
                  explainTable(
                      db, {{"S2", utf8(Statements::S2(big))},
                           {"S3", utf8(Statements::S3(big, QString::number(targets["big_firm"])))},
                           {"S4", utf8(Statements::S4(machine))},
                           {"S5 (and S8, the same text)", utf8(Statements::S5(machine))},
                           {"S6", utf8(Statements::S6(QString::fromStdString(xz)))},
                           {"S7", utf8(Statements::S7(machine))},
                           {"S9", utf8(Statements::S9(big))}}));
    }

    if (!explainPath.empty() && !findExplain.empty()) {
        // The find window's statements, their values written in as literals.
        std::ofstream(explainPath, std::ios::app) << "\n" << explainTable(db, findExplain);
    }

    Floor::disconnect(db);
    mysql_close(admin);
    zniszczOkna();
    stopPictureServer(pictures);
    return boxes == 0 ? 0 : 1;
}
