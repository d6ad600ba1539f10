// Times every user step of the real main window (offscreen) on a large
// catalogue, each against its floor: the same statements through the MariaDB
// C client and the same picture through a plain HTTP GET.
//
//   korvalo_bench --data DIR [--samples N] [--report FILE] [--explain FILE]
//                 [--only STEP-TEXT] [--proxy-delay MS]
//
// --proxy-delay puts a loopback proxy in front of the catalogue server that
// holds each direction back MS milliseconds (a far server's stand-in); program
// and floor both go through it, and the table gains their round trips.
//
// DIR is the generator's output (targets.tsv, pictures/). The catalogue
// server comes from KORVALO_DB_PORT and KORVALO_DB_SOCKET, the reading
// account from KORVALO_BENCH_USER / KORVALO_BENCH_PASSWORD (bench/run sets
// them all).
//
// This file is the driver: options, the bench's settings and the order of the
// groups of steps (browsing.cpp, transfer.cpp, compare.cpp, find.cpp). What
// the groups share is in common.*, the output's formatting in report.*.
#include "groups.h"
#include "picserver.h"

#include "app/windows.h"
#include "catalogue/client/dbclient.h"
#include "catalogue/settings.h"
#include "tests/harness/glowne.h"
#include "tests/harness/tcpproxy.h"
#include "windows/common/messagebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mysql.h>
#include <string>

namespace
{
std::string env(const char *name)
{
    const char *v = std::getenv(name);
    if (!v || !*v) {
        std::fprintf(stderr, "%s is not set (run bench/run)\n", name);
        std::exit(2);
    }
    return v;
}

// The deployment settings file of the bench's own: the bench server for every
// profile, the bench's picture server for every web address.
void writeSettings(const QString &path, const Floor::Server &server, int picturePort)
{
    QSettings ini(path, QSettings::IniFormat);
    const QString web = QStringLiteral("http://127.0.0.1:%1").arg(picturePort);
    ini.setValue(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    ini.setValue(QStringLiteral("catalogue/host_name"), QStringLiteral("localhost"));
    ini.setValue(QStringLiteral("catalogue/port"), QString::number(server.port));
    ini.setValue(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("5"));
    for (const char *profile : {"standard", "didactic", "varden"}) {
        ini.setValue(QStringLiteral("profiles/%1_user").arg(QLatin1String(profile)),
                     QString::fromStdString(server.user));
        ini.setValue(QStringLiteral("profiles/%1_password").arg(QLatin1String(profile)),
                     QString::fromStdString(server.password));
    }
    ini.setValue(QStringLiteral("web/pictures"), web);
    ini.setValue(QStringLiteral("web/picture_timeout"), QStringLiteral("10"));
    ini.setValue(QStringLiteral("web/makers"), web);
    ini.setValue(QStringLiteral("web/search"), web);
}
// The generator's ids of the reference lists (big_group, medium_firm, ...).
std::map<std::string, long> readTargets(const std::string &dataDir)
{
    std::map<std::string, long> targets;
    std::ifstream in(dataDir + "/targets.tsv");
    std::string key;
    long value;
    while (in >> key >> value)
        targets[key] = value;
    return targets;
}

// The table, the steps' notes and the run's totals.
std::string reportText(const Bench &b, const std::string &pdfNote, int boxes)
{
    std::string report = markdownTable(b.steps, b.proxy != nullptr);
    report += "\nSELECTs: statements the server counted for one run of the step (transfer: "
              "average per record).\n";
    for (const auto &r : b.steps) {
        if (!r.note.empty())
            report += r.name + ": " + r.note + ".\n";
    }
    report += pdfNote;
    if (b.snapshotMb > 0)
        report += "Catalogue on disk: written from the server in " +
                  fmt(b.snapshotWriteMs / 1000.0) + " s, " + fmt(b.snapshotMb) + " MB, opened in " +
                  fmt(b.snapshotOpenMs) + " ms; peak memory before writing " +
                  fmt(b.snapshotPeakBeforeMb) + " MB, after writing " +
                  fmt(b.snapshotPeakAfterWriteMb) + " MB; resident before writing " +
                  fmt(b.snapshotRssBeforeMb) + " MB, 3 s after it " + fmt(b.snapshotRssSettledMb) +
                  " MB, after its searches " + fmt(b.snapshotRssAfterMb) + " MB.\n";
    report += "Peak memory (VmHWM) at the end: " + fmt(statusMb("VmHWM:")) +
              " MB; message boxes: " + std::to_string(boxes) + ".\n";
    return report;
}
} // namespace

int main(int argc, char **argv)
{
    Bench b;
    std::string dataDir, reportPath, explainPath;
    int proxyDelay = -1;
    // A process of its own for one run of user steps: "server", or "disk" with
    // --snapshot FILE (no server reachable, the administrator's copy).
    std::string userSteps, snapshot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data")
            dataDir = next();
        else if (a == "--samples")
            b.samples = std::max(3, std::atoi(next().c_str()));
        else if (a == "--report")
            reportPath = next();
        else if (a == "--explain")
            explainPath = next();
        else if (a == "--only")
            b.only = next();
        else if (a == "--proxy-delay")
            proxyDelay = std::max(0, std::atoi(next().c_str()));
        else if (a == "--user-steps")
            userSteps = next();
        else if (a == "--snapshot")
            snapshot = next();
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (dataDir.empty()) {
        std::fprintf(stderr,
                     "usage: %s --data DIR [--samples N] [--report FILE] [--explain FILE]\n"
                     "       [--only STEP-TEXT]\n",
                     argv[0]);
        return 2;
    }
    b.targets = readTargets(dataDir);
    if (b.targets.size() < 7) {
        std::fprintf(stderr, "%s/targets.tsv is missing or short\n", dataDir.c_str());
        return 2;
    }

    // Before any thread exists.
    PictureServer pictures = startPictureServer(dataDir + "/pictures");

    b.server.port = std::atoi(env("KORVALO_DB_PORT").c_str());
    b.server.user = env("KORVALO_BENCH_USER");
    b.server.password = env("KORVALO_BENCH_PASSWORD");
    b.server.database = "korvalo3a";

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DbClient::initLibrary();
    QApplication app(argc, argv);

    // On a thread of its own: the floor's calls block this one.
    std::unique_ptr<TcpProxyThread> proxy;
    if (proxyDelay >= 0) {
        proxy = std::make_unique<TcpProxyThread>(QStringLiteral("127.0.0.1"), b.server.port);
        if (!proxy->port()) {
            std::fprintf(stderr, "the proxy cannot listen\n");
            return 1;
        }
        proxy->proxy()->delayMs = proxyDelay;
        b.proxy = proxy->proxy();
        b.server.port = proxy->port();
        std::fprintf(stderr, "Through a proxy holding each direction %d ms\n", proxyDelay);
    }

    QTemporaryDir configDir;
    // The user's state (the catalogue on disk among it) in the bench's own folder.
    qputenv("XDG_DATA_HOME", configDir.filePath(QStringLiteral("data")).toLocal8Bit());
    const QString ini = configDir.filePath(QStringLiteral("korvalo.ini"));
    Floor::Server programServer = b.server;
    if (userSteps == "disk") {
        // A loopback port nobody listens on.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        programServer.port = closed.serverPort();
    }
    writeSettings(ini, programServer, pictures.port);
    if (userSteps == "disk") {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("catalogue/snapshot"),
                   QFileInfo(QString::fromStdString(snapshot)).absoluteFilePath());
    }
    qputenv("KORVALO_CONFIG", ini.toLocal8Bit());
    DeploymentSettings::reload();

    int boxes = 0;
    MessageBoxes::setHook([&](const MessageBoxes::Shown &box) {
        ++boxes;
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
    });

    b.admin = mysql_init(nullptr);
    if (!mysql_real_connect(b.admin, nullptr, nullptr, nullptr, nullptr, 0,
                            env("KORVALO_DB_SOCKET").c_str(), 0)) {
        std::fprintf(stderr, "admin connection: %s\n", mysql_error(b.admin));
        return 1;
    }

    if (!userSteps.empty()) {
        utworzOkna(false);
        b.window = glowne();
        b.window->show();
        flush();
        benchUserSteps(b, userSteps == "disk" ? "disk copy" : "server");
        mysql_close(b.admin);
        zniszczOkna();
        stopPictureServer(pictures);
        return 0;
    }

    std::fprintf(stderr, "Sampling %d runs a step\n", b.samples);
    benchStartUp(b);

    utworzOkna(false);
    b.window = glowne();
    b.window->show();
    flush();
    b.db = Floor::connect(b.server);
    Floor::Http http(pictures.port);
    b.pictures = &http;

    benchBrowsing(b);
    benchTransfer(b);
    const std::string pdfNote = benchCompare(b);
    const NamedStatements findExplain = benchFind(b);

    const std::string report = reportText(b, pdfNote, boxes);
    std::printf("%s", report.c_str());
    writeFile(reportPath, report);

    if (!explainPath.empty())
        writeFile(explainPath, explainTable(b.db, browsingStatements(b)));
    if (!explainPath.empty() && !findExplain.empty()) {
        // The find window's statements, their values written in as literals.
        std::ofstream(explainPath, std::ios::app) << "\n" << explainTable(b.db, findExplain);
    }

    Floor::disconnect(b.db);
    mysql_close(b.admin);
    zniszczOkna();
    stopPictureServer(pictures);
    return boxes == 0 ? 0 : 1;
}
