/*
 * Keeps one program-wide reporter, empty until set, and passes error texts to it.
 */
#include "base/report.h"

namespace Report
{
namespace
{
Reporter &reporter()
{
    static Reporter r;
    return r;
}
} // namespace

void setErrorReporter(Reporter r)
{
    reporter() = std::move(r);
}

void error(const QString &text)
{
    if (reporter())
        reporter()(text);
}

} // namespace Report
