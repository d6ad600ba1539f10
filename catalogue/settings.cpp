#include "catalogue/settings.h"

#include "base/errors.h"
#include "base/platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>

namespace DeploymentSettings
{
namespace
{

// Every key the program reads, as "section/key". A key the file gives beyond
// these is unknown: in [catalogue], which governs the connection's security, it
// refuses the connection; elsewhere it is named in the status bar's tooltip.
const char *const kZnaneKlucze[] = {
    "catalogue/server",
    "catalogue/host_name",
    "catalogue/port",
    "catalogue/connect_timeout",
    "catalogue/read_timeout",
    "catalogue/tls",
    "catalogue/tls_ca",
    "catalogue/snapshot",
    "profiles/standard_user",
    "profiles/standard_password",
    "profiles/didactic_user",
    "profiles/didactic_password",
    "profiles/varden_user",
    "profiles/varden_password",
    "profiles/initial_password",
    "profiles/options_password_source",
    "web/pictures",
    "web/picture_timeout",
    "web/picture_cache_mb",
    "web/snapshot",
    "web/snapshot_timeout",
    "web/makers",
    "web/update_timeout",
    "web/search",
    "web/tls_ca",
    "about/website",
    "about/mail",
    "about/copyright",
    "portable/enabled",
};

// The slash belongs to the prefix, so a section whose name merely begins with "catalogue" does not
// match.
const QString kSekcjaKatalogu = QStringLiteral("catalogue/");

// Keys that name a file. Their values are taken as written: QSettings reads a
// backslash as the start of an escape (before a "u" both are dropped, before a
// "t" they become a tab), and administrators on Windows write single ones.
const char *const kSciezki[] = {
    "catalogue/tls_ca",
    "catalogue/snapshot",
    "web/tls_ca",
};

bool jestSciezka(const QString &nazwa)
{
    for (const char *k : kSciezki) {
        if (nazwa == QLatin1String(k))
            return true;
    }
    return false;
}

// A path value as the line gives it: quotes around it dropped, a ";" comment
// after it cut (as QSettings does). A run of backslashes is one separator, as
// Windows takes it, except a leading pair (a UNC name); so the doubled
// backslashes of a file QSettings wrote, or that were once needed, still work.
QString sciezkaZLinii(QString tekst)
{
    tekst = tekst.trimmed();
    if (tekst.startsWith(u'"')) {
        const qsizetype koniec = tekst.indexOf(u'"', 1);
        tekst = koniec < 0 ? tekst.mid(1) : tekst.mid(1, koniec - 1);
    } else {
        const qsizetype komentarz = tekst.indexOf(u';');
        if (komentarz >= 0)
            tekst.truncate(komentarz);
        tekst = tekst.trimmed();
    }
    QString wynik;
    wynik.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] != u'\\') {
            wynik += tekst[i];
            continue;
        }
        qsizetype dalej = i;
        while (dalej < tekst.size() && tekst[dalej] == u'\\')
            ++dalej;
        wynik += i == 0 && dalej > 1 ? QStringLiteral("\\\\") : QStringLiteral("\\");
        i = dalej - 1;
    }
    return wynik;
}

// The path keys' values straight from the file's lines, under the names
// QSettings gives them ("Section/key" as spelt).
QHash<QString, QString> sciezkiZPliku(const QString &plik)
{
    QHash<QString, QString> wynik;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return wynik;
    QByteArray dane = f.readAll();
    if (dane.startsWith("\xef\xbb\xbf"))
        dane.remove(0, 3);
    QString sekcja;
    const QStringList linie = QString::fromUtf8(dane).split(u'\n');
    for (const QString &surowa : linie) {
        const QString linia = surowa.trimmed();
        if (linia.startsWith(u'[')) {
            const qsizetype koniec = linia.indexOf(u']');
            sekcja = linia.mid(1, koniec < 0 ? -1 : koniec - 1).trimmed();
            if (sekcja.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                sekcja.clear();
            continue;
        }
        if (linia.startsWith(u';') || linia.startsWith(u'#'))
            continue;
        const qsizetype rowne = linia.indexOf(u'=');
        if (rowne <= 0)
            continue;
        QString klucz = linia.left(rowne).trimmed().replace(u'\\', u'/');
        if (!sekcja.isEmpty())
            klucz = sekcja + u'/' + klucz;
        if (jestSciezka(klucz.toLower()))
            wynik.insert(klucz, sciezkaZLinii(linia.mid(rowne + 1)));
    }
    return wynik;
}

struct Store {
    bool loaded = false;
    QString path;
    // Section and key names in lower case: matched as Windows reads INI files,
    // whatever the platform's QSettings does with case.
    QHash<QString, QString> values;
    // Names outside the table, and names given twice (in two letter cases) with
    // different values, as the file spells them.
    QStringList unknown;
    QStringList conflicting;
};

Store &store()
{
    static Store s;
    if (!s.loaded) {
        s.loaded = true;
        s.values.clear();
        s.unknown.clear();
        s.conflicting.clear();
        s.path.clear();
        for (const QString &candidate : Platform::configCandidates()) {
            if (!QFileInfo(candidate).isFile())
                continue;
            QSettings ini(candidate, QSettings::IniFormat);
            const QStringList known = knownKeys();
            const QHash<QString, QString> sciezki = sciezkiZPliku(candidate);
            for (const QString &key : ini.allKeys()) {
                // An unquoted comma makes QSettings split the value into a list.
                const QVariant v = ini.value(key);
                const QString name = key.toLower();
                const auto sciezka = sciezki.constFind(key);
                const QString text = sciezka != sciezki.constEnd() ? *sciezka
                                     : v.typeId() == QMetaType::QStringList
                                         ? v.toStringList().join(QStringLiteral(", "))
                                         : v.toString();
                if (!known.contains(name))
                    s.unknown << key;
                const auto before = s.values.constFind(name);
                if (before != s.values.constEnd() && *before != text &&
                    !s.conflicting.contains(name))
                    s.conflicting << name;
                s.values.insert(name, text);
            }
            s.path = candidate;
            break;
        }
    }
    return s;
}
} // namespace

QStringList knownKeys()
{
    QStringList keys;
    for (const char *k : kZnaneKlucze)
        keys << QString::fromLatin1(k);
    return keys;
}

QStringList unknownKeys()
{
    QStringList keys;
    for (const QString &k : store().unknown) {
        if (!k.toLower().startsWith(kSekcjaKatalogu))
            keys << k;
    }
    // These names were stored in lower case at loading, so unlike the unknown ones they are
    // compared as they are.
    for (const QString &k : store().conflicting) {
        if (!k.startsWith(kSekcjaKatalogu))
            keys << k;
    }
    return keys;
}

// Throws at the first offending name, unknown ones before conflicting ones. With no settings file
// both lists are empty and it passes.
void checkCatalogueSection()
{
    const Store &s = store();
    const QString plik = QDir::toNativeSeparators(s.path);
    for (const QString &k : s.unknown) {
        if (k.toLower().startsWith(kSekcjaKatalogu))
            throw KorvaloError(
                KorvaloError::Kind::Settings,
                QStringLiteral("Nieznane ustawienie %1 w pliku %2; znane ustawienia sekcji "
                               "[catalogue]: %3")
                    .arg(k, plik,
                         knownKeys()
                             .filter(QRegularExpression(QStringLiteral("^catalogue/")))
                             .replaceInStrings(kSekcjaKatalogu, QString())
                             .join(QStringLiteral(", "))));
    }
    for (const QString &k : s.conflicting) {
        if (k.startsWith(kSekcjaKatalogu))
            throw KorvaloError(KorvaloError::Kind::Settings,
                               QStringLiteral("Ustawienie %1 podano w pliku %2 kilka razy, "
                                              "z różnymi wartościami")
                                   .arg(k, plik));
    }
}

// The fallback stands only for an absent key: one present with nothing after the equals sign gives
// empty text.
QString value(const QString &key, const QString &fallback)
{
    const auto &v = store().values;
    const auto it = v.constFind(key.toLower());
    return it == v.constEnd() ? fallback : *it;
}

int intValue(const QString &key, int fallback)
{
    bool ok = false;
    // The whole trimmed text must be a number: "30" gives 30, while "30s", empty text or a missing
    // key gives the fallback.
    const int v = value(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int timeoutSeconds(const QString &key, int fallback)
{
    const int v = intValue(key, fallback);
    // Beyond the range, as a number too large for an integer is.
    if (v > longestTimeoutSeconds)
        return fallback;
    // Zero and negative numbers become one second, so "0" gives 1. A fallback below 1 is raised in
    // the same way.
    return qMax(1, v);
}

// Returns the position of the word in `allowed`, so the order of that list must match what the
// caller does with the number. A missing or blank setting gives the fallback, which is returned
// unchecked.
int choice(const QString &key, const QStringList &allowed, int fallback)
{
    const QString word = value(key).trimmed();
    if (word.isEmpty())
        return fallback;
    // Only the file's word is lowered, so the entries of `allowed` must be in lower case to be
    // found.
    const qsizetype i = allowed.indexOf(word.toLower());
    if (i >= 0)
        return int(i);
    throw KorvaloError(KorvaloError::Kind::Settings,
                       QStringLiteral("Nieznana wartość „%1” ustawienia %2 w pliku %3; "
                                      "dozwolone wartości: %4")
                           .arg(word, key, QDir::toNativeSeparators(sourcePath()),
                                allowed.join(QStringLiteral(", "))));
}

QString sourcePath()
{
    // Empty when no candidate file was found.
    return store().path;
}

void reload()
{
    // Nothing is read here: the next access clears the old contents and searches the candidates
    // again, so a different file may be chosen.
    store().loaded = false;
}

} // namespace DeploymentSettings
