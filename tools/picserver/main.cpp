// korvalo-picserver: the demo's picture and page server, on 127.0.0.1 only.
#include "picserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves PICTURES under /korvalo3/dane/ and the pages listed in a routes file, on "
        "127.0.0.1."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PICTURES"),
                                 QStringLiteral("folder with one subfolder per source"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("port to listen on; 0 (default) takes a free one"),
                                  QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption portFile(QStringLiteral("port-file"),
                                      QStringLiteral("write the port taken into this file"),
                                      QStringLiteral("file"));
    const QCommandLineOption routes(
        QStringLiteral("routes"),
        QStringLiteral(
            "tab-separated lines \"target<TAB>file\"; files relative to the routes file"),
        QStringLiteral("file"));
    parser.addOptions({port, portFile, routes});
    parser.process(app);
    // showHelp ends the process, so constFirst below has an element to return.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    PicServer server(parser.positionalArguments().constFirst());
    if (parser.isSet(routes)) {
        QFile f(parser.value(routes));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "korvalo-picserver: cannot read %s\n", qPrintable(f.fileName()));
            return 2;
        }
        // A relative file name is resolved against the folder of the routes file, not the working
        // directory; filePath leaves an absolute one as it is.
        const QDir base = QFileInfo(f).absoluteDir();
        // Splitting at the line feed leaves the carriage return of a CRLF file at the end of the
        // second cell, where trimmed removes it.
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList cells = line.split(u'\t');
            if (cells.size() != 2) {
                std::fprintf(stderr, "korvalo-picserver: bad route line: %s\n", qPrintable(line));
                return 2;
            }
            server.addPage(cells[0].trimmed(), base.filePath(cells[1].trimmed()));
        }
    }
    bool ok = false;
    // Text that is no number converts to 0, which would mean a free port, so ok is tested too. The
    // range test comes before the cast because quint16 would turn 65536 into 0.
    const int wanted = parser.value(port).toInt(&ok);
    if (!ok || wanted < 0 || wanted > 65535 ||
        !server.listen(QHostAddress::LocalHost, quint16(wanted))) {
        std::fprintf(stderr, "korvalo-picserver: cannot listen on 127.0.0.1:%s: %s\n",
                     qPrintable(parser.value(port)), qPrintable(server.errorString()));
        return 1;
    }
    // QSaveFile puts the file in place only at commit, so a script waiting for it does not read an
    // empty or half-written number. The port comes from the server because the wanted one may be
    // 0.
    if (parser.isSet(portFile)) {
        QSaveFile f(parser.value(portFile));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(server.serverPort())) < 0 ||
            !f.commit()) {
            std::fprintf(stderr, "korvalo-picserver: cannot write %s\n", qPrintable(f.fileName()));
            return 2;
        }
    }
    // Flushed because stdout into a pipe is buffered and exec does not return while the server
    // runs, so the reader would wait for the line.
    std::fprintf(stdout, "http://127.0.0.1:%d\n", server.serverPort());
    std::fflush(stdout);
    return app.exec();
}
