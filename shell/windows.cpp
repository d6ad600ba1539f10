#include "shell/windows.h"

#include "catalogue/Haslou.h"
#include "catalogue/OpcjeU.h"
#include "common/Alarmu.h"
#include "info/About.h"
#include "info/zmianyU.h"
#include "shell/Unit1.h"
#include "update/AktualU.h"

Okna &okna()
{
    static Okna o;
    return o;
}

void utworzOkna(bool trybTransferu)
{
    Okna &o = okna();
    o.MainForm = new TMainForm(trybTransferu);
    // The other windows belong to the main window so they go with it.
    o.OpcjeF = new TOpcjeF(o.MainForm);
    o.AboutBox = new TAboutBox(o.MainForm);
    o.ZmianyF = new TZmianyF(o.MainForm);
    o.AlarmF = new TAlarmF(o.MainForm);
    o.AktualF = new TAktualF(o.MainForm);
    o.PasswordDlg = new TPasswordDlg(o.MainForm);
}

void zniszczOkna()
{
    Okna &o = okna();
    delete o.MainForm;
    o = Okna{};
}
