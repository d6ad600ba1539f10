#pragma once

class QAction;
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

// The program's windows. The main window is made at start-up; every other
// window is made on its first use, once, owned by the main window and kept to
// the end, so it keeps its contents between showings.
class Okna
{
public:
    TMainForm *MainForm = nullptr;

    TOpcjeF *OpcjeF();
    TAboutBox *AboutBox();
    TZmianyF *ZmianyF();
    TAlarmF *AlarmF();
    TAktualF *AktualF();
    TPasswordDlg *PasswordDlg();
    TSzukajF *SzukajF();
    TPorownanieF *PorownanieF();

private:
    friend void utworzOkna(bool);
    friend void zniszczOkna();
    TOpcjeF *m_opcje = nullptr;
    TAboutBox *m_about = nullptr;
    TZmianyF *m_zmiany = nullptr;
    TAlarmF *m_alarm = nullptr;
    TAktualF *m_aktual = nullptr;
    TPasswordDlg *m_haslo = nullptr;
    TSzukajF *m_szukaj = nullptr;
    TPorownanieF *m_porownanie = nullptr;
    MenuOstatnich *m_ostatnie = nullptr;
};

Okna &okna();

// Makes the main window (which connects) and wires the other windows' menu
// entries into it.
void utworzOkna(bool trybTransferu);
// Destroys every window made (tests start a fresh set per case).
void zniszczOkna();
