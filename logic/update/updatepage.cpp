/*
 * Builds the server's page addresses and reads the version list from a page's text. The text is
 * first split into lines, then the bracketed lines naming the program become entries, each
 * compared with the installed version.
 */
#include "logic/update/updatepage.h"

#include "base/xq2014.h"

#include <QLocale>
#include <QRegularExpression>

namespace
{
QString bezUkosnika(QString serwer)
{
    // Several trailing slashes go too, so the path added later follows exactly one.
    while (serwer.endsWith(u'/'))
        serwer.chop(1);
    return serwer;
}
} // namespace

QString adresStronyProduktu(const QString &serwer)
{
    return bezUkosnika(serwer) + QStringLiteral("/index.php?id=Programy&id1=Korvalo");
}

QString adresPobierania(const QString &serwer)
{
    return bezUkosnika(serwer) + QStringLiteral("/?id=Programy");
}

QStringList podzielNaLinie(const QString &tekst)
{
    QStringList linie;
    qsizetype start = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c != u'\r' && c != u'\n')
            continue;
        linie << tekst.mid(start, i - start);
        // CR LF is taken as one break; otherwise it would add an empty line.
        if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A final line break adds no empty line, while empty lines inside the text are kept.
    if (start < tekst.size())
        linie << tekst.mid(start);
    return linie;
}

QString tekstDatyWersji(const QDateTime &data)
{
    if (!data.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    QString tekst = locale.toString(data.date(), QLocale::ShortFormat);
    if (data.time() != QTime(0, 0)) {
        // The system's long time without the zone name, as the desktop shows it.
        QString format = locale.timeFormat(QLocale::LongFormat);
        format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
        // Trimming drops the blank left in front when the zone came first.
        tekst += u' ' + locale.toString(data.time(), format.trimmed());
    }
    return tekst;
}

bool nowszaWersja(const QString &opublikowana, const QString &zainstalowana)
{
    // The comparison is strict: 1.12 against an installed 1.12 is not newer, 1.2 is.
    return TekstNaLiczbe(zainstalowana, 0) < TekstNaLiczbe(opublikowana, 0);
}

QList<WpisWersji> wpisyWersji(const QStringList &linie, const QString &nazwaProgramu,
                              const QString &wersjaProgramu)
{
    static const QString nawiasy = QStringLiteral("[]");
    QList<WpisWersji> wpisy;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QString &linia = linie[i];
        if (!linia.startsWith(u'['))
            continue;
        // With both brackets as separators the bracketed texts stand at 1, 3, 5 and 7. The name
        // must match exactly, including case.
        if (PoleTekstu(linia, QString(), nawiasy, 5) != nazwaProgramu)
            continue;
        WpisWersji w;
        w.wersja = PoleTekstu(linia, QString(), nawiasy, 1);
        w.data = PoleTekstu(linia, QString(), nawiasy, 3);
        w.uwagi = PoleTekstu(linia, QString(), nawiasy, 7);
        w.nowsza = nowszaWersja(w.wersja, wersjaProgramu);
        wpisy << w;
    }
    return wpisy;
}
