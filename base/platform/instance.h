#pragma once

// The sign that Korvalo runs, which the Windows setup program and uninstaller
// check before they touch a file (Windows does not always lock a running
// program's files, and Wine never does).
namespace Platform
{

// The name of the mark: a named mutex, in the session's and in the global
// namespace, held until the process ends.
inline constexpr const wchar_t *runningMarkName = L"KorvaloRunning";

// Sets the mark; once, at start-up. Nothing to do where no installer asks.
void markRunning();

} // namespace Platform
