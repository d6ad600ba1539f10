#pragma once

#include <QString>
#include <functional>

// How the units without windows tell the user of a failure they report
// themselves (the file-step check's "Błąd I/O nr. ..."): the window layer
// sets the reporter where the windows are made. Unset, a report is dropped.
namespace Report
{

using Reporter = std::function<void(const QString &text)>;

void setErrorReporter(Reporter reporter);

// An error the user is shown at once (an error box), whatever he is doing.
void error(const QString &text);

} // namespace Report
