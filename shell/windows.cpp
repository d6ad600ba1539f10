#include "shell/windows.h"

#include "catalogue/Haslou.h"
#include "catalogue/OpcjeU.h"
#include "common/Alarmu.h"
#include "common/stanuzytkownika.h"
#include "find/ostatnie.h"
#include "info/About.h"
#include "info/zmianyU.h"
#include "shell/Unit1.h"
#include "update/AktualU.h"

#include <QApplication>
#include <QFont>

Okna &okna()
{
    static Okna o;
    return o;
}

static void przygotujAplikacje()
{
    // The pictures live in the static core library; its resources need an explicit start.
    Q_INIT_RESOURCE(korvalo);
    // Every window is laid out in pixels for a small 8 point font.
    QFont f = QApplication::font();
    if (f.pointSizeF() > 8.0) {
        f.setPointSizeF(8.0);
        QApplication::setFont(f);
    }
}

void utworzOkna(bool trybTransferu)
{
    przygotujAplikacje();
    // The user's settings live in the state file beside the recent machines.
    const Ostatnie::Plik stan(Ostatnie::domyslnaSciezka());
    StanUzytkownika::ustawMagazyn(
        [stan](const QString &k) { return stan.ustawienie(k); },
        [stan](const QString &k, const QString &v) { stan.zapiszUstawienie(k, v); });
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
    StanUzytkownika::ustawMagazyn({}, {});
}
