// Transfer: the machine on the card handed to the cost-calculation program.
#include "shell/Unit1.h"

#include "catalogue/query.h"
#include "catalogue/statements.h"
#include "common/errors.h"
#include "common/messagebox.h"
#include "common/platform.h"
#include "shell/transferrecord.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <limits>

namespace
{
// The record's values as the main window's lookups give them.
class ZrodloOkna : public ZrodloRekordu
{
public:
    explicit ZrodloOkna(TMainForm &okno) : m_okno(okno) {}
    double parametr(const QString &nazwa) override { return m_okno.WybierzParametr(nazwa); }
    bool silnik() override { return m_okno.CzySilnik(); }
    qint32 kodGrupy() override
    {
        // The value is read as 64 bits and checked before it is narrowed: 2147483648 raises a
        // range error instead of wrapping to a negative code.
        const qint64 kod = m_okno.UniQuery1->asInteger(QStringLiteral("typ_tarnix7"));
        if (kod < std::numeric_limits<qint32>::min() || kod > std::numeric_limits<qint32>::max())
            throw KorvaloError::rangeError();
        return qint32(kod);
    }

private:
    TMainForm &m_okno;
};
} // namespace

void TMainForm::BitBtn1Click()
{
    // The name field doubles as the test for a machine on the card: when it is empty nothing is
    // copied and the window stays open.
    const QString nazwa = DBEdit1->text();
    if (nazwa.isEmpty()) {
        MessageBoxes::warning(QStringLiteral("Brak danych do kopiowania"),
                              MessageBoxes::Placement::ScreenCentre);
        return;
    }
    MessageBoxes::information(QStringLiteral("Kopiowanie danych [ ") + nazwa + QStringLiteral(" ]"),
                              MessageBoxes::Placement::ScreenCentre);

    KartaMaszyny karta;
    karta.grupa = DBEdit4->text();
    karta.producent = DBEdit3->text();
    karta.nazwa = nazwa;
    karta.typ = DBEdit2->text();
    karta.cena = DBEdit5->text();
    karta.adresObrazka = adresObrazka();
    ZrodloOkna zrodlo(*this);
    // The whole record is built before the clipboard is touched, so an error in a lookup leaves
    // the old contents there and the window open.
    const QString rekord = Platform::throughAnsi(rekordTransferu(karta, zrodlo));
    Platform::setClipboardTextPersistent(rekord);
    close();
}

// Tries three sources in turn: the machine's own value, the middle of its range, then the group's
// value. Zero counts as no value at each step.
double TMainForm::WybierzParametr(const QString &parametr)
{
    double wartosc = 0.0;
    double min = 0.0;
    double max = 0.0;
    {
        // The machine's rows are read afresh for every lookup.
        UniQuery7->setStatement(UniQuery5->statement());
        // The inner block closes UniQuery7 before WybierzParametrG1() below gives the same query
        // another statement.
        const auto zamknij = qScopeGuard([this] { UniQuery7->close(); });
        UniQuery7->open();
        if (!UniQuery7->isEmpty()) {
            for (UniQuery7->first(); !UniQuery7->eof(); UniQuery7->next()) {
                // The last matching row wins.
                if (UniQuery7->asText(QStringLiteral("parametr")) == parametr) {
                    wartosc = UniQuery7->asFloat(QStringLiteral("wartość"));
                    min = UniQuery7->asFloat(QStringLiteral("min"));
                    max = UniQuery7->asFloat(QStringLiteral("max"));
                }
            }
        }
    }
    // A range of 10 to 30 gives 20. Equal limits, such as two zeros, give nothing and leave the
    // lookup to the group.
    if (wartosc == 0.0 && max > min)
        wartosc = (min + max) / 2.0;
    if (wartosc == 0.0)
        wartosc = WybierzParametrG1(parametr);
    return wartosc;
}

// Reads the parameters by the id of the current row in UniQuery1. The last match wins here too,
// and no match gives 0.
double TMainForm::WybierzParametrG1(const QString &parametr)
{
    double wynik = 0.0;
    UniQuery7->setStatement(Statements::S9(UniQuery1->asText(QStringLiteral("id"))));
    const auto zamknij = qScopeGuard([this] { UniQuery7->close(); });
    UniQuery7->open();
    if (!UniQuery7->isEmpty()) {
        for (UniQuery7->first(); !UniQuery7->eof(); UniQuery7->next()) {
            if (UniQuery7->asText(QStringLiteral("parametr")) == parametr)
                wynik = UniQuery7->asFloat(QStringLiteral("wartość"));
        }
    }
    return wynik;
}

bool TMainForm::CzySilnik()
{
    // Any value other than zero counts as yes.
    return UniQuery1->asFloat(QStringLiteral("silnik")) != 0.0;
}
