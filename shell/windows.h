#pragma once

class TMainForm;
class TOpcjeF;
class TAboutBox;
class TZmianyF;
class TAlarmF;
class TAktualF;
class TPasswordDlg;

// The program's windows, each created once at start-up and kept to the end.
struct Okna {
    TMainForm *MainForm = nullptr;
    TOpcjeF *OpcjeF = nullptr;
    TAboutBox *AboutBox = nullptr;
    TZmianyF *ZmianyF = nullptr;
    TAlarmF *AlarmF = nullptr;
    TAktualF *AktualF = nullptr;
    TPasswordDlg *PasswordDlg = nullptr;
};

Okna &okna();

// Creates every window in the start-up order; the main window first.
void utworzOkna(bool trybTransferu);
// Destroys them again (tests create a fresh set per case).
void zniszczOkna();
