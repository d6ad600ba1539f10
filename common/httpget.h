#pragma once

#include "common/wait.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;

// An HTTP GET on the user-interface thread that never freezes the window: it
// waits in Wait::Loop (user input held off, Esc abandons it as a failure).
// Redirects are followed only up to maxRedirects (0: a 3xx is a failure) and
// never from https to http; the whole transfer has a deadline and the body a
// size limit. An https certificate is checked against the system's store plus
// the CA file, when one is given. Only a finished reply can succeed.
struct HttpGet {
    QUrl url;
    QByteArray accept = "text/html, */*";
    int timeoutMs = 10000;
    qint64 maxBytes = 20 * 1024 * 1024;
    int maxRedirects = 0;
    QString tlsCaFile;
    Wait::Server server = Wait::Server::Pictures;
    // When set, the body is written there instead of being kept in memory.
    QIODevice *sink = nullptr;
};

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
    // The address that answered, after any redirects.
    QUrl finalUrl;
};

HttpResult httpGet(QNetworkAccessManager *manager, const HttpGet &request);
