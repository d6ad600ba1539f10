#pragma once

// The program's start-up sequence and message loop.
int Korvalo4(int argc, char **argv);

// Fills the version record of the running program.
void wypelnijWersje();
