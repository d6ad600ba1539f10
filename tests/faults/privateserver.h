#pragma once

// A catalogue server of one test's own, for faults that stop, freeze or
// restart the server: the shared server of the suite is never touched. It is
// started by the same script as the shared one, with the schema, the profile
// accounts and a fixture of the test's choice in korvalo3a; driven by this
// system's tools, or under Wine through the control service of the Linux
// side (harness/servercontrol.h).

#include "harness/servercontrol.h"
#include "testconfig.h"

#include <memory>

class PrivateCatalogue
{
public:
    PrivateCatalogue() : m_control(serverControl()) {}
    PrivateCatalogue(const PrivateCatalogue &) = delete;
    PrivateCatalogue &operator=(const PrivateCatalogue &) = delete;

    // Returns the error text, empty on success. serverArgs: further server
    // options, blank-separated (TLS files, binary log, server id).
    QString start(const QString &fixture, const QString &serverArgs = QString())
    {
        if (!m_control)
            return QStringLiteral("no way to run a server here: KORVALO_TEST_CONTROL names "
                                  "no control service");
        return m_control->start(fixture, serverArgs);
    }
    int port() const { return m_control ? m_control->port() : 0; }
    // A clean shutdown, as when the administrator stops the service.
    void stop()
    {
        if (m_control)
            m_control->stop();
    }
    // The same server again: same command line, data and port.
    QString restart() { return m_control ? m_control->restart() : QStringLiteral("no server"); }
    // The process stops being scheduled: connections stay open, nothing answers.
    bool pause() { return m_control && m_control->pause(); }
    void resume()
    {
        if (m_control)
            m_control->resume();
    }
    // SQL as the server's administrator. Returns the error text.
    QString sql(const QString &database, const QString &statements, QString *output = nullptr)
    {
        return m_control ? m_control->sql(database, statements, output)
                         : QStringLiteral("no server");
    }

private:
    std::unique_ptr<ServerControl> m_control;
};
