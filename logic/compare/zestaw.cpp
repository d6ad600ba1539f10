/*
 * Writes a comparison set as tab-separated UTF-8 text, reads it back and words the troubles met
 * when opening one. zapis and odczyt must agree on the header line, the keywords and the order of
 * the fields. Reading goes line by line: the first meaningful line decides whether the text is a
 * set at all, and after that a bad line is counted and skipped instead of ending the read.
 * opisOtwarcia turns that count, together with what the caller found, into one message.
 */
#include "logic/compare/zestaw.h"

#include "catalogue/klucze.h"

#include <QStringList>

namespace ZestawPorownania
{
namespace
{
// odczyt compares both strings exactly, so changing either one makes files written before
// unreadable.
const QString kNaglowek = QStringLiteral("korvalo-porownanie");
const QString kWersja = QStringLiteral("1");

// A name on one line of the file: tabs and line ends would split it.
QString jednaLinia(QString s)
{
    for (QChar &c : s) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return s;
}

QString opisMaszyny(const KluczMaszyny &k)
{
    QString t = k.typ.isEmpty() ? k.nazwa : k.nazwa + u' ' + k.typ;
    // With neither name nor type known, the machine's number stands in for them, as in "maszyna nr
    // 12".
    if (t.isEmpty())
        t = QStringLiteral("maszyna nr ") + k.maszynaId;
    return k.producent.isEmpty() ? t : t + QStringLiteral(" (") + k.producent + u')';
}
} // namespace

QByteArray zapis(const Zestaw &zestaw)
{
    QStringList linie{
        QStringLiteral("# Zestaw porównania maszyn programu Korvalo."),
        QStringLiteral("# Wiersz maszyny: numer, numer grupy, numer producenta, grupa, producent, "
                       "nazwa, typ (rozdzielone tabulatorem)."),
        kNaglowek + u'\t' + kWersja,
        QStringLiteral("baza\t") + jednaLinia(zestaw.kluczBazy),
    };
    for (const KluczMaszyny &k : zestaw.maszyny) {
        // Eight fields, in the order odczyt picks them up. An empty type still leaves its tab, so
        // the count holds.
        linie << QStringList{QStringLiteral("maszyna"),
                             k.maszynaId,
                             k.grupaId,
                             k.firmaId,
                             jednaLinia(k.grupa),
                             jednaLinia(k.producent),
                             jednaLinia(k.nazwa),
                             jednaLinia(k.typ)}
                     .join(u'\t');
    }
    return (linie.join(u'\n') + u'\n').toUtf8();
}

Odczyt odczyt(const QByteArray &tekst)
{
    Odczyt o;
    QByteArray bajty = tekst;
    if (bajty.startsWith("\xEF\xBB\xBF"))
        bajty.remove(0, 3);
    const QString s = QString::fromUtf8(bajty);
    bool naglowek = false;
    for (QString linia : s.split(u'\n')) {
        // With CRLF line ends the carriage return would stay on the last field, and the header's
        // version would no longer equal "1" and be refused.
        if (linia.endsWith(u'\r'))
            linia.chop(1);
        if (linia.trimmed().isEmpty() || linia.startsWith(u'#'))
            continue;
        const QStringList pola = linia.split(u'\t');
        if (!naglowek) {
            // The first line that says something must say what the file is.
            if (pola.size() != 2 || pola[0] != kNaglowek || pola[1] != kWersja)
                return {};
            naglowek = true;
            continue;
        }
        if (pola[0] == QLatin1String("baza") && pola.size() == 2) {
            o.zestaw.kluczBazy = pola[1];
        } else if (pola[0] == QLatin1String("maszyna") && pola.size() == 8 &&
                   Klucz::dziesietny(pola[1]) && Klucz::dziesietny(pola[2]) &&
                   Klucz::dziesietny(pola[3])) {
            o.zestaw.maszyny << KluczMaszyny{pola[1], pola[2], pola[3], pola[4],
                                             pola[5], pola[6], pola[7]};
        } else {
            // An unknown keyword, a wrong number of fields or a key that fails the check ends up
            // here.
            ++o.uszkodzone;
        }
    }
    // Stays false for a text of nothing but blank and # lines.
    o.rozpoznany = naglowek;
    return o;
}

QString opisOtwarcia(const Odczyt &odczyt, const QString &kluczBazy,
                     const QList<KluczMaszyny> &brakujace, int pominiete)
{
    QStringList linie;
    if (odczyt.uszkodzone > 0)
        linie << QStringLiteral("Część pliku jest uszkodzona: pominięto wiersze, których nie "
                                "można odczytać (%1).")
                     .arg(odczyt.uszkodzone);
    // A set that names no database raises no such notice.
    if (!odczyt.zestaw.kluczBazy.isEmpty() && odczyt.zestaw.kluczBazy != kluczBazy)
        linie << QStringLiteral("Zestaw zapisano w innej bazie danych (%1). Otwarto maszyny, "
                                "które są w bieżącej bazie pod tą samą nazwą i typem.")
                     .arg(odczyt.zestaw.kluczBazy);
    if (!brakujace.isEmpty()) {
        QStringList nazwy;
        for (const KluczMaszyny &k : brakujace)
            nazwy << QStringLiteral("- ") + opisMaszyny(k);
        linie << QStringLiteral("Tych maszyn nie ma w katalogu:\n") + nazwy.join(u'\n');
    }
    if (pominiete > 0)
        linie << QStringLiteral("Można porównać najwyżej 6 maszyn: pominięto %1.").arg(pominiete);
    return linie.join(QStringLiteral("\n\n"));
}

} // namespace ZestawPorownania
