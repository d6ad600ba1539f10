/*
 * Turns an English failure reason into the Polish text of an error message. A reason is trimmed,
 * then tried against a table of patterns; a hit gives the Polish sentence, a miss keeps the
 * original in brackets. The result is joined to what failed or, where that is empty, may take a
 * lead chosen by the kind of error. The table is built on first use and does not change
 * afterwards.
 */
#include "base/powody.h"

#include <QList>
#include <QRegularExpression>

namespace Powody
{

namespace
{
// One row of the table: a text in which wzor is found anywhere is replaced as a whole by tekst.
struct Powod {
    QRegularExpression wzor;
    QString tekst;
};

// Order matters when a reason fits several rows: "Can't connect: connection timed out" fits both
// the time-out and the refused-connection row, and gets the time-out text because that row stands
// earlier. Put a new pattern before any broader one.
const QList<Powod> &znane()
{
    const auto w = [](const char *wzor) {
        return QRegularExpression(QString::fromLatin1(wzor),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    // The first match wins: the narrower patterns come first.
    static const QList<Powod> lista{
        {w("lost connection|server has gone away|server closed the connection|connection reset|"
           "broken pipe|remote host closed|forcibly closed"),
         QStringLiteral("Połączenie z serwerem katalogu zostało przerwane")},
        {w("timed? ?out|timeout"), QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie")},
        {w("unknown (mysql |mariadb )?server host|host not found|no such host"),
         QStringLiteral("Nie znaleziono serwera katalogu pod podanym adresem")},
        {w("can't connect|cannot connect|connection refused|actively refused|\\(10061\\)|"
           "\\(111\\)"),
         QStringLiteral("Serwer katalogu nie przyjął połączenia")},
        {w("unknown database"), QStringLiteral("Na serwerze nie ma takiej bazy danych katalogu")},
        {w("access denied for user"),
         QStringLiteral("Serwer katalogu odmówił dostępu: nieprawidłowy użytkownik lub hasło albo "
                        "brak uprawnień")},
        {w("command denied|access denied to database"),
         QStringLiteral("Serwer katalogu odmówił dostępu: brak uprawnień do odczytu")},
        {w("no space left|disk full|not enough space|disk quota"),
         QStringLiteral("Brak miejsca na dysku")},
        {w("permission denied|access is denied|operation not permitted|read-only file system"),
         QStringLiteral("Brak uprawnień do tego miejsca")},
        {w("no such file or directory|cannot find the path|cannot find the file|not a directory"),
         QStringLiteral("Nie ma takiego folderu")},
    };
    return lista;
}

// The lead used when the caller does not say what failed; kinds without a case of their own get
// the plain "Błąd".
QString wstep(KorvaloError::Kind rodzaj)
{
    switch (rodzaj) {
    case KorvaloError::Kind::Database:
    case KorvaloError::Kind::Tls:
        return QStringLiteral("Błąd serwera katalogu");
    case KorvaloError::Kind::Io:
        return QStringLiteral("Błąd zapisu pliku");
    case KorvaloError::Kind::Clipboard:
        return QStringLiteral("Błąd schowka");
    case KorvaloError::Kind::Picture:
        return QStringLiteral("Błąd obrazka");
    default:
        return QStringLiteral("Błąd");
    }
}
} // namespace

QString poPolsku(const QString &powod)
{
    for (const Powod &p : znane()) {
        if (p.wzor.match(powod).hasMatch())
            return p.tekst;
    }
    return {};
}

QString tekstBledu(KorvaloError::Kind rodzaj, const QString &coNieUdalo, const QString &powod)
{
    const QString przyczyna = powod.trimmed();
    // A reason of spaces alone counts as empty, so no empty brackets or trailing line appear.
    if (przyczyna.isEmpty())
        return coNieUdalo.isEmpty() ? wstep(rodzaj) : coNieUdalo;
    const QString polski = poPolsku(przyczyna);
    // A known reason is a full sentence and stands without a lead: "disk full" with an empty
    // coNieUdalo gives just "Brak miejsca na dysku".
    if (!polski.isEmpty())
        return coNieUdalo.isEmpty() ? polski : coNieUdalo + u'\n' + polski;
    const QString oryginal = u'(' + przyczyna + u')';
    // An unknown reason needs the lead: "abc" of kind Io gives "Błąd zapisu pliku (abc)".
    return coNieUdalo.isEmpty() ? wstep(rodzaj) + u' ' + oryginal : coNieUdalo + u'\n' + oryginal;
}

QString tekstBledu(const KorvaloError &e)
{
    // An error with no separate reason already carries its whole text.
    if (!e.maPowod())
        return e.text();
    return tekstBledu(e.kind(), e.coNieUdalo(), e.powod());
}

} // namespace Powody
