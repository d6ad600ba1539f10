/*
 * Turns a position in the profile list into connection settings, joining fixed database names with
 * the server, port and accounts that the deployment settings give. Custom settings pass through
 * unchanged, and an unknown position yields nothing. The port stays text in the settings until
 * portNaLiczbe checks and converts it.
 */
#include "catalogue/profiles.h"

#include "base/errors.h"
#include "base/xq2014.h"
#include "catalogue/settings.h"

namespace Profile
{
namespace
{
struct Wbudowany {
    const char *klucz; // prefix of the account's keys under profiles/
    const char *baza;
};

// Indexed by Indeks, so the rows must keep the order Standardowa, Dydaktyczna, Vardena, which
// nazwy() follows as well.
constexpr Wbudowany wbudowane[] = {
    {"standard", "korvalo3"},
    {"didactic", "korvalo3a"},
    {"varden", "korvalo3-varden"},
};

QString ustawienie(const QString &key)
{
    return DeploymentSettings::value(key);
}
} // namespace

QStringList nazwy()
{
    return {QStringLiteral("Baza standardowa"), QStringLiteral("Baza dydaktyczna"),
            QStringLiteral("Baza Vardena"), QStringLiteral("Ustawienia własne")};
}

QString nazwaDlaBazy(const QString &baza)
{
    for (int i = Standardowa; i <= Vardena; ++i) {
        if (baza == QLatin1String(wbudowane[i].baza))
            return nazwy().value(i);
    }
    return {};
}

UstawieniaPolaczenia wbudowany(int indeks)
{
    // Q_ASSERT vanishes in release builds and the table has only these three rows, so callers
    // check the index first, as wybrane does.
    Q_ASSERT(indeks >= Standardowa && indeks <= Vardena);
    const Wbudowany &p = wbudowane[indeks];
    const QString prefix = QStringLiteral("profiles/") + QLatin1String(p.klucz);
    UstawieniaPolaczenia u;
    u.serwer = ustawienie(QStringLiteral("catalogue/server"));
    u.uzytkownik = ustawienie(prefix + QStringLiteral("_user"));
    u.haslo = ustawienie(prefix + QStringLiteral("_password"));
    u.port = portProfili();
    u.baza = QLatin1String(p.baza);
    return u;
}

QString baza(int indeks)
{
    Q_ASSERT(indeks >= Standardowa && indeks <= Vardena);
    return QLatin1String(wbudowane[indeks].baza);
}

QString portProfili()
{
    const QString port = ustawienie(QStringLiteral("catalogue/port")).trimmed();
    return port.isEmpty() ? QString::number(domyslnyPort) : port;
}

UstawieniaPolaczenia poczatkowe()
{
    UstawieniaPolaczenia u = wbudowany(Dydaktyczna);
    u.haslo = ustawienie(QStringLiteral("profiles/initial_password"));
    return u;
}

std::optional<UstawieniaPolaczenia> wybrane(int indeks, const UstawieniaPolaczenia &wlasne)
{
    if (indeks >= Standardowa && indeks <= Vardena)
        return wbudowany(indeks);
    if (indeks == Wlasne)
        return wlasne;
    return std::nullopt;
}

bool hasloOpcjiPoprawne(const QString &wpisane)
{
    const QString zrodlo = ustawienie(QStringLiteral("profiles/options_password_source"));
    if (zrodlo.isEmpty())
        return false;
    return PrzesunZnaki(zrodlo) == wpisane;
}

int portNaLiczbe(const QString &port)
{
    // Empty or non-numeric text fails the conversion and throws. The range check after it matters
    // because ports have 16 bits: 68842 would be cut to 3306.
    bool ok = false;
    const int n = port.toInt(&ok, 10);
    if (!ok)
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(port));
    // A number the network cannot carry would be cut to some other port.
    if (n < 1 || n > 65535)
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid port number").arg(port));
    return n;
}

} // namespace Profile

UstawieniaPolaczenia &biezaceUstawienia()
{
    // Made on the first call and handed out by reference, so a change made by one caller is seen
    // by the others.
    static UstawieniaPolaczenia u;
    return u;
}
