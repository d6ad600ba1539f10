#pragma once

// A command-line program asked from outside to stop (Ctrl+C, kill, the
// terminal closed): it ends at its next step and cleans up after itself.
namespace Platform
{

// From now on the stop signals are only noted; a second one ends the program
// at once, as it would have without this. Called once.
void watchStopSignals();
// The signal that asked to stop, 0 while none has.
int stopSignal();
// What each form's handler does (only a write, safe in a signal handler).
void noteStopSignal(int signal);

} // namespace Platform
