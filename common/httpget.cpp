/*
 * Performs a GET as a loop over redirect hops: each pass sends a request, waits while readyRead
 * feeds the body to memory or the sink, then copies the reply's outcome and either follows a
 * redirect or stops. The flags, the byte count and the deadline live outside the loop, so they
 * cover the whole chain of hops.
 */
#include "common/httpget.h"

#include <QFile>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace
{
// Redirect targets pass the same test as the first address, so a hop to another scheme or to an
// empty host is refused.
bool adresPoprawny(const QUrl &u)
{
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest zadanie(const QUrl &url, const HttpGet &request)
{
    QNetworkRequest req(url);
    req.setRawHeader("Accept", request.accept);
    // Qt must not follow redirects itself, or the hop count and the downgrade check in httpGet
    // would be bypassed.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    // This limit catches a stall, since it starts again whenever bytes move; the deadline timer in
    // httpGet bounds the total time.
    req.setTransferTimeout(request.timeoutMs);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        !request.tlsCaFile.isEmpty()) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        QFile ca(request.tlsCaFile);
        if (ca.open(QIODevice::ReadOnly))
            conf.addCaCertificates(QSslCertificate::fromData(ca.readAll(), QSsl::Pem));
        req.setSslConfiguration(conf);
    }
    return req;
}
} // namespace

HttpResult httpGet(QNetworkAccessManager *manager, const HttpGet &request)
{
    HttpResult result;
    QUrl url = request.url;
    if (!adresPoprawny(url)) {
        result.error = QStringLiteral("Invalid address");
        return result;
    }
    int redirectsLeft = request.maxRedirects;
    bool timedOut = false;
    bool tooLarge = false;
    bool writeFailed = false;
    qint64 received = 0;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(request.timeoutMs);

    for (;;) {
        QNetworkReply *reply = manager->get(zadanie(url, request));
        Wait::Loop wait(request.server);
        const auto status = [reply] {
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        // abort() finishes the reply, which ends the wait; the flag is set first so that the
        // result says "Timed out" and not the network error abort() leaves.
        QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
            timedOut = true;
            reply->abort();
        });
        // Only a success's body is kept: a redirect's or an error page's never reaches the sink.
        auto take = [&] {
            if (timedOut || tooLarge || writeFailed || !reply->isOpen())
                return;
            const QByteArray chunk = reply->readAll();
            const int st = status();
            if (chunk.isEmpty() || st < 200 || st >= 300)
                return;
            // Counted before the chunk is stored: with a limit of 100 and 60 received, a further
            // 50 makes 110 and none of those 50 is kept.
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
        // The reply only ends the wait; a statement the caller runs afterwards
        // waits its own turn on the catalogue connection.
        QObject::connect(reply, &QNetworkReply::finished, &wait, &Wait::Loop::finish);
        // A reply that has already finished emits no further signal, so it must not be waited for.
        const bool finished = reply->isFinished() || wait.exec();
        if (!finished)
            reply->abort(); // abandoned, or the program is quitting
        // Collects what is still buffered after the last readyRead.
        take();
        result.status = status();
        result.finalUrl = url;
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const bool completed = finished && reply->isFinished();
        const QNetworkReply::NetworkError netError = reply->error();
        const QString netErrorText = reply->errorString();
        // The handlers refer to locals of this pass, while the reply lives on until the event loop
        // deletes it, so they are cut off first.
        reply->disconnect();
        QObject::disconnect(&deadline, nullptr, reply, nullptr);
        reply->deleteLater();

        // abort() also leaves a network error, so the specific causes are tested before netError.
        if (!completed)
            result.error = QStringLiteral("Abandoned");
        else if (timedOut)
            result.error = QStringLiteral("Timed out");
        else if (tooLarge)
            result.error = QStringLiteral("Response too large");
        else if (writeFailed)
            result.error = QStringLiteral("Cannot write the downloaded file");
        else if (netError != QNetworkReply::NoError)
            result.error = netErrorText;
        else if (result.status >= 300 && result.status < 400 && location.isValid() &&
                 redirectsLeft > 0) {
            // A relative target is resolved against the current hop: "c" from "/a/b" becomes
            // "/a/c" on the same host.
            const QUrl next = url.resolved(location);
            const bool downgrade =
                url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
            if (!adresPoprawny(next) || downgrade) {
                result.error = QStringLiteral("Redirect refused: %1").arg(next.toString());
            } else {
                // With maxRedirects 1 the first redirect brings this to 0, and a second one ends
                // as an "HTTP status" error.
                --redirectsLeft;
                url = next;
                continue;
            }
        } else if (result.status < 200 || result.status >= 300)
            result.error = QStringLiteral("HTTP status %1").arg(result.status);
        else
            result.ok = true;
        break;
    }
    deadline.stop();
    // A failure yields no partial body in memory; bytes already written to a sink stay there.
    if (!result.ok)
        result.body.clear();
    return result;
}
