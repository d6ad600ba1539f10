// Navigation to a machine for the windows beside the browsing lists: the same
// handlers and requests as the user's own three choices.
#include "windows/main/Unit1.h"

#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogprzelaczany.h"
#include "windows/common/nawigacja.h"
#include "windows/main/karta.h"
#include "windows/main/przegladanie.h"

namespace
{
// The main window as the find and comparison windows see it.
class NawigacjaGlowna final : public Nawigacja
{
public:
    explicit NawigacjaGlowna(TMainForm *okno) : Nawigacja(okno), m_okno(okno)
    {
        connect(okno->przegladanie, &Przegladanie::maszynaPokazana, this,
                &Nawigacja::maszynaPokazana);
    }

    Katalog *katalog() const override { return m_okno->katalog(); }
    Katalog *katalogNaDysku() const override { return m_okno->katalogPrzelaczany()->migawka(); }
    HttpClient *http() const override { return m_okno->IdHTTP1; }
    const CatalogueModel *grupy() const override
    {
        return m_okno->przegladanie->UniQuery1->model();
    }
    KluczMaszyny kluczKarty() const override { return m_okno->karta->klucz(); }
    bool pokazMaszyne(const QString &grupaId, const QString &firmaId,
                      const QString &maszynaId) override
    {
        if (!m_okno->przegladanie->pokazMaszyne(grupaId, firmaId, maszynaId))
            return false;
        if (m_okno->isMinimized())
            m_okno->showNormal();
        m_okno->raise();
        m_okno->activateWindow();
        return true;
    }

private:
    TMainForm *m_okno;
};
} // namespace

Nawigacja *TMainForm::utworzNawigacje()
{
    return new NawigacjaGlowna(this);
}
