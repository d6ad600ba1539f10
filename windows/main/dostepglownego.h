// The main window's parts and controls, typed, for the tests and the demo
// shots. The window keeps them private; a renamed one breaks the build that
// reads it here, not a lookup at run time.
#pragma once

#include <QString>
#include <functional>

class HttpClient;
class Karta;
class Nawigacja;
class Polaczenie;
class Przegladanie;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
struct KluczMaszyny;

struct DostepGlownego {
    QMainWindow *okno = nullptr;

    Polaczenie *UniConnection1 = nullptr;
    HttpClient *IdHTTP1 = nullptr;
    Przegladanie *przegladanie = nullptr;
    Karta *karta = nullptr;
    Nawigacja *nawigacja = nullptr;

    QWidget *ToolBar1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr;
    QToolButton *ToolButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QWidget *Panel1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    // Made with the first notice: null until then.
    QLabel *Komunikat1 = nullptr;

    QMenu *Pliki1 = nullptr, *Maszyny1 = nullptr, *Pomoc1 = nullptr;
    QAction *Zakocz1 = nullptr, *Opcje1 = nullptr, *PustaPozycja = nullptr, *Jakuywa1 = nullptr,
            *Wskazwki1 = nullptr, *Pomoconline1 = nullptr, *Licencja1 = nullptr, *Zmiany1 = nullptr,
            *Sprawdwersj1 = nullptr, *OProgramie1 = nullptr;
    QAction *DodajDoPorownania1 = nullptr, *Porownaj1 = nullptr, *KartaPdf1 = nullptr,
            *DrukujKarte1 = nullptr;

    // The window's own actions.
    std::function<void()> polaczIOtworzGrupy;
    std::function<void(const KluczMaszyny &)> kartaDoPdf;
    std::function<QMenu *(int)> menuWiersza;
    std::function<QString(const KluczMaszyny &)> dodajDoPorownania;
};

// The parts of `okno`, the program's main window, as they are now. Any other
// window ends the program, naming it: a test never runs on a null control.
DostepGlownego dostepGlownego(QMainWindow *okno);
