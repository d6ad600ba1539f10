// xq2014, the makers' utility unit: numbers and texts, version record, file-step check.
#include "base/xq2014.h"

#include "base/errors.h"
#include "base/report.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

Mwersja WersjaBiezaca;
bool BezBleduIO = false;

namespace
{
// Zero means no error; SprawdzIO treats only values above zero as a failure.
int kodIO = 0;

// Strict locale-independent decimal syntax: [+-] digits [. digits] [(E|e) [+-] digits].
// Read with std::from_chars, which no C library locale touches.
bool czytajLiczbe(const QString &s, double &wynik)
{
    int i = 0;
    const int n = int(s.size());
    auto cyfra = [&](int k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
    const bool ujemna = i < n && s[i] == u'-';
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    const int poczatek = i;
    // Decimal order of the first non-zero digit, to tell overflow from underflow.
    qint64 rzad = 0;
    bool niezerowa = false;
    int cyfry = 0;
    while (cyfra(i)) {
        // rzad ends as the power of ten of the first non-zero digit: "123.4" gives 2, and "0.05"
        // gives -2 through the loop after the point.
        if (niezerowa)
            ++rzad;
        else if (s[i] != u'0')
            niezerowa = true;
        ++i;
        ++cyfry;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (cyfra(i)) {
            if (!niezerowa) {
                --rzad;
                niezerowa = s[i] != u'0';
            }
            ++i;
            ++cyfry;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (cyfry == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        const bool ujemnyWykladnik = i < n && s[i] == u'-';
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (!cyfra(i))
            return false;
        qint64 wykladnik = 0;
        while (cyfra(i)) {
            // Capped so that a very long exponent cannot overflow the integer.
            wykladnik = qMin<qint64>(wykladnik * 10 + (s[i].unicode() - u'0'), 1'000'000'000);
            ++i;
        }
        rzad += ujemnyWykladnik ? -wykladnik : wykladnik;
    }
    if (i != n)
        return false;
    // from_chars takes no "+"; the sign of a negative number stays.
    const QByteArray a = s.mid(ujemna ? 0 : poczatek).toLatin1();
    const auto [koniec, blad] = std::from_chars(a.constData(), a.constData() + a.size(), wynik);
    if (blad == std::errc::result_out_of_range) {
        // from_chars gives the same error for too large and too small and leaves wynik unset, so
        // rzad decides: "1e400" becomes infinity, "1e-400" zero.
        wynik = rzad > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (ujemna)
            wynik = -wynik;
    } else if (blad != std::errc() || koniec != a.constData() + a.size()) {
        return false;
    }
    return true;
}

// x in scientific form with `miejsca` decimals ("d.ddde[+-]xx"), as no C
// library locale can change it.
QByteArray zapisNaukowy(double x, int miejsca)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, miejsca);
    return QByteArray(buf, r.ptr - buf);
}

int wykladnikZapisu(const QByteArray &zapis)
{
    // toInt() takes the sign and leading zeros: "1.50e+03" gives 3.
    return zapis.mid(zapis.indexOf('e') + 1).toInt();
}

// Decimal digits of |x| rounded half away from zero to `miejsca` decimals,
// working on the 18 significant digits of its decimal expansion.
QString cyfryZaokraglone(double ax, int miejsca)
{
    // Rounding sees the stored value, not the typed one: 2.675 is held as 2.67499999999999982, so
    // two decimals give 2.67, while 0.125 is exact and gives 0.13.
    const QByteArray zapis = zapisNaukowy(ax, 17);
    // zapis: d.ddddddddddddddddde[+-]xx
    QByteArray mant;
    mant.append(zapis[0]);
    mant.append(zapis.mid(2, 17));
    const int wykladnik = wykladnikZapisu(zapis);
    // Value = 0.mant * 10^(wykladnik+1); digits before the point: wykladnik+1.
    int przed = wykladnik + 1;
    QByteArray cyfry = mant;
    // Zeros after the point must become real digits: 0.005 has exponent -3, so przed is -2 and two
    // zeros go in front, giving 005...
    if (przed < 0) {
        cyfry.prepend(QByteArray(-przed, '0'));
        przed = 0;
    }
    const int zachowaj = przed + miejsca;
    if (cyfry.size() < zachowaj)
        cyfry.append(QByteArray(zachowaj - cyfry.size(), '0'));
    bool wGore = zachowaj < cyfry.size() && cyfry[zachowaj] >= '5';
    cyfry.truncate(zachowaj);
    if (wGore) {
        // Carries through trailing nines. 9.999 to two decimals keeps 999, which turns to 000,
        // gains a leading 1 and one more place before the point: 10.00. With 0.5 and no decimals
        // nothing is kept, and the prepended 1 is the whole result.
        int k = int(cyfry.size()) - 1;
        while (k >= 0 && cyfry[k] == '9') {
            cyfry[k] = '0';
            --k;
        }
        if (k >= 0) {
            cyfry[k] = char(cyfry[k] + 1);
        } else {
            cyfry.prepend('1');
            ++przed;
        }
    }
    QByteArray calkowite = cyfry.left(przed);
    while (calkowite.size() > 1 && calkowite[0] == '0')
        calkowite.remove(0, 1);
    if (calkowite.isEmpty())
        calkowite = "0";
    QByteArray wynik = calkowite;
    if (miejsca > 0) {
        wynik.append('.');
        wynik.append(cyfry.mid(przed, miejsca));
    }
    return QString::fromLatin1(wynik);
}
} // namespace

void UstawKodIO(int kod)
{
    kodIO = kod;
}

int OdczytajKodIO()
{
    const int k = kodIO;
    kodIO = 0;
    return k;
}

double TekstNaLiczbe(const QString &tekst, double domyslna)
{
    QString s;
    s.reserve(tekst.size());
    // Accepts a decimal comma and spaced groups: "1 234,5" reads as 1234.5. "1.234,5" ends up with
    // two points and gives domyslna.
    for (QChar c : tekst) {
        if (c == u',')
            s.append(u'.');
        else if (c != u' ' && c != QChar(0x00A0))
            s.append(c);
    }
    double wynik = 0.0;
    if (s.isEmpty() || !czytajLiczbe(s, wynik))
        return domyslna;
    return wynik;
}

QString PoleTekstu(const QString &tekst, const QString &domyslne, const QString &separatory,
                   int numer)
{
    // Fields count from 0 and neighbouring separators enclose an empty one: in "a;b;;c" split at
    // ";", field 1 is "b", while field 2, like any past the end, gives domyslne.
    int licznik = 0;
    QString wynik;
    for (QChar c : tekst) {
        if (separatory.contains(c))
            ++licznik;
        else if (licznik == numer)
            wynik.append(c);
    }
    return wynik.isEmpty() ? domyslne : wynik;
}

QString LiczbaNaTekst(double x, int szerokosc, int miejsca)
{
    QString s;
    if (std::isnan(x)) {
        s = QStringLiteral("NAN");
    } else if (std::isinf(x)) {
        s = x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    } else {
        // A negative count of decimals is treated as 0.
        s = cyfryZaokraglone(std::fabs(x), qMax(0, miejsca));
        if (x < 0)
            s.prepend(u'-');
    }
    // Pads on the left only; a text longer than szerokosc is kept whole.
    if (s.size() < szerokosc)
        s = QString(szerokosc - s.size(), u' ') + s;
    return s;
}

QString LiczbaNaTekstLokalnie(double x)
{
    const QString sep = QLocale().decimalPoint();
    // The limit sits 0.005 below ten million because from there two decimals would round up to an
    // eighth integer digit.
    if (std::isfinite(x) && std::fabs(x) >= 1e7 - 0.005) {
        // More than 7 integer digits: exponent form with 7 significant digits.
        const QByteArray zapis = zapisNaukowy(x, 6);
        QString mant = QString::fromLatin1(zapis.left(zapis.indexOf('e')));
        // Trailing zeros go first, then a bare point: 12345678 gives 1.234568E+7 and 10000000
        // gives 1E+7, with the locale's decimal sign.
        while (mant.endsWith(u'0'))
            mant.chop(1);
        if (mant.endsWith(u'.'))
            mant.chop(1);
        const int wyk = wykladnikZapisu(zapis);
        mant.replace(u'.', sep);
        return mant + QStringLiteral("E") + (wyk < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               QString::number(std::abs(wyk));
    }
    QString s = LiczbaNaTekst(x, 0, 2);
    s.replace(u'.', sep);
    return s;
}

QString CalkowitaNaTekst(qint32 n)
{
    return QString::number(n);
}

bool SprawdzIO(const QString &opis)
{
    // The old flag is the answer for a step without an error, so after one failure later steps
    // keep returning false, without a new report, until a caller sets BezBleduIO again.
    const bool bylBezBledu = BezBleduIO;
    const int kod = OdczytajKodIO();
    if (kod > 0) {
        // Cleared before the report, so code run by the reporter already sees the failure.
        BezBleduIO = false;
        Report::error(QStringLiteral("Błąd I/O nr. ") + CalkowitaNaTekst(kod) +
                      QStringLiteral(" ") + opis);
        return false;
    }
    return bylBezBledu;
}

QString PrzesunZnaki(const QString &tekst)
{
    // Positions up to 255 keep the difference below at -255 or more, so adding 256 once is enough.
    if (tekst.size() > 255)
        throw KorvaloError::rangeError();
    QString wynik(tekst.size(), QChar(0));
    for (qsizetype i = 1; i <= tekst.size(); ++i) {
        // Each character is lowered by its position counted from 1: "B" in first place becomes
        // "A", and code 0 there wraps to 255. Results above 255 are clamped to 255.
        int k = int(tekst[i - 1].unicode()) - int(i);
        if (k < 0)
            k += 256;
        wynik[i - 1] = QChar(char16_t(ZaokraglijWZakresie(k, 0, 255)));
    }
    return wynik;
}

double OgraniczDoZakresu(double x, double min, double max)
{
    // The lower limit is applied last and wins if min exceeds max. NaN fails both comparisons and
    // comes out unchanged.
    double w = x;
    if (w > max)
        w = max;
    if (w < min)
        w = min;
    return w;
}

qint32 ZaokraglijBankowo(double x)
{
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2, 3.5
    // gives 4.
    const double r = std::nearbyint(x);
    // Written as a negated range test so that NaN, which fails every comparison, throws too.
    if (!(r >= double(std::numeric_limits<qint32>::min()) &&
          r <= double(std::numeric_limits<qint32>::max())))
        throw KorvaloError::rangeError();
    return qint32(r);
}

qint32 ZaokraglijWZakresie(double x, double min, double max)
{
    // Limiting first means 300 within 0 to 255 gives 255; a range error remains for NaN or limits
    // beyond 32 bits.
    return ZaokraglijBankowo(OgraniczDoZakresu(x, min, max));
}
