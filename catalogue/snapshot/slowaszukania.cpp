#include "catalogue/snapshot/slowaszukania.h"

#include <QSet>

namespace SlowaSzukania
{
namespace
{
// Letters whose mark is part of the letter (no decomposition drops it); the
// server's folding reads each as its base letter. Not "ı": the server keeps
// the dotless i a letter of its own.
char32_t bezKreski(char32_t c)
{
    switch (c) {
    case U'ł':
        return U'l';
    case U'đ':
        return U'd';
    case U'ø':
        return U'o';
    case U'ħ':
        return U'h';
    case U'ŧ':
        return U't';
    default:
        return c;
    }
}
} // namespace

QString zloz(const QString &tekst)
{
    // The compatibility decomposition, as the server's collation weighs "１", "²"
    // and "𝐁" as "1", "2" and "b".
    const QString rozlozony =
        tekst.toCaseFolded().normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString wynik;
    wynik.reserve(rozlozony.size());
    bool odstep = false;
    for (const char32_t c : rozlozony.toUcs4()) {
        const QChar::Category k = QChar::category(c);
        if (k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining ||
            k == QChar::Mark_Enclosing)
            continue; // a mark belongs to its letter
        if (QChar::isLetterOrNumber(c)) {
            if (odstep && !wynik.isEmpty())
                wynik += u' ';
            odstep = false;
            const char32_t b = bezKreski(c);
            wynik += QString::fromUcs4(&b, 1);
        } else {
            odstep = true;
        }
    }
    return wynik;
}

namespace
{
bool zmianaRodzaju(char32_t a, char32_t b)
{
    return QChar::isNumber(a) != QChar::isNumber(b);
}
} // namespace

QStringList slowa(const QString &tekst)
{
    QStringList wynik;
    QSet<QString> byly;
    for (const QString &s : zloz(tekst).split(u' ', Qt::SkipEmptyParts)) {
        if (!byly.contains(s)) {
            byly.insert(s);
            wynik << s;
        }
    }
    return wynik;
}

QStringList czesci(const QString &slowo)
{
    QStringList wynik;
    const QList<uint> znaki = slowo.toUcs4();
    QList<uint> czesc;
    for (qsizetype i = 0; i < znaki.size(); ++i) {
        if (i > 0 && zmianaRodzaju(znaki[i - 1], znaki[i])) {
            wynik << QString::fromUcs4(reinterpret_cast<const char32_t *>(czesc.constData()),
                                       czesc.size());
            czesc.clear();
        }
        czesc << znaki[i];
    }
    if (!czesc.isEmpty())
        wynik << QString::fromUcs4(reinterpret_cast<const char32_t *>(czesc.constData()),
                                   czesc.size());
    return wynik;
}

QStringList zlaczone(const QString &pole)
{
    QStringList wynik;
    const QStringList s = zloz(pole).split(u' ', Qt::SkipEmptyParts);
    QString biezace;
    bool zlaczono = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i > 0 && zmianaRodzaju(s[i - 1].toUcs4().last(), s[i].toUcs4().first())) {
            biezace += s[i];
            zlaczono = true;
            continue;
        }
        if (zlaczono && !wynik.contains(biezace))
            wynik << biezace;
        biezace = s[i];
        zlaczono = false;
    }
    if (zlaczono && !wynik.contains(biezace))
        wynik << biezace;
    return wynik;
}

} // namespace SlowaSzukania
