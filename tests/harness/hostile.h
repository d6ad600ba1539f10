#pragma once

// Servers that misbehave on purpose, each in a thread of its own so that it
// goes on sending while the program's thread is busy or waiting.

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>

// Answers every request with 200 and a chunked body that never ends, sent as
// fast as the connection takes it.
class EndlessHttpServer : public QThread
{
    Q_OBJECT
public:
    explicit EndlessHttpServer(QObject *parent = nullptr);
    ~EndlessHttpServer() override;
    // "http://127.0.0.1:<port>"
    QString base() const;
    qint64 bytesSent() const { return m_sent.load(); }

protected:
    void run() override;

private:
    std::atomic<int> m_port{0};
    std::atomic<qint64> m_sent{0};
};

// The most this process has held in memory (VmHWM), in bytes, since the last
// reset; -1 where the system does not tell (no /proc).
namespace PeakMemory
{
bool reset();
qint64 peakBytes();
} // namespace PeakMemory
