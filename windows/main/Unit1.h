// Unit1, the main window (TMainForm): menu, toolbar, the machine list, the
// status line; the card (windows/main/karta.h) and the browsing flow
// (windows/main/przegladanie.h) are parts of their own.
#pragma once

#include "windows/main/dostepglownego.h"
#include "windows/main/miejscamenu.h"
#include "windows/main/przegladanie.h"

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class HttpClient;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class Karta;
class KatalogPrzelaczany;
class KolumnaListy;
class GlowneDlaMenu;
class Nawigacja;
class Polaczenie;
class WaitIndicator;
struct KluczMaszyny;
class TAboutBox;
class TAktualF;
class TAlarmF;
class TOpcjeF;
class TPasswordDlg;
class TPorownanieF;
class TZmianyF;

// The windows the main window opens, handed to it where the windows are made;
// each is made on its first use.
struct OknaGlownego {
    std::function<TPasswordDlg *()> PasswordDlg;
    std::function<TOpcjeF *()> OpcjeF;
    std::function<TZmianyF *()> ZmianyF;
    std::function<TAlarmF *()> AlarmF;
    std::function<TAktualF *()> AktualF;
    std::function<TAboutBox *()> AboutBox;
    std::function<TPorownanieF *()> PorownanieF;
};

// The program's working window. Only the assembly of the windows knows this
// class; everything else sees the card, the browsing flow, the navigation
// interface or the catalogue service. Its controls are its own: the units that
// add to it see GlowneDlaMenu, the tests and the demo shots DostepGlownego.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // `oczekiwanie` shows and ends the waits of its connection and HTTP client;
    // its status text goes into this window's status bar.
    TMainForm(bool trybTransferu, WaitIndicator *oczekiwanie, QWidget *parent = nullptr);
    ~TMainForm() override;
    void ustawOkna(OknaGlownego okna) { m_okna = std::move(okna); }

    // What the find and comparison windows know of this one (Unit1_navigate.cpp).
    Nawigacja *nawigacja() const { return m_nawigacja; }
    // What the units that add menus and status texts to it know of it.
    GlowneDlaMenu *dlaMenu() const;

    // The "Maszyny" menu says how many machines the comparison holds.
    void pokazLiczbePorownania(int liczba);
    // Adds the machine and says so in the status bar; returns what it said.
    QString dodajDoPorownania(const KluczMaszyny &klucz);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Shown, the frame is known: the window is kept inside the screen with it.
    void showEvent(QShowEvent *event) override;
    // Made smaller than designed (a small screen), the card scrolls in its pane.
    void resizeEvent(QResizeEvent *event) override;

private:
    friend DostepGlownego dostepGlownego(QMainWindow *okno);
    class DlaMenu;

    // Creation and menu (Unit1.cpp)
    void FormCreate();
    void FormDestroy();
    void Zakocz1Click();
    void BitBtn2Click();
    // Connects with the current settings and opens the group list; reports failure.
    void polaczIOtworzGrupy();
    // The group list read again with nothing chosen (S1), or the place chosen
    // in the lists read again; then the windows beside are told that the
    // database may have changed. Says what of the place was not found.
    void otworzGrupy();
    QString otworzListyPonownie(const Przegladanie::Miejsce &miejsce, const QString &gdzie);
    void ogloszBaze();
    // The status box and its tooltip (the server connected to) as the connection is now.
    void pokazStanPolaczenia();

    // Options (Unit1_options.cpp)
    void Opcje1Click();

    // Help menu (Unit1_help.cpp)
    void Jakuywa1Click();
    void Pomoconline1Click();
    void Licencja1Click();
    void Zmiany1Click();
    void Sprawdwersj1Click();
    void OProgramie1Click();

    // Comparing and exporting machines (Unit1_compare.cpp)
    void DodajDoPorownania1Click();
    void Porownaj1Click();
    void KartaPdf1Click();
    void DrukujKarte1Click();
    // A passing notice in the status bar, gone after a few seconds.
    // With a file, the message offers to open it.
    void pokazKomunikat(const QString &tekst, const QString &plik = QString());
    void kartaDoPdf(const KluczMaszyny &klucz);
    void drukujKarte(const KluczMaszyny &klucz);
    // The machine list's context menu for a row; the caller shows it.
    QMenu *menuWiersza(int wiersz);

    // The place the user left the window at, from the user's state (clamped to
    // the screen), else the designed one; kept again when the window closes.
    void przywrocMiejsce();
    void zapamietajMiejsce() const;

    void budujOkno();
    void budujMenu();
    void budujPorownanie();
    Nawigacja *utworzNawigacje();
    std::unique_ptr<GlowneDlaMenu> utworzDlaMenu();

    bool m_trybTransferu;
    WaitIndicator *m_oczekiwanie;
    OknaGlownego m_okna;
    KatalogPrzelaczany *m_katalog = nullptr;
    Nawigacja *m_nawigacja = nullptr;
    // The receiver of what the window and its units hear from its parts,
    // destroyed first: nothing of theirs runs while the parts close.
    QObject *m_kontekst = nullptr;
    std::unique_ptr<GlowneDlaMenu> m_dlaMenu;
    MiejscaMenu m_miejsca;

    // Components
    Polaczenie *UniConnection1 = nullptr;
    HttpClient *IdHTTP1 = nullptr;
    Przegladanie *przegladanie = nullptr;
    Karta *karta = nullptr;
    // The designed size, the smallest unless the screen is smaller still.
    QSize m_rozmiarBazowy;

    // Controls
    QWidget *ToolBar1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    // The lists' data sources: the shown field "nazwa" of UniQuery1 and UniQuery2, key "id".
    KolumnaListy *ListaGrup = nullptr;
    KolumnaListy *ListaFirm = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *BitBtn2 = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QWidget *Panel1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Komunikat1 = nullptr;

    // Menu
    QMenu *Pliki1 = nullptr;
    QAction *Zakocz1 = nullptr;
    QAction *Opcje1 = nullptr;
    QAction *PustaPozycja = nullptr;
    // Finding, comparing and exporting machines; the find entries come first
    // (app/windows.cpp adds them).
    QMenu *Maszyny1 = nullptr;
    QMenu *Pomoc1 = nullptr;
    QAction *Jakuywa1 = nullptr;
    QAction *Wskazwki1 = nullptr;
    QAction *Pomoconline1 = nullptr;
    QAction *Licencja1 = nullptr;
    QAction *Zmiany1 = nullptr;
    QAction *Sprawdwersj1 = nullptr;
    QAction *OProgramie1 = nullptr;
    QAction *DodajDoPorownania1 = nullptr;
    QAction *Porownaj1 = nullptr;
    QAction *KartaPdf1 = nullptr;
    QAction *DrukujKarte1 = nullptr;
};
