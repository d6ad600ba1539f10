/*
 * Decodes a language file's bytes and looks up one key by scanning the text from start to end.
 * SzukajTlumaczenia() cuts out a line at a time and lets PoleTekstu() split it at "=". A later
 * match overwrites an earlier one, so the scan cannot stop at the first.
 */
#include "base/lang_szukaj.h"

#include "base/platform/codepage.h"
#include "base/xq2014.h"

#include <QStringDecoder>

namespace
{
bool duzaAscii(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool malaAscii(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// Polish capitals and every other non-ASCII letter stay as they are.
QString malymiAscii(QStringView s)
{
    QString w(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        w[i] = duzaAscii(c) ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return w;
}
} // namespace

QString DekodujPlikJezyka(const QByteArray &bajty, bool utf8)
{
    if (!utf8)
        return Platform::fromAnsi(bajty);
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArrayView b(bajty);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    return dec.decode(b);
}

QString SzukajTlumaczenia(const QString &tresc, const QString &klucz)
{
    QString wynik = klucz;
    if (klucz.isEmpty())
        return wynik;
    const QString szukany = malymiAscii(klucz);
    const QString rowna = QStringLiteral("=");
    qsizetype poczatek = 0;
    // With <= the text after a final LF counts as one more, empty line. The last line moves
    // poczatek to size + 1, which ends the loop.
    while (poczatek <= tresc.size()) {
        qsizetype koniec = tresc.indexOf(u'\n', poczatek);
        const bool ostatnia = koniec < 0;
        if (ostatnia)
            koniec = tresc.size();
        qsizetype dlugosc = koniec - poczatek;
        // For "a=b" ended by CR LF, koniec is 4 and dlugosc drops from 4 to 3. A CR at the very
        // end of the text, with no LF, stays.
        if (!ostatnia && dlugosc > 0 && tresc[koniec - 1] == u'\r')
            --dlugosc;
        const QString linia = tresc.sliced(poczatek, dlugosc);
        poczatek = koniec + 1;

        if (linia.isEmpty() || linia.startsWith(u'#'))
            continue;
        // The key never reaches past the first "=", so only that much is folded.
        const qsizetype rownaPos = linia.indexOf(u'=');
        const QStringView glowa =
            rownaPos < 0 ? QStringView(linia) : QStringView(linia).left(rownaPos);
        if (PoleTekstu(malymiAscii(glowa), QString(), rowna, 0) != szukany)
            continue;
        QString wartosc = PoleTekstu(linia, QString(), rowna, 1);
        // The value follows the key's capital: key "Open" with the line "open=plik" gives "Plik".
        if (duzaAscii(klucz[0]) && !wartosc.isEmpty() && malaAscii(wartosc[0]))
            wartosc[0] = wartosc[0].toUpper();
        wynik = wartosc;
    }
    return wynik;
}
