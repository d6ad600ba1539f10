/*
 * Lets tests run under C library locales that the machine may not have installed. addRows gives a
 * test the locale names and their decimal points, and a ScopedCLocale switches to one of them. For
 * a name other than "C" its constructor first calls make, because LOCPATH must point at the
 * compiled locales before setlocale looks a name up. The locale belongs to the whole process, so
 * nested scopes must end in reverse order.
 */
#include "clibrarylocale.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <list>

namespace
{
const char *const plPL = "pl_PL.UTF-8";
const char *const psAF = "ps_AF.UTF-8";
} // namespace

namespace TestCLocale
{
void addRows()
{
    QTest::addColumn<QString>("cLocale");
    QTest::addColumn<QString>("decimalPoint");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral(".");
    QTest::newRow("pl_PL") << QString::fromLatin1(plPL) << QStringLiteral(",");
    QTest::newRow("ps_AF") << QString::fromLatin1(psAF) << QStringLiteral("\u066b");
}

QString make()
{
    // Static, so the compiled locales stay on disk until the process ends. The outcome below is
    // kept as well, so a failure is reported again, not retried.
    static QTemporaryDir dir;
    static const QString error = [] {
        if (!dir.isValid())
            return QStringLiteral("no temporary folder for the locales");
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            return QStringLiteral("localedef not found (Debian package locales)");
        // Both at once: each takes a second or two.
        std::list<QProcess> runs;
        for (const char *name : {plPL, psAF}) {
            const QString n = QString::fromLatin1(name);
            // QProcess can be neither copied nor moved; a list builds each one in place.
            QProcess &p = runs.emplace_back();
            p.setProcessChannelMode(QProcess::MergedChannels);
            // "pl_PL.UTF-8" gives -i pl_PL and -f UTF-8, while the output keeps the full name that
            // setlocale asks for.
            p.start(localedef, {QStringLiteral("-i"), n.section(u'.', 0, 0), QStringLiteral("-f"),
                                n.section(u'.', 1), dir.filePath(n)});
        }
        QString problems;
        for (QProcess &p : runs) {
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
                p.exitCode() != 0)
                problems += QStringLiteral("localedef %1 failed: %2\n")
                                .arg(p.arguments().join(u' '), QString::fromLocal8Bit(p.readAll()));
        }
        if (problems.isEmpty())
            qputenv("LOCPATH", QFile::encodeName(dir.path()));
        return problems;
    }();
    return error;
}
} // namespace TestCLocale

ScopedCLocale::ScopedCLocale(const QString &name)
{
    // Copied into a std::string because a later setlocale call may overwrite the returned text.
    m_before = std::setlocale(LC_ALL, nullptr);
    if (name != QStringLiteral("C"))
        m_error = TestCLocale::make();
    if (m_error.isEmpty() && !std::setlocale(LC_ALL, name.toLatin1().constData()))
        m_error = QStringLiteral("setlocale(LC_ALL, \"%1\") refused").arg(name);
}

ScopedCLocale::~ScopedCLocale()
{
    std::setlocale(LC_ALL, m_before.c_str());
}
