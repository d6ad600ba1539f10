#pragma once

// The groups of steps, in the order the driver runs them. Each adds its
// steps to b.steps; the later ones need the windows (b.window) and the
// floor's connection (b.db).
#include "report.h"

#include <string>

// Start-up to the filled group list, before the program's windows exist.
void benchStartUp(Bench &b);
// Group chosen, manufacturer chosen, machine clicked; leaves the list of
// about 100 machines chosen and its visible rows in b.machineIds.
void benchBrowsing(Bench &b);
// The statements of the browsing steps, for EXPLAIN.
NamedStatements browsingStatements(const Bench &b);
// The transfer record built from the card of each visible machine in turn.
void benchTransfer(Bench &b);
// The comparison window re-laid out; then the card PDF, whose line for the
// report it returns (empty when not wanted).
std::string benchCompare(Bench &b);
// The find window's searches and "Pokaż"; returns the searches' statements,
// their values written in, for EXPLAIN.
NamedStatements benchFind(Bench &b);
// A run of user steps in a process of its own, from the server or from the disk
// copy ("server" or "disk copy"): groups and firms, 20 cards, 20 searches; prints
// the process's peak memory.
void benchUserSteps(Bench &b, const std::string &source);
