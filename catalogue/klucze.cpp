/*
 * Judges a key by its characters alone: an optional minus, then ASCII digits, at most 20
 * characters in all.
 */
#include "catalogue/klucze.h"

#include "base/errors.h"

namespace Klucz
{

bool dziesietny(const QString &key)
{
    qsizetype i = 0;
    if (key.startsWith(u'-'))
        i = 1;
    // A lone minus fails here, as i and size() are both 1.
    if (i >= key.size() || key.size() > 20)
        return false;
    for (; i < key.size(); ++i) {
        if (key[i] < u'0' || key[i] > u'9')
            return false;
    }
    return true;
}

QString sprawdzony(const QString &key)
{
    if (!dziesietny(key))
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(key));
    return key;
}

} // namespace Klucz
