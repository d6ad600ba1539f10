#pragma once

// How a test drives a catalogue server of its own: start it with a fixture,
// stop it cleanly, restart it on the same port, freeze and thaw it, and run
// SQL on it as its administrator. Two forms: the local one, with this
// system's own tools (bash, signals, /proc), and the remote one, which asks a
// control service on loopback to do the same on the test's behalf (the tests
// built for Windows, under Wine, ask the Linux side: scripts/test-windows
// starts the service, tests/control). A server lives as long as its control.

#include <QString>
#include <memory>

class ServerControl
{
public:
    virtual ~ServerControl() = default;
    // Returns the error text, empty on success. serverArgs: further server
    // options, blank-separated (TLS files, binary log, server id).
    virtual QString start(const QString &fixture, const QString &serverArgs) = 0;
    virtual int port() const = 0;
    // A clean shutdown, as when the administrator stops the service.
    virtual void stop() = 0;
    // The same server again: same command line, data and port.
    virtual QString restart() = 0;
    // The process stops being scheduled: connections stay open, nothing
    // answers. Returns once it is stopped, so no query slips through.
    virtual bool pause() = 0;
    virtual void resume() = 0;
    // SQL as the server's administrator. Returns the error text.
    virtual QString sql(const QString &database, const QString &statements, QString *output) = 0;
};

// The local form, the scripts found under `sourceRoot`; null where this
// system has no such tools (Windows).
std::unique_ptr<ServerControl> localServerControl(const QString &sourceRoot);
// The remote form, for the control service at "host:port".
std::unique_ptr<ServerControl> remoteServerControl(const QString &address);
// The one a test uses: the service KORVALO_TEST_CONTROL names, else the local
// form; null when neither is there.
std::unique_ptr<ServerControl> serverControl();
