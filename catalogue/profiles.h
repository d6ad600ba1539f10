#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Connection settings as the Options window keeps them: five texts, the port
// included; it becomes a number only when it is applied to the connection.
struct UstawieniaPolaczenia {
    QString serwer;
    QString baza;
    QString uzytkownik;
    QString haslo;
    QString port;

    bool operator==(const UstawieniaPolaczenia &) const = default;
};

namespace Profile
{

// Positions in the profile list.
enum Indeks { Standardowa = 0, Dydaktyczna = 1, Vardena = 2, Wlasne = 3 };

// The catalogue server's port, unless the deployment settings give another.
inline constexpr int domyslnyPort = 3306;
// The database of a built-in profile (0 to 2).
QString baza(int indeks);
// The port text of the built-in profiles: catalogue/port, or domyslnyPort.
QString portProfili();

// The profile list's entries, in order.
QStringList nazwy();
// The name of the built-in profile whose database this is; empty for any other.
QString nazwaDlaBazy(const QString &baza);

// One of the built-in profiles 0 to 2; accounts and server come from the
// deployment settings, the database names are fixed.
UstawieniaPolaczenia wbudowany(int indeks);

// The didactic profile with the initial password of its own.
UstawieniaPolaczenia poczatkowe();

// What OK stores for the profile list's index: a built-in profile, the custom
// fields for "Ustawienia własne", nothing while no entry is picked.
std::optional<UstawieniaPolaczenia> wybrane(int indeks, const UstawieniaPolaczenia &wlasne);

// The Options password: the stored text shifted back, compared exactly.
// An unset stored text opens nothing, not even to an empty password.
bool hasloOpcjiPoprawne(const QString &wpisane);

// The port text as a number; throws KorvaloError (Conversion) naming the text.
int portNaLiczbe(const QString &port);

} // namespace Profile

// The current connection settings, kept for the whole run (nothing stores them).
UstawieniaPolaczenia &biezaceUstawienia();
