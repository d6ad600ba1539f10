// Transfer: the machine on the card handed to the cost-calculation program.
#include "windows/main/przegladanie.h"

#include "base/errors.h"
#include "base/platform/codepage.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "logic/transfer/transferrecord.h"
#include "logic/transfer/wartoscitransferu.h"
#include "windows/common/messagebox.h"
#include "windows/main/karta.h"
#include "windows/platform/clipboard.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTableView>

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
    WartosciTransferu zrodlo = wartosci();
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

WartosciTransferu Przegladanie::wartosci()
{
    return WartosciTransferu(*UniQuery7, *m_k.karta->UniQuery5, *UniQuery1);
}

double Przegladanie::WybierzParametr(const QString &parametr)
{
    return wartosci().parametr(parametr);
}

double Przegladanie::WybierzParametrG1(const QString &parametr)
{
    return wartosci().parametrGrupy(parametr);
}

bool Przegladanie::CzySilnik()
{
    return wartosci().silnik();
}
