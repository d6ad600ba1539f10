#pragma once

// The C library's locale for tests of text that no LC_NUMERIC may touch.
// Qt's own QLocale is not changed by any of this.

#include <QString>

#include <string>

namespace TestCLocale
{
// Global data rows (Qt Test's initTestCase_data) with the columns cLocale and
// decimalPoint: "C", "pl_PL" (a comma) and "ps_AF" (U+066B, two bytes in UTF-8).
void addRows();
// Makes the rows' locales with localedef in a temporary LOCPATH, once per
// process, so none needs installing. Returns what went wrong, empty on success.
QString make();
} // namespace TestCLocale

// Sets the C library's whole locale (LC_ALL) while it lives, then puts back
// the one before.
class ScopedCLocale
{
public:
    explicit ScopedCLocale(const QString &name);
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale &) = delete;
    ScopedCLocale &operator=(const ScopedCLocale &) = delete;
    // Empty when the locale is in force, else what went wrong.
    QString error() const { return m_error; }

private:
    std::string m_before;
    QString m_error;
};
