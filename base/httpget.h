#pragma once

#include "base/wait.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;

// The program's HTTP client: Qt's network access and the waiting interface
// its requests are waited for in (none: nothing shown, nothing abandons).
class HttpClient : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit HttpClient(Wait::Indicator *indicator = nullptr, QObject *parent = nullptr)
        : QNetworkAccessManager(parent), m_indicator(indicator)
    {
    }
    void setIndicator(Wait::Indicator *indicator) { m_indicator = indicator; }
    Wait::Indicator *indicator() const { return m_indicator; }

private:
    Wait::Indicator *m_indicator;
};

// An HTTP GET on the user-interface thread that never freezes the window: it
// waits in Wait::Loop with the client's indicator (user input held off; an
// abandoned wait is a failure).
// Redirects are followed only up to maxRedirects (0: a 3xx is a failure) and
// never from https to http; the whole transfer has a deadline and the body a
// size limit. An https certificate is checked against the system's store plus
// the CA file, when one is given. Only a finished reply can succeed.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The first header of that name (letter case does not count), empty when none.
QByteArray httpHeader(const HttpHeaders &headers, const QByteArray &name);

struct HttpGet {
    QUrl url;
    // Only the head (HEAD): the status and headers, no body.
    bool headOnly = false;
    QByteArray accept = "text/html, */*";
    // The longest silence; also the whole transfer's deadline unless totalTimeoutMs says otherwise.
    int timeoutMs = 10000;
    // The whole transfer's deadline: 0 takes timeoutMs, below 0 none (a download
    // the user watches and can stop).
    int totalTimeoutMs = 0;
    qint64 maxBytes = 20 * 1024 * 1024;
    int maxRedirects = 0;
    QString tlsCaFile;
    Wait::Server server = Wait::Server::Pictures;
    // When set, the body is written there instead of being kept in memory.
    QIODevice *sink = nullptr;
    // Further request headers (validators of a kept copy, a range).
    HttpHeaders headers;
    // Called once a success's head has come, before any of its body is taken:
    // its status and headers. False ends the transfer as a failure.
    std::function<bool(int status, const HttpHeaders &headers)> started;
    // Called as a success's body comes: bytes taken so far and the announced
    // length of this answer's body (-1 when not announced).
    std::function<void(qint64 received, qint64 total)> progress;
};

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
    // The user abandoned the wait (Esc, "Przerwij"), or the program is quitting.
    bool abandoned = false;
    // The body was, or was announced as, larger than maxBytes.
    bool tooLarge = false;
    // The address that answered, after any redirects.
    QUrl finalUrl;
    // The answer's headers (also of a failed status, e.g. a 304's validators).
    HttpHeaders headers;
};

HttpResult httpGet(HttpClient *client, const HttpGet &request);
