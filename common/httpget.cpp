#include "common/httpget.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

HttpResult httpGet(QNetworkAccessManager *manager, const HttpGet &request)
{
    HttpResult result;
    if (!request.url.isValid() || request.url.scheme().isEmpty() || request.url.host().isEmpty()) {
        result.error = QStringLiteral("Invalid address");
        return result;
    }
    QNetworkRequest req(request.url);
    req.setRawHeader("Accept", request.accept);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(request.timeoutMs);

    QNetworkReply *reply = manager->get(req);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    bool writeFailed = false;
    qint64 received = 0;

    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    auto take = [&] {
        if (timedOut || tooLarge || writeFailed)
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        if (received > request.maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (request.sink) {
            if (request.sink->write(chunk) != chunk.size()) {
                writeFailed = true;
                reply->abort();
            }
        } else {
            result.body.append(chunk);
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(request.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    take();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        result.error = QStringLiteral("Timed out");
    else if (tooLarge)
        result.error = QStringLiteral("Response too large");
    else if (writeFailed)
        result.error = QStringLiteral("Cannot write the downloaded file");
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (result.status < 200 || result.status >= 300)
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    else
        result.ok = true;
    if (!result.ok)
        result.body.clear();
    reply->deleteLater();
    return result;
}
