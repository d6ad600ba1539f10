#include "base/httpget.h"

#include <QFile>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace
{
// The most Qt may hold for a reply before we have read it: without a bound its
// network thread keeps reading while this thread is busy, far past any limit.
constexpr qint64 kBufor = 256 * 1024;

// Applied to the first address and again to each redirect target, so neither can lead to another
// scheme such as "file".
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
    // Manual, so that a 3xx comes back to httpGet(), which counts the hops and checks each target
    // itself.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    // Qt restarts this timer whenever bytes move, so it catches only silence; a slow but steady
    // transfer is ended by the deadline in httpGet().
    req.setTransferTimeout(request.timeoutMs);
    // Set after Accept, so an entry of that name in the list replaces the value above.
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        !request.tlsCaFile.isEmpty()) {
        // A copy of the default configuration: the extra CA counts for this request alone.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        QFile ca(request.tlsCaFile);
        if (ca.open(QIODevice::ReadOnly))
            conf.addCaCertificates(QSslCertificate::fromData(ca.readAll(), QSsl::Pem));
        req.setSslConfiguration(conf);
    }
    return req;
}
HttpHeaders naglowki(const QNetworkReply *reply)
{
    HttpHeaders h;
    for (const auto &p : reply->rawHeaderPairs())
        h << qMakePair(p.first, p.second);
    return h;
}
} // namespace

QByteArray httpHeader(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

HttpResult httpGet(HttpClient *client, const HttpGet &request)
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
    bool refused = false;
    qint64 received = 0;
    QTimer deadline;
    deadline.setSingleShot(true);
    if (request.totalTimeoutMs >= 0)
        deadline.start(request.totalTimeoutMs > 0 ? request.totalTimeoutMs : request.timeoutMs);

    for (;;) {
        received = 0;
        QNetworkReply *reply = request.headOnly ? client->head(zadanie(url, request))
                                                : client->get(zadanie(url, request));
        reply->setReadBufferSize(qMin(kBufor, request.maxBytes + 1));
        Wait::Loop wait(request.server, client->indicator());
        const auto status = [reply] {
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
            timedOut = true;
            reply->abort();
        });
        bool begun = false;
        // The caller sees a success's head before any of its body.
        auto begin = [&](int st) {
            if (begun || st < 200 || st >= 300)
                return;
            begun = true;
            if (request.started && !request.started(st, naglowki(reply))) {
                refused = true;
                reply->abort();
            }
        };
        const auto przekroczony = [&] {
            tooLarge = true;
            reply->abort();
        };
        // A body announced larger than the limit is refused before it comes.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&, reply] {
            const QVariant dlugosc = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!request.headOnly && dlugosc.isValid() && dlugosc.toLongLong() > request.maxBytes &&
                !tooLarge)
                przekroczony();
        });
        // Read as it comes, so that no more than the limit is ever held. Only a
        // success's body is kept: a redirect's or an error page's never reaches the sink.
        auto take = [&] {
            if (timedOut || tooLarge || writeFailed || refused || !reply->isOpen())
                return;
            const int st = status();
            begin(st);
            if (refused)
                return;
            const QByteArray chunk = reply->readAll();
            if (chunk.isEmpty())
                return;
            received += chunk.size();
            if (received > request.maxBytes) {
                przekroczony();
                return;
            }
            if (st < 200 || st >= 300)
                return;
            if (request.sink) {
                if (request.sink->write(chunk) != chunk.size()) {
                    writeFailed = true;
                    reply->abort();
                }
            } else {
                result.body.append(chunk);
            }
            if (request.progress && !writeFailed) {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                request.progress(received, length.isValid() ? length.toLongLong() : -1);
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
        // The reply only ends the wait; a statement the caller runs afterwards
        // waits its own turn on the catalogue connection.
        QObject::connect(reply, &QNetworkReply::finished, &wait, &Wait::Loop::finish);
        const bool finished = reply->isFinished() || wait.exec();
        if (!finished)
            reply->abort(); // abandoned, or the program is quitting
        take();
        result.status = status();
        // A success with an empty body is still shown to the caller.
        if (finished && reply->isFinished() && !timedOut && !tooLarge && !writeFailed &&
            reply->error() == QNetworkReply::NoError)
            begin(result.status);
        result.headers = naglowki(reply);
        result.finalUrl = url;
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const bool completed = finished && reply->isFinished();
        const QNetworkReply::NetworkError netError = reply->error();
        const QString netErrorText = reply->errorString();
        // A connection closed before the announced length can still end without
        // an error: the body is then cut short, never a success.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool cutShort = !request.headOnly && result.status >= 200 && result.status < 300 &&
                              announced.isValid() && received < announced.toLongLong();
        reply->disconnect();
        QObject::disconnect(&deadline, nullptr, reply, nullptr);
        // Not deleteLater(): a caller that fetches one address after another
        // from a slot runs every fetch in a wait of its own, where deferred
        // deletes never run, and each reply with its buffers would stay.
        delete reply;

        if (!completed) {
            result.error = QStringLiteral("Abandoned");
            result.abandoned = true;
        } else if (timedOut)
            result.error = QStringLiteral("Timed out");
        else if (tooLarge) {
            result.error = QStringLiteral("Response too large");
            result.tooLarge = true;
        } else if (writeFailed)
            result.error = QStringLiteral("Cannot write the downloaded file");
        else if (refused)
            result.error = QStringLiteral("Refused by the caller");
        else if (netError != QNetworkReply::NoError)
            result.error = netErrorText;
        else if (cutShort)
            result.error = QStringLiteral("Connection closed before the whole body came");
        else if (result.status >= 300 && result.status < 400 && location.isValid() &&
                 redirectsLeft > 0) {
            const QUrl next = url.resolved(location);
            const bool downgrade =
                url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
            if (!adresPoprawny(next) || downgrade) {
                result.error = QStringLiteral("Redirect refused: %1").arg(next.toString());
            } else {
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
    if (!result.ok)
        result.body.clear();
    return result;
}
