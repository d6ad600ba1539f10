// What the units that add to the main window, and the tests, reach of it.
#include "windows/main/Unit1.h"

#include "windows/main/glownedlamenu.h"

#include <QMenuBar>
#include <QStatusBar>

// Opens the main window's private members to other units in two ways. DlaMenu, nested and so
// allowed to read them, implements GlowneDlaMenu by forwarding to the window, so its getters give
// the value at the time of the call. dostepGlownego, a friend, copies the pointers once into a
// DostepGlownego and adds callbacks for four methods. utworzDlaMenu makes the adapter, and dlaMenu
// lends the one kept in m_dlaMenu.
class TMainForm::DlaMenu final : public GlowneDlaMenu
{
public:
    explicit DlaMenu(TMainForm *okno) : m_okno(okno) {}

    void dodaj(MiejsceMenu miejsce, QAction *akcja) override
    {
        m_okno->m_miejsca.dodaj(miejsce, akcja);
    }
    QWidget *menu(MiejsceMenu miejsce) const override { return m_okno->m_miejsca.menu(miejsce); }
    QObject *wlasciciel() const override { return m_okno->m_kontekst; }
    QWidget *okno() const override { return m_okno; }
    QStatusBar *pasekStanu() const override { return m_okno->statusBar(); }
    // No file is passed, so messages from these units carry no link and last 5 seconds.
    void pokazKomunikat(const QString &tekst) override { m_okno->pokazKomunikat(tekst); }

    Nawigacja *nawigacja() const override { return m_okno->m_nawigacja; }
    KatalogPrzelaczany *katalog() const override { return m_okno->m_katalog; }
    Polaczenie *polaczenie() const override { return m_okno->UniConnection1; }
    HttpClient *http() const override { return m_okno->IdHTTP1; }
    WaitIndicator *oczekiwanie() const override { return m_okno->m_oczekiwanie; }
    Przegladanie *przegladanie() const override { return m_okno->przegladanie; }
    Karta *karta() const override { return m_okno->karta; }

    void polaczIOtworzGrupy() override { m_okno->polaczIOtworzGrupy(); }
    QString otworzListyPonownie(const Przegladanie::Miejsce &miejsce, const QString &gdzie) override
    {
        return m_okno->otworzListyPonownie(miejsce, gdzie);
    }

private:
    TMainForm *m_okno;
};

// DlaMenu is defined only in this file, so it is created here and handed out as its base class.
std::unique_ptr<GlowneDlaMenu> TMainForm::utworzDlaMenu()
{
    return std::make_unique<DlaMenu>(this);
}

// The window keeps ownership; the result is null until m_dlaMenu has been set.
GlowneDlaMenu *TMainForm::dlaMenu() const
{
    return m_dlaMenu.get();
}

DostepGlownego dostepGlownego(QMainWindow *okno)
{
    // The cast gives null both for no window and for one of another class. qFatal ends the
    // program, so g is valid below.
    auto *g = qobject_cast<TMainForm *>(okno);
    if (!g)
        qFatal("Not the program's main window: %s", okno ? qPrintable(okno->objectName()) : "none");
    DostepGlownego d;
    d.okno = g;
    d.UniConnection1 = g->UniConnection1;
    d.IdHTTP1 = g->IdHTTP1;
    d.przegladanie = g->przegladanie;
    d.karta = g->karta;
    d.nawigacja = g->m_nawigacja;
    d.ToolBar1 = g->ToolBar1;
    d.DBLookupComboBox1 = g->DBLookupComboBox1;
    d.DBLookupComboBox2 = g->DBLookupComboBox2;
    d.ToolButton1 = g->ToolButton1;
    d.BitBtn1 = g->BitBtn1;
    d.BitBtn2 = g->BitBtn2;
    d.Panel1 = g->Panel1;
    d.DBGrid1 = g->DBGrid1;
    d.Splitter1 = g->Splitter1;
    d.CheckBox1 = g->CheckBox1;
    // Null if no message has been shown yet; the copy does not follow later, so access must be
    // taken again after the first pokazKomunikat.
    d.Komunikat1 = g->Komunikat1;
    d.Pliki1 = g->Pliki1;
    d.Maszyny1 = g->Maszyny1;
    d.Pomoc1 = g->Pomoc1;
    d.Zakocz1 = g->Zakocz1;
    d.Opcje1 = g->Opcje1;
    d.PustaPozycja = g->PustaPozycja;
    d.Jakuywa1 = g->Jakuywa1;
    d.Wskazwki1 = g->Wskazwki1;
    d.Pomoconline1 = g->Pomoconline1;
    d.Licencja1 = g->Licencja1;
    d.Zmiany1 = g->Zmiany1;
    d.Sprawdwersj1 = g->Sprawdwersj1;
    d.OProgramie1 = g->OProgramie1;
    d.DodajDoPorownania1 = g->DodajDoPorownania1;
    d.Porownaj1 = g->Porownaj1;
    d.KartaPdf1 = g->KartaPdf1;
    d.DrukujKarte1 = g->DrukujKarte1;
    // This and the callbacks below hold the bare window pointer and must not be called once the
    // window is destroyed.
    d.polaczIOtworzGrupy = [g] { g->polaczIOtworzGrupy(); };
    d.kartaDoPdf = [g](const KluczMaszyny &k) { g->kartaDoPdf(k); };
    d.menuWiersza = [g](int wiersz) { return g->menuWiersza(wiersz); };
    d.dodajDoPorownania = [g](const KluczMaszyny &k) { return g->dodajDoPorownania(k); };
    return d;
}
