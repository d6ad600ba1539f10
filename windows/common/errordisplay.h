#pragma once

#include <functional>

// The application's general error display: runs a user action and, when it
// throws, shows the error text in a message box. The program goes on.
namespace ErrorDisplay
{

// Returns true when the action ran to its end.
bool guarded(const std::function<void()> &action);

} // namespace ErrorDisplay
