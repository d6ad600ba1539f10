#pragma once

class QAction;
class QMainWindow;
class QMenu;
class TMainForm;
class TOpcjeF;
class TAboutBox;
class TZmianyF;
class TAlarmF;
class TAktualF;
class TPasswordDlg;
class TSzukajF;
class TPorownanieF;
class MenuOstatnich;
class WaitIndicator;

// The program's windows. The main window is made at start-up; every other
// window is made on its first use, once, owned by the main window and kept to
// the end, so it keeps its contents between showings.
class Okna
{
public:
    TMainForm *MainForm = nullptr;
    // Shows the main window (the start-up's last step).
    void pokazGlowne();

    TOpcjeF *OpcjeF();
    TAboutBox *AboutBox();
    TZmianyF *ZmianyF();
    TAlarmF *AlarmF();
    TAktualF *AktualF();
    TPasswordDlg *PasswordDlg();
    TSzukajF *SzukajF();
    TPorownanieF *PorownanieF();
    // The main window as the tests and the demo shots reach it (DostepGlownego).
    QMainWindow *oknoGlowne() const;
    // The one form of every wait on a server.
    WaitIndicator *Oczekiwanie() const { return m_oczekiwanie; }

private:
    friend Okna &utworzOkna(bool);
    friend void zniszczOkna();
    WaitIndicator *m_oczekiwanie = nullptr;
    TOpcjeF *m_opcje = nullptr;
    TAboutBox *m_about = nullptr;
    TZmianyF *m_zmiany = nullptr;
    TAlarmF *m_alarm = nullptr;
    TAktualF *m_aktual = nullptr;
    TPasswordDlg *m_haslo = nullptr;
    TSzukajF *m_szukaj = nullptr;
    TPorownanieF *m_porownanie = nullptr;
    MenuOstatnich *m_ostatnie = nullptr;
    QAction *m_szukajMaszyny = nullptr;
};

// The windows utworzOkna made, for tests; the program's own code is handed
// what it needs and never asks here.
Okna &okna();

// Makes the main window (which connects), hands it the windows it opens and
// wires the other windows' menu entries into it.
Okna &utworzOkna(bool trybTransferu);
// Destroys every window made (tests start a fresh set per case).
void zniszczOkna();

class QMainWindow;
class QWidget;
// A main window of its own, outside the program's set, connected as at
// start-up, its waits shown by `oczekiwanie` (the bench measures making one).
QMainWindow *noweOknoGlowne(bool trybTransferu, WaitIndicator *oczekiwanie,
                            QWidget *parent = nullptr);
