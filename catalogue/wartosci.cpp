/*
 * Turns database values into display text: tekstWartosci picks a form by the variant's type and
 * hands numbers and dates to the helpers, and tekstZakresu joins two such texts into a range.
 */
#include "catalogue/wartosci.h"

#include <QDateTime>

QString tekstLiczby(double v, const QLocale &locale)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0,3" in a comma locale.
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', locale.decimalPoint());
    return s;
}

QString tytulParametru(const QString &nazwa, const QString &jednostka)
{
    return jednostka.isEmpty() ? nazwa : nazwa + QStringLiteral(" [") + jednostka + u']';
}

QString tekstDaty(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString tekstZakresu(const QVariant &od, const QVariant &doo, const QLocale &locale)
{
    const QString a = tekstWartosci(od, locale);
    const QString b = tekstWartosci(doo, locale);
    // Bounds are compared as shown text, so two that differ only past the fifteenth digit collapse
    // into one.
    if (a.isEmpty() || a == b || b.isEmpty())
        return a.isEmpty() ? b : a;
    return a + QChar(0x2013) + b;
}

QString tekstWartosci(const QVariant &v, const QLocale &locale)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return tekstLiczby(v.toDouble(), locale);
    case QMetaType::QDate:
        return tekstDaty(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight counts as no time and leaves the date alone.
        if (dt.time() == QTime(0, 0))
            return tekstDaty(dt.date());
        return tekstDaty(dt.date()) + u' ' + locale.toString(dt.time(), QLocale::ShortFormat);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}
