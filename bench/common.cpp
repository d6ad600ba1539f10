/*
 * Times a step of the program against its floor, the same work done with bare statements, and
 * gathers both sides into one StepResult. The callbacks given to measure() report back through two
 * counters shared in this file: flush() adds painting time and untimed() adds teardown time.
 * measure() clears them before a sample and reads them after it, so both calls belong inside a
 * callback, and samples must not nest or overlap. The remaining functions click a machine in the
 * window and replay the statements behind its card for the floor.
 */
#include "common.h"

#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "tests/harness/glowne.h"
#include "tests/harness/tcpproxy.h"

#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mysql.h>

namespace
{
// Time spent in flush() during the current sample.
double g_flushMs = 0;
// Time a sample spent on teardown that is not part of its step.
double g_untimedMs = 0;
} // namespace

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The key must include its colon, since the number is read from just after the key and one
// separator. The kernel gives kB, so a line "VmHWM:" with 204800 kB returns 200. A key that is not
// found returns 0.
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

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// The format is picked before rounding, so 9.9996 prints as "10.000" while 10 prints as "10.0".
std::string fmt(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 10 ? "%.3f" : "%.1f", v);
    return buf;
}

// The SHOW statement does not itself raise Com_select, so two readings differ only by the SELECTs
// sent between them. The result is -1 when no row comes back.
long selectCount(MYSQL *admin)
{
    long n = -1;
    Floor::run(admin, "SHOW GLOBAL STATUS LIKE 'Com_select'",
               [&](char **row, unsigned long *, unsigned) { n = std::atol(row[1]); });
    return n;
}

bool wanted(const Bench &b, const std::string &step)
{
    return step.find(b.only) != std::string::npos;
}

void flush()
{
    // The second pass picks up work posted during the first. The time is added, not assigned,
    // because one sample may flush several times; it also stays in the program's own time.
    const auto t0 = Clock::now();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    g_flushMs += msSince(t0);
}

void untimed(Clock::time_point t0)
{
    g_untimedMs += msSince(t0);
}

StepResult measure(const Bench &b, const std::string &name, const std::function<void(int)> &program,
                   const std::function<void(int)> &floor)
{
    if (!wanted(b, name)) {
        // Neither callback runs for a skipped step, and the name stays empty, so callers that
        // store the result must go by the skipped flag.
        StepResult skipped;
        skipped.skipped = true;
        return skipped;
    }
    // Warm-up runs are not recorded. They use indexes 0 to 2, which the samples then use again.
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
    for (int i = 0; i < b.samples; ++i) {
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
    // Three readings enclose one extra run of each side. Readings of 100, 104 and 109 give 4
    // SELECTs for the program and 5 for the floor.
    long c0 = selectCount(b.admin);
    program(0);
    long c1 = selectCount(b.admin);
    floor(0);
    long c2 = selectCount(b.admin);
    r.programSelects = c1 - c0;
    r.floorSelects = c2 - c1;
    // Without the proxy the trip counts keep their initial -1, which tells "not measured" from
    // zero.
    if (b.proxy) {
        b.proxy->resetCounts();
        program(0);
        r.programTrips = b.proxy->roundTrips();
        b.proxy->resetCounts();
        floor(0);
        r.floorTrips = b.proxy->roundTrips();
    }
    r.program = spreadOf(p);
    r.floor = spreadOf(f);
    r.paint = spreadOf(paint);
    // This is the peak of the whole process so far, not of this step alone.
    r.peakMb = statusMb("VmHWM:");
    printStep(r);
    return r;
}

void printStep(const StepResult &r)
{
    std::fprintf(stderr, "  %-34s program %8.3f ms  floor %8.3f ms\n", r.name.c_str(),
                 r.program.median, r.floor.median);
}

void clickMachineRow(Glowne *w, int row)
{
    const int column = w->UniQuery3->model()->column(QStringLiteral("nazwa"));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table. The row has to be scrolled into view.
    const QRect cell = w->DBGrid1->visualRect(w->UniQuery3->model()->index(row, column));
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    flush();
}

// Stays without a value only when S4 returns no row, as the callback then never runs. A NULL
// source gives an empty string.
std::optional<std::string> floorMachineSource(MYSQL *db, const QString &machine)
{
    std::optional<std::string> xz;
    Floor::run(db, utf8(Statements::S4(machine)),
               [&](char **row, unsigned long *, unsigned fields) {
                   // xz is the eighth column of the schema's Maszyna.
                   xz = fields > 7 && row[7] ? row[7] : "";
               });
    return xz;
}

void floorCard(MYSQL *db, Floor::Http &pictures, const QString &machine)
{
    const std::optional<std::string> xz = floorMachineSource(db, machine);
    Floor::run(db, utf8(Statements::S5(machine)));
    if (!xz)
        return;
    std::string source;
    if (!xz->empty())
        Floor::run(db, utf8(Statements::S6(QString::fromStdString(*xz))),
                   [&](char **row, unsigned long *, unsigned) { source = row[0] ? row[0] : ""; });
    std::string file;
    Floor::run(db, utf8(Statements::S7(machine)), [&](char **row, unsigned long *, unsigned) {
        // The first row with a file name and a 1 in its third column wins. Rows (a, 0), (b, 1),
        // (c, 1) give b, since file is no longer empty when c arrives.
        if (file.empty() && row[1] && *row[1] && row[2] && std::atoi(row[2]) == 1)
            file = row[1];
    });
    if (!file.empty())
        pictures.get("/korvalo3/dane/" + source + "/" + file);
}
