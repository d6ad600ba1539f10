/*
 * Starts a private database server through bash and then controls it by process id, signals and
 * /proc. start() takes the port and the process id from the script's output and saves the server's
 * command line; restart() launches that command line again, so it needs a start() and then a
 * stop() before it. The scripts run through bash(), each in a new shell, and find the server again
 * by the folder in DIR, which holds its socket. A process id of 0 means there is no server to act
 * on.
 */
#include "harness/servercontrol.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/types.h>

namespace
{
// A private MariaDB server started by the same script as the suite's shared
// one (scripts/lib/catalogue-server.sh), with the schema, the profile
// accounts and a fixture in korvalo3a; frozen with SIGSTOP.
class LocalControl : public ServerControl
{
public:
    explicit LocalControl(const QString &root) : m_root(root) {}
    ~LocalControl() override
    {
        // A frozen process cannot act on a shutdown request, so it is thawed first. Both steps
        // come before m_dir is destroyed, which removes the server's folder.
        resume();
        stop();
    }

    QString start(const QString &fixture, const QString &serverArgs) override
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        // With "set -e" the first command that fails ends the script. The last line prints the
        // port and process id that are parsed below.
        const QString script =
            QStringLiteral("set -e\n"
                           ". \"$ROOT/scripts/lib/catalogue-server.sh\"\n"
                           ". \"$ROOT/scripts/lib/test-env.sh\"\n"
                           "catalogue_server_start \"$DIR\" </dev/null\n"
                           "catalogue_create_databases \"$ROOT/demo/schema.sql\" "
                           "\"$KORVALO_TEST_STANDARD_USER\" \"$KORVALO_TEST_STANDARD_PASSWORD\" "
                           "\"$KORVALO_TEST_DIDACTIC_USER\" \"$KORVALO_TEST_DIDACTIC_PASSWORD\" "
                           "\"$KORVALO_TEST_VARDEN_USER\" \"$KORVALO_TEST_VARDEN_PASSWORD\"\n"
                           "catalogue_sql korvalo3a <\"$FIXTURE\"\n"
                           "echo \"$KORVALO_DB_PORT $KORVALO_DB_PID\"\n");
        QString out;
        // The values travel as environment variables, not as script text, so blanks or quotes in a
        // path need no escaping.
        const QString err =
            bash(script, {{"FIXTURE", fixture}, {"KORVALO_DB_EXTRA_ARGS", serverArgs}}, &out);
        if (!err.isEmpty())
            return err;
        const QStringList f = out.trimmed().split(u' ');
        // "3307 4242" gives port 3307 and process 4242; anything else the scripts print makes the
        // result unusable.
        if (f.size() != 2)
            return QStringLiteral("unexpected output: ") + out;
        m_port = f[0].toInt();
        m_pid = f[1].toLongLong();
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(m_pid));
        if (cmd.open(QIODevice::ReadOnly))
            m_cmdline = cmd.readAll().split('\0');
        // The kernel ends each argument with a NUL, so splitting leaves an empty item at the end:
        // "prog", "--port=3307" and "" for two arguments.
        while (!m_cmdline.isEmpty() && m_cmdline.last().isEmpty())
            m_cmdline.removeLast();
        return m_cmdline.isEmpty() ? QStringLiteral("server command line unknown") : QString();
    }

    int port() const override { return m_port; }

    void stop() override
    {
        // Makes a second call harmless, such as the destructor's after a test has stopped the
        // server itself.
        if (m_pid <= 0)
            return;
        // The shell that started the server is gone, so its variables are set again for the stop
        // function.
        bash(QStringLiteral(". \"$ROOT/scripts/lib/catalogue-server.sh\"\n"
                            "KORVALO_DB_PID=%1 KORVALO_DB_SOCKET=\"$DIR/mysql.sock\"\n"
                            "catalogue_server_stop\n")
                 .arg(m_pid));
        m_pid = 0;
    }

    QString restart() override
    {
        if (m_pid > 0 || m_cmdline.isEmpty())
            return QStringLiteral("server still running or never started");
        QStringList args;
        // Item 0 is the program itself and is passed separately.
        for (qsizetype i = 1; i < m_cmdline.size(); ++i)
            args << QString::fromLocal8Bit(m_cmdline[i]);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmpDir());
        p.setProcessEnvironment(env);
        p.setProgram(QString::fromLocal8Bit(m_cmdline[0]));
        p.setArguments(args);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        // A detached process outlives the QProcess object, which is destroyed when this method
        // returns.
        if (!p.startDetached(&pid))
            return QStringLiteral("cannot start the server again");
        m_pid = pid;
        // The launch returns before the server takes connections, so it is pinged up to 100 times
        // with 0.2 s between, about 20 s.
        return bash(QStringLiteral("for i in $(seq 1 100); do\n"
                                   "  mariadb-admin --no-defaults --socket=\"$DIR/mysql.sock\" "
                                   "-u\"$(id -un)\" ping >/dev/null 2>&1 && exit 0\n"
                                   "  sleep 0.2\n"
                                   "done\n"
                                   "exit 1\n"));
    }

    bool pause() override
    {
        // The process id is checked before the call because kill() with 0 would signal this
        // process's whole group.
        if (m_pid <= 0 || m_paused || ::kill(pid_t(m_pid), SIGSTOP) != 0)
            return false;
        // Set before the wait below, so resume() sends SIGCONT even if the stop was not seen in
        // time.
        m_paused = true;
        // At most 400 looks 5 ms apart, about 2 s.
        for (int i = 0; i < 400; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
            if (stat.open(QIODevice::ReadOnly)) {
                const QByteArray s = stat.readAll();
                // The line reads like "4242 (name) T 1 ...". The name may itself hold blanks or
                // brackets, so the state is found two characters after the last closing bracket.
                const qsizetype close = s.lastIndexOf(')');
                if (close > 0 && s.mid(close + 2, 1) == "T")
                    return true;
            }
            QThread::msleep(5);
        }
        return false;
    }

    void resume() override
    {
        if (m_pid > 0 && m_paused)
            ::kill(pid_t(m_pid), SIGCONT);
        m_paused = false;
    }

    QString sql(const QString &database, const QString &statements, QString *output) override
    {
        // The quoted end marker keeps bash from expanding $ or backticks in the SQL. The
        // statements must not contain a line that is just KORVALO_SQL, which would end the input
        // early.
        return bash(QStringLiteral(". \"$ROOT/scripts/lib/catalogue-server.sh\"\n"
                                   "KORVALO_DB_SOCKET=\"$DIR/mysql.sock\"\n"
                                   "catalogue_sql -N -B \"$DB\" <<'KORVALO_SQL'\n") +
                        statements + QStringLiteral("\nKORVALO_SQL\n"),
                    {{"DB", database}}, output);
    }

private:
    QString tmpDir() const
    {
        const QString t = m_dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(t);
        return t;
    }

    QString bash(const QString &script, const QList<QPair<QString, QString>> &vars = {},
                 QString *output = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROOT"), m_root);
        env.insert(QStringLiteral("DIR"), m_dir.path());
        // Servers installed side by side must not share temporary files.
        env.insert(QStringLiteral("TMPDIR"), tmpDir());
        for (const auto &v : vars)
            env.insert(v.first, v.second);
        // The server started inside must not hold this process's sanitizer settings.
        env.remove(QStringLiteral("LD_PRELOAD"));
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        // Blocks the calling thread for up to two minutes. After kill() the second wait lets the
        // process end before its QProcess is destroyed.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("script timed out");
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Filled before the exit code is checked, so a caller also gets what a failed script
        // printed.
        if (output)
            *output = out;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString::fromUtf8(p.readAllStandardError()) + out;
        return QString();
    }

    QString m_root;
    // Removed with its contents when this object goes, so the server must be stopped by then.
    QTemporaryDir m_dir;
    int m_port = 0;
    qint64 m_pid = 0;
    bool m_paused = false;
    // Program and arguments as the kernel reported them; empty until start() has read them, which
    // restart() checks.
    QList<QByteArray> m_cmdline;
};
} // namespace

std::unique_ptr<ServerControl> localServerControl(const QString &sourceRoot)
{
    return std::make_unique<LocalControl>(sourceRoot);
}
