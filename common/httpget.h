#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;

// A blocking HTTP GET on the user-interface thread: waits in a local event
// loop that excludes user input. Redirects are not followed (a 3xx is a
// failure), the whole transfer has a deadline and the body a size limit.
struct HttpGet {
    QUrl url;
    QByteArray accept = "text/html, */*";
    int timeoutMs = 10000;
    qint64 maxBytes = 20 * 1024 * 1024;
    // When set, the body is written there instead of being kept in memory.
    QIODevice *sink = nullptr;
};

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
};

HttpResult httpGet(QNetworkAccessManager *manager, const HttpGet &request);
