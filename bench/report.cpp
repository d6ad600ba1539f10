/*
 * Turns measured steps and statement plans into Markdown text and writes text to a file.
 * markdownTable builds its rows from the step results alone, while explainTable queries the
 * database through Floor::run for each statement. Both return strings, so the caller decides where
 * the text goes.
 */
#include "report.h"

#include <fstream>

namespace
{
// Gives an empty string without a proxy, so the row keeps eight columns; a negative count means no
// figure and shows as a dash.
std::string tripsCell(const StepResult &r, bool proxied)
{
    if (!proxied)
        return std::string();
    if (r.programTrips < 0)
        return " - |";
    return " " + std::to_string(r.programTrips) + "/" + std::to_string(r.floorTrips) + " |";
}
} // namespace

std::string markdownTable(const std::vector<StepResult> &steps, bool proxied)
{
    std::string s = "| Step | Rows | Program median (p10-p90) ms | Floor median (p10-p90) ms | "
                    "Ratio | Program: events and paint after the handler, median ms | SELECTs "
                    "program/floor | Peak memory MB |\n"
                    "|---|---|---|---|---|---|---|---|\n";
    for (const auto &r : steps) {
        if (r.skipped)
            continue;
        // A floor median of 0 gives ratio 0 rather than a division by zero.
        const double ratio = r.floor.median > 0 ? r.program.median / r.floor.median : 0;
        s += "| " + r.name + " | " + r.rows + " | " + fmt(r.program.median) + " (" +
             fmt(r.program.p10) + "-" + fmt(r.program.p90) + ") | " + fmt(r.floor.median) + " (" +
             fmt(r.floor.p10) + "-" + fmt(r.floor.p90) + ") | " + fmt(ratio) + "x" +
             (ratio > 1.3 ? " (over 1.3x)" : "") + " | " + fmt(r.paint.median) + " | " +
             std::to_string(r.programSelects) + "/" + std::to_string(r.floorSelects) + " | " +
             fmt(r.peakMb) + " |" + tripsCell(r, proxied) + "\n";
    }
    if (proxied) {
        // The 17 characters are the searched text with its newline. The header comes before the
        // rows, so find hits it first; this heading and the separator cell below must be added
        // together to match the extra cell from tripsCell.
        s.replace(s.find("Peak memory MB |\n"), 17,
                  "Peak memory MB | Round trips program/floor |\n");
        s.replace(s.find("|---|\n"), 6, "|---|---|\n");
    }
    return s;
}

std::string explainTable(st_mysql *db, const NamedStatements &stmts)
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
