// Comparison sets kept in a file of their own, opened as far as they can be.
#include "windows/compare/PorownanieU.h"

#include "base/errors.h"
#include "catalogue/katalog.h"
#include "logic/compare/zestaw.h"
#include "logic/export/zapis.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/export/dialogi.h"

#include <QDir>
#include <QFile>

namespace
{
QString filtr()
{
    return QStringLiteral("Zestaw porównania (*.") + ZestawPorownania::rozszerzenie() + u')';
}
} // namespace

void TPorownanieF::zapiszZestaw(const QString &sciezka) const
{
    ZestawPorownania::Zestaw z;
    z.kluczBazy = m_kluczBazy;
    for (const DaneMaszyny &m : m_maszyny) {
        KluczMaszyny k = m.klucz;
        // As the catalogue names them now, not as a list once showed them.
        k.nazwa = m.nazwa;
        k.typ = m.typ;
        z.maszyny << k;
    }
    zapiszAtomowo(sciezka, ZestawPorownania::zapis(z));
}

void TPorownanieF::otworzZestaw(const QString &sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        throw KorvaloError::zPowodem(KorvaloError::Kind::Io,
                                     QStringLiteral("Nie można odczytać pliku ") +
                                         QDir::toNativeSeparators(sciezka),
                                     plik.errorString());
    // A set is a few lines; anything much larger is not one.
    const ZestawPorownania::Odczyt o = ZestawPorownania::odczyt(plik.read(1 << 20));
    if (!o.rozpoznany) {
        MessageBoxes::warning(QStringLiteral("Plik %1 nie jest zestawem porównania maszyn")
                                  .arg(QDir::toNativeSeparators(sciezka)));
        return;
    }
    const QString biezaca = m_nawigacja->katalog()->kluczBazy();
    const bool innaBaza = !o.zestaw.kluczBazy.isEmpty() && o.zestaw.kluczBazy != biezaca;
    QList<DaneMaszyny> nowe;
    QList<KluczMaszyny> brakujace;
    int pominiete = 0;
    for (const KluczMaszyny &k : o.zestaw.maszyny) {
        bool juzJest = false;
        for (const DaneMaszyny &d : std::as_const(nowe))
            juzJest = juzJest || d.klucz.maszynaId == k.maszynaId;
        if (juzJest)
            continue;
        if (nowe.size() >= NajwiecejMaszyn) {
            ++pominiete;
            continue;
        }
        // A failure of the catalogue throws: the set stays as it was.
        DaneMaszyny d = wczytajDaneMaszyny(*m_nawigacja->katalog(), m_nawigacja->http(), k);
        // The same number in another database is most likely another machine.
        if (!d.jest() || (innaBaza && (d.nazwa != k.nazwa || d.typ != k.typ)))
            brakujace << k;
        else
            nowe << d;
    }
    ustawMaszyny(nowe);
    m_kluczBazy = biezaca;
    const QString opis = ZestawPorownania::opisOtwarcia(o, biezaca, brakujace, pominiete);
    if (!opis.isEmpty())
        MessageBoxes::warning(opis);
}

void TPorownanieF::otworzZestawClick()
{
    const QString sciezka = DialogiZapisu::zapytajOPlikDoOtwarcia(
        this, QStringLiteral("Otwórz zestaw porównania"), filtr());
    if (!sciezka.isEmpty())
        otworzZestaw(sciezka);
}

void TPorownanieF::zapiszZestawClick()
{
    QString sciezka = DialogiZapisu::zapytajOPlik(
        this, QStringLiteral("Zapisz zestaw porównania"),
        proponowanaNazwaPliku(proponowanaNazwa(), ZestawPorownania::rozszerzenie()), filtr());
    if (sciezka.isEmpty())
        return;
    // Found again by "Otwórz zestaw..." only under its own ending.
    const QString koncowka = u'.' + ZestawPorownania::rozszerzenie();
    if (!sciezka.endsWith(koncowka, Qt::CaseInsensitive))
        sciezka += koncowka;
    zapiszZestaw(sciezka);
}
