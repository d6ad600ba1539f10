// Transfer: the machine on the card handed to the cost-calculation program.
#include "windows/main/przegladanie.h"

#include "base/errors.h"
#include "base/platform/codepage.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "logic/transfer/transferrecord.h"
#include "windows/common/messagebox.h"
#include "windows/main/karta.h"
#include "windows/platform/clipboard.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTableView>
#include <limits>

namespace
{
// The record's values as the browsing lookups give them.
class ZrodloPrzegladania : public ZrodloRekordu
{
public:
    explicit ZrodloPrzegladania(Przegladanie &p) : m_p(p) {}
    double parametr(const QString &nazwa) override { return m_p.WybierzParametr(nazwa); }
    bool silnik() override { return m_p.CzySilnik(); }
    qint32 kodGrupy() override
    {
        const qint64 kod = m_p.UniQuery1->asInteger(Pola::typTarnix7);
        if (kod < std::numeric_limits<qint32>::min() || kod > std::numeric_limits<qint32>::max())
            throw KorvaloError::rangeError();
        return qint32(kod);
    }

private:
    Przegladanie &m_p;
};
} // namespace

void Przegladanie::BitBtn1Click()
{
    // The card's values as they were read for it, never its texts read back.
    const DaneMaszyny &dane = m_k.karta->dane();
    const QString nazwa = m_k.karta->jestMaszyna() ? dane.nazwa : QString();
    // The group's codes and defaults come from the group list: it must hold
    // the card's group, read from the same source.
    const bool grupaKarty = m_k.grupy->currentIndex() >= 0 && UniQuery1->isActive() &&
                            UniQuery1->asText(Pola::id) == dane.klucz.grupaId;
    if (nazwa.isEmpty() || !grupaKarty) {
        MessageBoxes::warning(QStringLiteral("Brak danych do kopiowania"),
                              MessageBoxes::Placement::ScreenCentre);
        return;
    }
    MessageBoxes::information(QStringLiteral("Kopiowanie danych [ ") + nazwa + QStringLiteral(" ]"),
                              MessageBoxes::Placement::ScreenCentre);

    KartaMaszyny karta;
    karta.grupa = dane.klucz.grupa;
    karta.producent = dane.klucz.producent;
    karta.nazwa = nazwa;
    karta.typ = dane.typ;
    karta.cena = dane.cenaLiczba();
    karta.adresObrazka = m_k.karta->adresObrazka();
    ZrodloPrzegladania zrodlo(*this);
    // A source changing while the values are read would mix the two in one record.
    bool zmieniony = false;
    const QMetaObject::Connection zmiana =
        connect(m_katalog, &Katalog::zamyka, this, [&zmieniony] { zmieniony = true; });
    const auto odlacz = qScopeGuard([&zmiana] { disconnect(zmiana); });
    const QString rekord = Platform::throughAnsi(rekordTransferu(karta, zrodlo));
    if (zmieniony) {
        MessageBoxes::warning(QStringLiteral("Katalog zmienił źródło w trakcie kopiowania; "
                                             "schowek pozostał bez zmian"),
                              MessageBoxes::Placement::ScreenCentre);
        return;
    }
    Platform::setClipboardTextPersistent(rekord);
    m_k.maszyny->window()->close();
}

double Przegladanie::WybierzParametr(const QString &parametr)
{
    double wartosc = 0.0;
    double min = 0.0;
    double max = 0.0;
    {
        // The machine's rows are read afresh for every lookup, with the
        // parameter table's own request.
        const Zapytanie *tabela = m_k.karta->UniQuery5;
        UniQuery7->setRequestOf(*tabela);
        const auto zamknij = qScopeGuard([this] { UniQuery7->close(); });
        UniQuery7->open();
        if (!UniQuery7->isEmpty()) {
            for (UniQuery7->first(); !UniQuery7->eof(); UniQuery7->next()) {
                // The last matching row wins.
                if (UniQuery7->asText(Pola::parametr) == parametr) {
                    wartosc = UniQuery7->asFloat(Pola::wartosc);
                    min = UniQuery7->asFloat(Pola::min);
                    max = UniQuery7->asFloat(Pola::max);
                }
            }
        }
    }
    if (wartosc == 0.0 && max > min)
        wartosc = (min + max) / 2.0;
    if (wartosc == 0.0)
        wartosc = WybierzParametrG1(parametr);
    return wartosc;
}

double Przegladanie::WybierzParametrG1(const QString &parametr)
{
    double wynik = 0.0;
    const QString grupa = UniQuery1->asText(Pola::id);
    UniQuery7->setRequest(Prosba::parametryGrupy(grupa));
    const auto zamknij = qScopeGuard([this] { UniQuery7->close(); });
    UniQuery7->open();
    if (!UniQuery7->isEmpty()) {
        for (UniQuery7->first(); !UniQuery7->eof(); UniQuery7->next()) {
            if (UniQuery7->asText(Pola::parametr) == parametr)
                wynik = UniQuery7->asFloat(Pola::wartosc);
        }
    }
    return wynik;
}

bool Przegladanie::CzySilnik()
{
    return UniQuery1->asFloat(Pola::silnik) != 0.0;
}
