#pragma once

// What every group of steps shares: the run's context, timing a step against
// its floor, and driving the main window as a user does.
#include "floor.h"
#include "stats.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Glowne;
class TcpProxy;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0);
// Peak or current resident memory of this process in MB ("VmHWM:", "VmRSS:").
double statusMb(const char *key);
std::string utf8(const QString &s);
// A time in ms: three decimals under 10, one above.
std::string fmt(double v);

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

// One run of the bench: its options, its connections and the steps measured so far.
struct Bench {
    int samples = 30;
    // Runs only the steps whose name holds this text (for profiling one step).
    std::string only;
    // The delaying proxy, when --proxy-delay is given.
    TcpProxy *proxy = nullptr;
    Floor::Server server;
    std::map<std::string, long> targets;
    // Counts the server's SELECTs; the bench is the only client.
    st_mysql *admin = nullptr;
    // The floor's own connection, once the windows are up.
    st_mysql *db = nullptr;
    Floor::Http *pictures = nullptr;
    Glowne *window = nullptr;
    // The machine list of about 100 rows that browsing leaves chosen: its visible rows.
    std::vector<long> machineIds;
    std::vector<StepResult> steps;
    // The catalogue on disk the find steps read: writing it, its size, opening it.
    double snapshotWriteMs = 0, snapshotMb = 0, snapshotOpenMs = 0;
    // The process's peak before the save, after it, and its resident size after the searches.
    double snapshotPeakBeforeMb = 0, snapshotPeakAfterWriteMb = 0, snapshotRssAfterMb = 0;
    // Its resident size just before the save and three seconds after it.
    double snapshotRssBeforeMb = 0, snapshotRssSettledMb = 0;
};

bool wanted(const Bench &b, const std::string &step);
// Server-wide count of SELECT statements (the bench is the only client).
long selectCount(st_mysql *admin);

// Lets posted work (layout, paint into the offscreen backing store, deferred
// deletes) run, so a step ends when its result is on the window.
void flush();
// Leaves the time since t0 out of the current sample (teardown that is not
// part of the step).
void untimed(Clock::time_point t0);

// Interleaves program and floor samples (warm-up first) and counts the
// SELECTs each side sends for one run; a step not wanted comes back skipped.
StepResult measure(const Bench &b, const std::string &name, const std::function<void(int)> &program,
                   const std::function<void(int)> &floor);
// The step's line on stderr while the run goes on.
void printStep(const StepResult &r);

// A mouse click on the machine list's row, as a user picks a machine.
void clickMachineRow(Glowne *w, int row);

// S4 through the floor: the machine's data source id (xz), empty when it has
// none; nothing when the machine is not there.
std::optional<std::string> floorMachineSource(st_mysql *db, const QString &machine);
// What the program does for the card, through the floor: S4, S5, S6, S7 and
// the GET of the machine's first picture.
void floorCard(st_mysql *db, Floor::Http &pictures, const QString &machine);
