// Korvalo4, the program's start-up: command line, version record, splash, windows, message loop.
#pragma once

#include "logic/start/startflags.h"

#include <functional>

// The program's start-up sequence and message loop.
int Korvalo4(int argc, char **argv);

// Fills the version record of the running program.
void wypelnijWersje();

// Start-up after the command line has been read: splash, title, every window,
// the About box over the splash, then the main window shown. Runs inside an
// existing application object; the message loop is the caller's.
// `poSplashu` is called while the splash is up, right before the About box.
void sekwencjaStartu(const FlagiStartu &flagi, const std::function<void()> &poSplashu = {});
