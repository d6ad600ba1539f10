// korvalo-demogen: builds a demo catalogue from the tables in demo/.
#include "catalogue.h"
#include "tables.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace
{
// QSaveFile collects the text in a temporary file and replaces the target only in commit(), so a
// failed write leaves an earlier file at that path as it was. The || chain stops at the first step
// that fails, and errorString() then tells why.
bool writeFile(const QString &path, const QString &text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        std::fprintf(stderr, "korvalo-demogen: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(f.errorString()));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds the demo catalogue (SQL) and its picture list from the tables in "
                       "TABLES."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("TABLES"), QStringLiteral("folder of the tables"));
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("SQL file to write"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("only the groups that the \"bazy\" column gives to this database"),
        QStringLiteral("name"));
    const QCommandLineOption pictures(QStringLiteral("pictures"),
                                      QStringLiteral("write the list of pictures to draw here"),
                                      QStringLiteral("file"));
    parser.addOption(database);
    parser.addOption(pictures);
    // Handles --help and unknown options by itself, ending the process, so the code below sees
    // only a command line that parsed.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // showHelp() does not return, which is why args[0] and args[1] can be used below without
    // another check.
    if (args.size() != 2)
        parser.showHelp(2);

    try {
        // Without --database the value is an empty string, which selects every group.
        const DemoCatalogue c = buildDemoCatalogue(args[0], parser.value(database));
        if (!writeFile(args[1], c.sql))
            return 2;
        // Runs after the SQL file is committed, so a failure here leaves the new SQL in place
        // without its matching picture list.
        if (parser.isSet(pictures) && !writeFile(parser.value(pictures), picturesTable(c.pictures)))
            return 2;
        std::fprintf(stderr,
                     "korvalo-demogen: %d groups, %d firms, %d machines (%d live), %d "
                     "pictures\n",
                     c.groups, c.firms, c.machines, c.liveMachines, int(c.pictures.size()));
    } catch (const TableError &e) {
        std::fprintf(stderr, "korvalo-demogen: %s\n", e.what());
        // Exit code 1 means a fault in the tables, 2 a wrong command line or a file that could not
        // be written.
        return 1;
    }
    return 0;
}
