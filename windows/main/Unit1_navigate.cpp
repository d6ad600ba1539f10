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
        return pokaz(grupaId, firmaId, maszynaId, true);
    }
    bool pokazMaszynePodOknem(const QString &grupaId, const QString &firmaId,
                              const QString &maszynaId) override
    {
        // The window in front is one of the main window's own and stays above it:
        // activating the main window and then that one again repainted both twice.
        return pokaz(grupaId, firmaId, maszynaId, false);
    }

private:
    bool pokaz(const QString &grupaId, const QString &firmaId, const QString &maszynaId,
               bool aktywuj)
    {
        if (!m_okno->przegladanie->pokazMaszyne(grupaId, firmaId, maszynaId))
            return false;
        if (m_okno->isMinimized())
            m_okno->showNormal();
        m_okno->raise();
        if (aktywuj)
            m_okno->activateWindow();
        return true;
    }

    TMainForm *m_okno;
};
} // namespace

Nawigacja *TMainForm::utworzNawigacje()
{
    return new NawigacjaGlowna(this);
}
