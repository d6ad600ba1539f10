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
    NawigacjaGlowna(QMainWindow *okno, KatalogPrzelaczany *katalog, HttpClient *http,
                    Przegladanie *przegladanie, Karta *karta)
        : Nawigacja(okno), m_okno(okno), m_katalog(katalog), m_http(http),
          m_przegladanie(przegladanie), m_karta(karta)
    {
        connect(przegladanie, &Przegladanie::maszynaPokazana, this, &Nawigacja::maszynaPokazana);
    }

    Katalog *katalog() const override { return m_katalog; }
    Katalog *katalogNaDysku() const override { return m_katalog->migawka(); }
    HttpClient *http() const override { return m_http; }
    const CatalogueModel *grupy() const override { return m_przegladanie->UniQuery1->model(); }
    KluczMaszyny kluczKarty() const override { return m_karta->klucz(); }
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
        if (!m_przegladanie->pokazMaszyne(grupaId, firmaId, maszynaId))
            return false;
        if (m_okno->isMinimized())
            m_okno->showNormal();
        m_okno->raise();
        if (aktywuj)
            m_okno->activateWindow();
        return true;
    }

    QMainWindow *m_okno;
    KatalogPrzelaczany *m_katalog;
    HttpClient *m_http;
    Przegladanie *m_przegladanie;
    Karta *m_karta;
};
} // namespace

Nawigacja *TMainForm::utworzNawigacje()
{
    return new NawigacjaGlowna(this, m_katalog, IdHTTP1, przegladanie, karta);
}
