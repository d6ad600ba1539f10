/*
 * Parses the part before the path strictly and hands the rest to Qt as plain path text.
 */
#include "base/adresurl.h"

QUrl adresZapytania(const QString &adres)
{
    const QUrl base(adres, QUrl::TolerantMode);
    const qsizetype schemeEnd = adres.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0)
        return base;
    const qsizetype pathStart = adres.indexOf(u'/', schemeEnd + 3);
    if (pathStart < 0)
        return base;
    QUrl url(adres.left(pathStart), QUrl::StrictMode);
    // DecodedMode takes a percent sign literally: "/a%20b" goes out as "/a%2520b".
    url.setPath(adres.mid(pathStart), QUrl::DecodedMode);
    return url;
}
