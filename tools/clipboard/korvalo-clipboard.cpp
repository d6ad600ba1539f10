// korvalo-clipboard: puts the text read from standard input on the CLIPBOARD
// selection of the X display and keeps serving it after the program that
// started it has exited, until another program takes the clipboard or the
// lifetime ends.
//
//   korvalo-clipboard [--lifetime SECONDS] < text
//
// Exits 0 once the text is being served by a detached process; otherwise
// exits non-zero with the reason as the last line on standard error.
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Long enough for any caller to read the record, short enough that a
// forgotten helper does not live for ever.
constexpr long kDefaultLifetime = 12 * 3600;
constexpr long kMaxLifetime = 7 * 24 * 3600;
constexpr int kReadyTimeoutMs = 10000;
constexpr qsizetype kMaxInput = 1 << 20;
// Exit codes of the serving process.
constexpr int kReported = 1;
constexpr int kNoDisplay = 3;

int fail(const char *text)
{
    std::fprintf(stderr, "korvalo-clipboard: %s\n", text);
    return kReported;
}

bool readAll(int fd, QByteArray &out)
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(buf, n);
        if (out.size() > kMaxInput)
            return false;
    }
}

// Qt's xcb platform aborts when it cannot reach the display; turn that into
// an exit code the starting process can explain, without a core file.
extern "C" void onAbort(int)
{
    _exit(kNoDisplay);
}

void detachStandardStreams()
{
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0)
        return;
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO)
        ::close(null);
}

int serve(int readyFd, const QByteArray &utf8, long lifetime)
{
    ::setsid();
    if (::chdir("/") != 0) {
        // Not fatal: only keeps the starting folder from being held busy.
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::signal(SIGABRT, onAbort);
    int argc = 1;
    char name[] = "korvalo-clipboard";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::signal(SIGABRT, SIG_DFL);
    app.setQuitOnLastWindowClosed(false);

    QClipboard *cb = QGuiApplication::clipboard();
    cb->setText(QString::fromUtf8(utf8), QClipboard::Clipboard);
    if (!cb->ownsClipboard())
        return fail("the X display refused the clipboard");
    QObject::connect(cb, &QClipboard::changed, &app, [cb](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !cb->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(std::chrono::seconds(lifetime), &app, &QCoreApplication::quit);

    // The starting process must not wait for our copies of its pipes.
    detachStandardStreams();
    const char ready = 'R';
    while (::write(readyFd, &ready, 1) < 0 && errno == EINTR) {
    }
    ::close(readyFd);
    return app.exec();
}
} // namespace

int main(int argc, char **argv)
{
    long lifetime = kDefaultLifetime;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lifetime") == 0 && i + 1 < argc) {
            char *end = nullptr;
            lifetime = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || lifetime < 1 || lifetime > kMaxLifetime)
                return fail("--lifetime takes a number of seconds");
        } else {
            return fail("usage: korvalo-clipboard [--lifetime SECONDS] < text");
        }
    }

    QByteArray text;
    if (!readAll(STDIN_FILENO, text))
        return fail("cannot read the text from standard input");
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return fail("no X display (DISPLAY is not set)");

    int fds[2];
    if (::pipe(fds) != 0)
        return fail(std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0)
        return fail(std::strerror(errno));
    if (pid == 0) {
        ::close(fds[0]);
        const int rc = serve(fds[1], text, lifetime);
        _exit(rc);
    }
    ::close(fds[1]);

    pollfd p{fds[0], POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, kReadyTimeoutMs)) < 0 && errno == EINTR) {
    }
    char ready = 0;
    if (n > 0) {
        ssize_t got;
        while ((got = ::read(fds[0], &ready, 1)) < 0 && errno == EINTR) {
        }
        if (got == 1 && ready == 'R')
            return 0;
    }
    ::close(fds[0]);
    if (n == 0)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == 0)
        return fail("the X display did not answer in time");
    if (WIFEXITED(status) && WEXITSTATUS(status) == kReported)
        return kReported;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoDisplay) {
        std::fprintf(stderr, "korvalo-clipboard: cannot connect to the X display \"%s\"\n",
                     display);
        return kReported;
    }
    return fail("the clipboard could not be served");
}
