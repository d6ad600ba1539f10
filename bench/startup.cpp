// Whole-process start-up: Korvalo (nosplash) against a bare Qt + Connector/C
// program that fills one window from the same group list statement. Each run
// starts the process, watches the X server for its first top-level window to
// be mapped and painted, and takes the process's peak memory (VmHWM) then.
// Runs come in pairs, taking turns at going first.
//   korvalo_bench_startup --korvalo PATH --bare PATH [--runs N] [--proxy-delay MS]
//                         [--snapshot FILE]
// --snapshot also pairs Korvalo on the server with Korvalo started from that
// copy of the catalogue and no server listening: its first window, the box
// saying the server cannot be reached, is closed as soon as it is painted (as a
// user closes it), and the run ends when the main window, its lists filled from
// the copy, is painted.
// The catalogue server: KORVALO_BENCH_DB_PORT on 127.0.0.1, the account in
// KORVALO_BENCH_USER / KORVALO_BENCH_PASSWORD, database korvalo3a. Needs an X
// server with a black root window (Xvfb -br) and no window manager.

#include "catalogue/statements.h"
#include "stats.h"
#include "tests/harness/tcpproxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

// Passed to posix_spawn, so the variables main sets with qputenv reach both measured programs.
extern char **environ;

namespace
{
struct Run {
    double paintMs = 0;
    double peakMb = 0;
    // With a box to close first: when it was painted.
    double boxMs = 0;
};

// Asks the window to close as its title bar's close button does.
void closeWindow(xcb_connection_t *x, xcb_window_t w)
{
    auto atom = [x](const char *name) {
        auto *r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name),
                                        nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom("WM_PROTOCOLS");
    e.data.data32[0] = atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
    xcb_flush(x);
}

// Reads the kernel's high-water mark of resident memory, given in kB: "VmHWM: 51200 kB" becomes
// 50. It gives 0 when the file or the line is absent, so the process must still be running when
// this is called.
double peakMb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// A window counts as painted once its pixels are no longer all one colour.
bool painted(xcb_connection_t *x, xcb_window_t w)
{
    // The reply is null if the window has gone in the meantime, which counts as not painted.
    // Replies are heap blocks that the caller frees, so the sizes are copied out first.
    auto *geo = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr);
    if (!geo)
        return false;
    const uint16_t width = geo->width, height = geo->height;
    free(geo);
    auto *img = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
    if (!img)
        return false;
    // The pixels are read as 32-bit values. The mask drops the top byte, which holds no colour, so
    // that a difference there alone does not count as painting.
    const auto *p = reinterpret_cast<const uint32_t *>(xcb_get_image_data(img));
    const int n = xcb_get_image_data_length(img) / 4;
    // With no pixels all_of is true without touching p[0], so an empty image counts as unpainted.
    const bool uniform =
        std::all_of(p, p + n, [&](uint32_t v) { return (v & 0xffffff) == (p[0] & 0xffffff); });
    free(img);
    return !uniform;
}

// Starts the program and returns when its first window is painted; with
// `boxFirst`, the first painted window is closed and the run ends at the next.
Run measure(xcb_connection_t *x, const std::vector<std::string> &argv, const QByteArray &input,
            const std::vector<std::string> &env = {}, bool boxFirst = false)
{
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        std::perror(args[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[0]);
    if (!input.isEmpty() && write(pipeFd[1], input.constData(), size_t(input.size())) < 0)
        std::perror("write");
    close(pipeFd[1]);

    Run r;
    std::vector<xcb_window_t> mapped;
    xcb_window_t box = XCB_WINDOW_NONE;
    while (r.paintMs == 0) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(x)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
                if (!m->override_redirect)
                    mapped.push_back(m->window);
            }
            free(e);
        }
        for (xcb_window_t w : mapped) {
            if (w == box || !painted(x, w))
                continue;
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (boxFirst && box == XCB_WINDOW_NONE) {
                r.boxMs = ms;
                box = w;
                closeWindow(x, w);
            } else {
                r.paintMs = ms;
            }
            break;
        }
        if (r.paintMs == 0) {
            if (clock.elapsed() > 30000 || waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "%s: no window painted\n", args[0]);
                std::exit(1);
            }
            usleep(200);
        }
    }
    r.peakMb = peakMb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return r;
}
// Korvalo started from the copy with no server listening, paired with Korvalo on
// the server. Both share the user state, so the copy's full check (done once,
// at the warm-up's open) is noted and every measured open is the cheap one.
void startFromDisk(xcb_connection_t *x, const std::vector<std::string> &programArgs,
                   const QTemporaryDir &dir, const QString &user, const QString &password,
                   const QString &snapshot, int runs)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 nobody = closed.serverPort();
    closed.close();
    const QString ini = dir.filePath(QStringLiteral("korvalo-disk.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        std::exit(1);
    f.write(QStringLiteral("[catalogue]\nserver=127.0.0.1\nport=%1\ntls=off\nsnapshot=%2\n"
                           "[profiles]\ndidactic_user=%3\ndidactic_password=%4\n")
                .arg(nobody)
                .arg(QFileInfo(snapshot).absoluteFilePath(), user, password)
                .toUtf8());
    f.close();
    const std::vector<std::string> diskEnv{"KORVALO_CONFIG=" + ini.toStdString()};
    measure(x, programArgs, {}, diskEnv, true);
    measure(x, programArgs, {});
    std::vector<double> diskMs, boxMs, serverMs, diskMb, serverMb, ratios;
    for (int i = 0; i < runs; ++i) {
        Run d, s;
        if (i % 2 == 0) {
            d = measure(x, programArgs, {}, diskEnv, true);
            s = measure(x, programArgs, {});
        } else {
            s = measure(x, programArgs, {});
            d = measure(x, programArgs, {}, diskEnv, true);
        }
        diskMs.push_back(d.paintMs);
        boxMs.push_back(d.boxMs);
        serverMs.push_back(s.paintMs);
        diskMb.push_back(d.peakMb);
        serverMb.push_back(s.peakMb);
        ratios.push_back(d.paintMs / s.paintMs);
    }
    const double dm = spreadOf(diskMs).median, sm = spreadOf(serverMs).median;
    const double dmb = spreadOf(diskMb).median, smb = spreadOf(serverMb).median;
    std::printf("\nStart-up from the disk copy %s, no server, %d paired runs with the server's\n",
                qPrintable(QFileInfo(snapshot).fileName()), runs);
    std::printf("| | disk copy | server | ratio |\n|---|---|---|---|\n");
    std::printf("| the box painted, median (ms) | %.1f | | |\n", spreadOf(boxMs).median);
    std::printf("| the filled main window painted, median (ms) | %.1f | %.1f | %.2f |\n", dm, sm,
                dm / sm);
    std::printf("| time, median of the pairs' ratios | | | %.2f |\n", spreadOf(ratios).median);
    std::printf("| peak memory, median (MB) | %.1f | %.1f | %.2f |\n", dmb, smb, dmb / smb);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::string korvalo, bare, snapshot;
    int runs = 20;
    int proxyDelay = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--korvalo")
            korvalo = next();
        else if (a == "--bare")
            bare = next();
        else if (a == "--runs")
            runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--proxy-delay")
            proxyDelay = std::max(0, std::atoi(next().c_str()));
        else if (a == "--snapshot")
            snapshot = next();
    }
    const QString user = qEnvironmentVariable("KORVALO_BENCH_USER");
    const QString password = qEnvironmentVariable("KORVALO_BENCH_PASSWORD");
    int port = qEnvironmentVariableIntValue("KORVALO_BENCH_DB_PORT");
    if (korvalo.empty() || bare.empty() || port <= 0) {
        std::fprintf(stderr,
                     "usage: %s --korvalo PATH --bare PATH [--runs N] [--proxy-delay MS]"
                     " (with KORVALO_BENCH_DB_PORT set)\n",
                     argv[0]);
        return 2;
    }
    std::unique_ptr<TcpProxyThread> proxy;
    if (proxyDelay >= 0) {
        proxy = std::make_unique<TcpProxyThread>(QStringLiteral("127.0.0.1"), port);
        proxy->proxy()->delayMs = proxyDelay;
        port = proxy->port();
    }

    // Korvalo's own settings: the start-up connection is the didactic profile's.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("korvalo.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral("[catalogue]\nserver=127.0.0.1\nport=%1\ntls=off\n"
                           "[profiles]\ndidactic_user=%2\ndidactic_password=%3\n")
                .arg(port)
                .arg(user, password)
                .toUtf8());
    f.close();
    qputenv("KORVALO_CONFIG", ini.toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Both processes start with the same, empty, user state.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const std::vector<std::string> programArgs{korvalo, "nosplash"};
    const std::vector<std::string> bareArgs{
        bare,       "127.0.0.1", std::to_string(port), user.toStdString(), password.toStdString(),
        "korvalo3a"};
    const QByteArray s1 = Statements::S1().toUtf8();
    // A warm-up pair fills the page cache and the server's buffers.
    measure(x, programArgs, {});
    measure(x, bareArgs, s1);
    std::vector<double> progMs, bareMs, progMb, bareMb, ratios;
    for (int i = 0; i < runs; ++i) {
        Run p, b;
        if (i % 2 == 0) {
            p = measure(x, programArgs, {});
            b = measure(x, bareArgs, s1);
        } else {
            b = measure(x, bareArgs, s1);
            p = measure(x, programArgs, {});
        }
        progMs.push_back(p.paintMs);
        bareMs.push_back(b.paintMs);
        progMb.push_back(p.peakMb);
        bareMb.push_back(b.peakMb);
        ratios.push_back(p.paintMs / b.paintMs);
    }
    const double pm = spreadOf(progMs).median, bm = spreadOf(bareMs).median;
    const double pmb = spreadOf(progMb).median, bmb = spreadOf(bareMb).median;
    std::printf("Start-up to the first painted window, %d paired runs%s\n", runs,
                proxyDelay >= 0
                    ? qPrintable(QStringLiteral(", through a %1 ms each-way proxy").arg(proxyDelay))
                    : ", loopback");
    std::printf("| | Korvalo | bare | ratio |\n|---|---|---|---|\n");
    std::printf("| time, median (ms) | %.1f | %.1f | %.2f |\n", pm, bm, pm / bm);
    std::printf("| time, median of the pairs' ratios | | | %.2f |\n", spreadOf(ratios).median);
    std::printf("| peak memory, median (MB) | %.1f | %.1f | %.2f |\n", pmb, bmb, pmb / bmb);
    if (!snapshot.empty())
        startFromDisk(x, programArgs, dir, user, password, QString::fromStdString(snapshot), runs);
    xcb_disconnect(x);
    return 0;
}
