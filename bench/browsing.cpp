// Browsing: start-up, a group chosen, a manufacturer chosen, a machine clicked.
#include "groups.h"

#include "app/windows.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "tests/harness/glowne.h"
#include "windows/common/waitindicator.h"
#include "windows/find/SzukajU.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>
#include <tuple>

namespace
{
// Returns the index of the first row whose "id" text equals the decimal form of id. An id that is
// not found ends the whole run with status 1, so callers use the result unchecked. They pass it
// straight to a combo box, which relies on the box listing the query's rows in the same order.
int rowOfId(Zapytanie *q, long id)
{
    for (int r = 0; r < q->model()->rowCount(); ++r) {
        if (q->model()->text(r, QStringLiteral("id")) == QString::number(id))
            return r;
    }
    std::fprintf(stderr, "id %ld is not in the list\n", id);
    std::exit(1);
}

// As a pick in the list: the entry becomes current, then activated.
void chooseGroup(Glowne *w, long groupId)
{
    const int row = rowOfId(w->UniQuery1, groupId);
    w->DBLookupComboBox1->setCurrentIndex(row);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand to reach whatever is connected to it.
    emit w->DBLookupComboBox1->activated(row);
    flush();
}

// The firm is looked up in UniQuery2, which holds the manufacturers of the group chosen last. Call
// chooseGroup with the firm's own group first; otherwise rowOfId may not find the id and ends the
// run.
void chooseFirm(Glowne *w, long firmId)
{
    const int row = rowOfId(w->UniQuery2, firmId);
    w->DBLookupComboBox2->setCurrentIndex(row);
    emit w->DBLookupComboBox2->activated(row);
    flush();
}
} // namespace

// Constructing the main window connects and opens the group list. The first,
// cold construction is reported apart.
void benchStartUp(Bench &b)
{
    const std::string name = "start-up to the filled group list";
    if (!wanted(b, name))
        return;
    const std::string s1 = utf8(Statements::S1());
    WaitIndicator oczekiwanie;
    auto t0 = Clock::now();
    QMainWindow *w = noweOknoGlowne(false, &oczekiwanie);
    const double coldProgram = msSince(t0);
    // The count from the cold start is the reference for the later ones: a window that opens with
    // a different number of groups stops the bench.
    const int groups = Glowne(w).UniQuery1->rowCount();
    delete w;
    // The clock restarts after the window is deleted, and coldFloor is read before disconnecting,
    // so neither teardown counts in the cold figures.
    t0 = Clock::now();
    MYSQL *db = Floor::connect(b.server);
    Floor::run(db, s1);
    const double coldFloor = msSince(t0);
    Floor::disconnect(db);
    StepResult r = measure(
        b, name,
        [&](int) {
            QMainWindow *m = noweOknoGlowne(false, &oczekiwanie);
            if (Glowne(m).UniQuery1->rowCount() != groups) {
                std::fprintf(stderr, "start-up: the group list is not filled\n");
                std::exit(1);
            }
            // The delete happens inside the callback that measure() times, so its duration is
            // handed to untimed() and subtracted. If a sample takes 120 ms and 15 ms of that is
            // the delete, 105 ms is recorded. The floor does the same with its disconnect.
            const auto t = Clock::now();
            delete m;
            untimed(t);
        },
        [&](int) {
            MYSQL *db = Floor::connect(b.server);
            Floor::run(db, s1);
            const auto t = Clock::now();
            Floor::disconnect(db);
            untimed(t);
        });
    r.rows = std::to_string(groups) + " groups";
    r.note = "cold first run: program " + fmt(coldProgram) + " ms, floor " + fmt(coldFloor) + " ms";
    b.steps.push_back(r);
}

// Leaves state behind for later steps: the medium group and firm stay chosen, and machineIds holds
// the ids of the first rows of their list. Both are set outside measure(), so they are there even
// when the step filter skips these steps.
void benchBrowsing(Bench &b)
{
    Glowne *w = b.window;
    // A group chosen: the manufacturer list of the largest group and of a typical one.
    for (const auto &[label, key] : {std::pair<const char *, const char *>{"largest", "big_group"},
                                     {"typical", "typical_group"}}) {
        const long g = b.targets[key];
        const std::string sql = utf8(Statements::S2(QString::number(g)));
        StepResult r = measure(
            b, std::string("group chosen (") + label + ")", [&](int) { chooseGroup(w, g); },
            [&](int) { Floor::run(b.db, sql); });
        r.rows = std::to_string(w->UniQuery2->rowCount()) + " firms";
        b.steps.push_back(r);
    }

    // A manufacturer chosen, machine lists of about 1, 100 and 5,000 rows.
    for (const auto &[label, group, firm] : {std::tuple<const char *, const char *, const char *>{
                                                 "1 row", "single_group", "single_firm"},
                                             {"100 rows", "medium_group", "medium_firm"},
                                             {"5,000 rows", "big_group", "big_firm"}}) {
        const long g = b.targets[group], f = b.targets[firm];
        // Chosen outside measure(), so the samples time the manufacturer alone. It also has to
        // come first, because chooseFirm searches the list that this choice fills.
        chooseGroup(w, g);
        const std::string sql = utf8(Statements::S3(QString::number(g), QString::number(f)));
        StepResult r = measure(
            b, std::string("manufacturer chosen (") + label + ")", [&](int) { chooseFirm(w, f); },
            [&](int) { Floor::run(b.db, sql); });
        r.rows = std::to_string(w->UniQuery3->rowCount()) + " machines";
        b.steps.push_back(r);
    }

    // A machine clicked in the list of about 100: the visible rows in turn.
    chooseGroup(w, b.targets["medium_group"]);
    chooseFirm(w, b.targets["medium_firm"]);
    // Caps the clicks at the first 15 rows, as a click needs a cell that is on the screen. With
    // 100 rows visible is 15, and sample 16 clicks row 16 % 15 = 1.
    const int visible = std::min(15, w->UniQuery3->rowCount());
    // Ids are stored in row order, so machineIds[i % visible] in the floor is the same machine as
    // the row the program clicks for that i.
    b.machineIds.clear();
    for (int r = 0; r < visible; ++r)
        b.machineIds.push_back(w->UniQuery3->model()->text(r, QStringLiteral("id")).toLongLong());
    // Both totals grow on each call of the program side, the unrecorded warm-up and counting calls
    // included.
    int shown = 0, params = 0;
    StepResult r = measure(
        b, "machine clicked (card, parameters, picture)",
        [&](int i) {
            clickMachineRow(w, i % visible);
            if (!w->adresObrazka().isEmpty())
                ++shown;
            params += w->UniQuery5->rowCount();
        },
        [&](int i) {
            floorCard(b.db, *b.pictures, QString::number(b.machineIds[size_t(i % visible)]));
        });
    const int runs = b.samples + 4;
    r.rows = std::to_string(params / runs) + " parameters, picture " +
             std::to_string(100 * shown / runs) + "%";
    b.steps.push_back(r);
}

// Run benchBrowsing first: front() needs at least one entry in machineIds, and at() throws when a
// target is missing. The text of S6 depends on the data source of the machine, so building this
// list sends S4 to the server through b.db.
NamedStatements browsingStatements(const Bench &b)
{
    const QString big = QString::number(b.targets.at("big_group"));
    const QString machine = QString::number(b.machineIds.front());
    // A machine that is not there and one without a source both become an empty string here.
    const std::string xz = floorMachineSource(b.db, machine).value_or(std::string());
    return {{"S2", utf8(Statements::S2(big))},
            {"S3", utf8(Statements::S3(big, QString::number(b.targets.at("big_firm"))))},
            {"S4", utf8(Statements::S4(machine))},
            {"S5 (and S8, the same text)", utf8(Statements::S5(machine))},
            {"S6", utf8(Statements::S6(QString::fromStdString(xz)))},
            {"S7", utf8(Statements::S7(machine))},
            {"S9", utf8(Statements::S9(big))}};
}

// Drives the window through a fixed session and prints one table row about memory; nothing is
// timed. VmHWM is a high-water mark that does not fall when memory is freed, so the gap between
// the two printed figures is what the session added to the peak. The source text is only a label
// in that row.
void benchUserSteps(Bench &b, const std::string &source)
{
    Glowne *w = b.window;
    const double startMb = statusMb("VmHWM:");
    // Groups and firms: every reference list, its group first.
    int cards = 0;
    for (const auto &[group, firm] :
         {std::pair<const char *, const char *>{"single_group", "single_firm"},
          {"medium_group", "medium_firm"},
          {"big_group", "big_firm"}}) {
        chooseGroup(w, b.targets[group]);
        chooseFirm(w, b.targets[firm]);
        // Cards: the visible rows of each list, 20 in all.
        const int rows = std::min(w->UniQuery3->rowCount(), 10);
        // Each list gives at most 10 cards and the total stops at 20. Lists of 1, 100 and 5,000
        // rows give 1 + 10 + 9 = 20.
        for (int r = 0; r < rows && cards < 20; ++r, ++cards)
            clickMachineRow(w, r);
    }
    chooseGroup(w, b.targets["typical_group"]);
    // Searches: five texts in turn, 20 in all, each waited for.
    TSzukajF *f = okna().SzukajF();
    f->show();
    flush();
    const QStringList texts{QStringLiteral("orka"), QStringLiteral("kombajn"),
                            QStringLiteral("pług"), QStringLiteral("siew"),
                            QStringLiteral("brona")};
    int found = 0;
    for (int i = 0; i < 20; ++i) {
        f->Edit1->setText(texts[i % texts.size()]);
        // Szukaj() is called directly, so the typing pause is stopped first; otherwise its timeout
        // could start another search and blur the count of 20.
        f->Timer1->stop();
        f->Szukaj();
        flush();
        // Adds up the rows of all 20 searches. Each of the five texts is searched four times, so
        // its rows count four times.
        found += f->DBGrid1->model()->rowCount();
    }
    std::printf("| user steps from the %s | %d cards, 20 searches (%d rows) | peak %.1f MB "
                "(%.1f MB at the first window) |\n",
                source.c_str(), cards, found, statusMb("VmHWM:"), startMb);
}
