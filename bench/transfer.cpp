// The transfer record built from the card through the window's lookups (no
// clipboard, no closing). The floor replays the lookups the record asked for:
// the parameter rows for each, the group defaults when needed.
#include "groups.h"

#include "base/platform/codepage.h"
#include "catalogue/client/query.h"
#include "catalogue/statements.h"
#include "logic/transfer/transferrecord.h"
#include "tests/harness/glowne.h"
#include "windows/main/karta.h"

#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace
{
// The transfer record's values read through the main window's own lookups.
class LookupsOfWindow : public ZrodloRekordu
{
public:
    explicit LookupsOfWindow(Glowne *w) : m_w(w) {}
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
    Glowne *m_w;
};

KartaMaszyny kartaOf(Glowne *w)
{
    KartaMaszyny k;
    k.grupa = w->DBEdit4->text();
    k.producent = w->DBEdit3->text();
    k.nazwa = w->DBEdit1->text();
    k.typ = w->DBEdit2->text();
    k.cena = w->karta->dane().cenaLiczba();
    k.adresObrazka = w->adresObrazka();
    return k;
}
} // namespace

void benchTransfer(Bench &b)
{
    if (!wanted(b, "transfer record built"))
        return;
    Glowne *w = b.window;
    const int visible = int(b.machineIds.size());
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
            Floor::run(b.db, paramSql[k], [&](char **row, unsigned long *, unsigned) {
                if (row[1] && name == row[1]) {
                    v = row[2] ? std::atof(row[2]) : 0;
                    lo = row[3] ? std::atof(row[3]) : 0;
                    hi = row[4] ? std::atof(row[4]) : 0;
                }
            });
            if (v == 0 && hi > lo)
                v = (lo + hi) / 2;
            if (v == 0)
                Floor::run(b.db, groupSql[k], [&](char **row, unsigned long *, unsigned) {
                    if (row[1] && name == row[1])
                        v = row[2] ? std::atof(row[2]) : 0;
                });
        }
    };
    // The card must show machine k for both sides: click it (untimed) first.
    std::vector<double> p, f;
    long progSelects = 0, floorSelects = 0;
    for (int i = 0; i < b.samples + 3; ++i) {
        const int k = i % visible;
        clickMachineRow(w, k);
        paramSql[size_t(k)] = utf8(w->UniQuery5->statement());
        groupSql[size_t(k)] = utf8(Statements::S9(w->UniQuery1->asText(QStringLiteral("id"))));
        long c0 = selectCount(b.admin);
        double tp = 0, tf = 0;
        long programSent = 0, floorSent = 0;
        // One side's run: its time, and the SELECTs the server counted for it.
        auto run = [&](auto &side, double &ms, long &sent) {
            const auto t0 = Clock::now();
            side(i);
            ms = msSince(t0);
            const long c1 = selectCount(b.admin);
            sent = c1 - c0;
            c0 = c1;
        };
        auto runProgram = [&] { run(programTransfer, tp, programSent); };
        auto runFloor = [&] { run(floorTransfer, tf, floorSent); };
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
    r.programSelects = progSelects / b.samples;
    r.floorSelects = floorSelects / b.samples;
    r.peakMb = statusMb("VmHWM:");
    r.rows = std::to_string(asked[0].size()) + " lookups";
    printStep(r);
    std::fprintf(stderr, "  last record: %s\n", qPrintable(record));
    b.steps.push_back(r);
}
