// The one place that makes the program's windows and wires them together.
#include "shell/windows.h"

#include "catalogue/Haslou.h"
#include "catalogue/OpcjeU.h"
#include "catalogue/nawigacja.h"
#include "common/Alarmu.h"
#include "common/podlacz.h"
#include "compare/PorownanieU.h"
#include "find/SzukajU.h"
#include "find/menuostatnich.h"
#include "info/About.h"
#include "info/zmianyU.h"
#include "shell/Unit1.h"
#include "update/AktualU.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMenu>

Okna &okna()
{
    static Okna o;
    return o;
}

// Outside any namespace: Q_INIT_RESOURCE declares the resource's function where it stands.
static void przygotujAplikacje()
{
    // The pictures live in a static library; its resources need an explicit start.
    Q_INIT_RESOURCE(korvalo);
    // Every window is laid out in pixels for a small 8 point font.
    QFont f = QApplication::font();
    if (f.pointSizeF() > 8.0) {
        f.setPointSizeF(8.0);
        QApplication::setFont(f);
    }
}

namespace
{

// The window, made with the main window as its owner the first time it is asked for.
template <typename Okno, typename... Argumenty> Okno *zbuduj(Okno *&okno, Argumenty... argumenty)
{
    if (!okno)
        okno = new Okno(argumenty...);
    return okno;
}

// A window of the navigation interface, told of every new connection.
template <typename Okno, typename Reakcja>
Okno *zbudujNaNawigacji(Okno *&okno, TMainForm *glowne, Reakcja naPolaczenie)
{
    if (!okno) {
        okno = new Okno(glowne->nawigacja(), glowne);
        QObject::connect(glowne->nawigacja(), &Nawigacja::polaczono, okno, naPolaczenie);
    }
    return okno;
}

// "Szukaj maszyny..." and "Ostatnio oglądane", first in the "Maszyny" menu.
MenuOstatnich *dodajSzukanie(TMainForm *glowne)
{
    QMenu *menu = glowne->Maszyny1;
    QAction *przed = menu->actions().value(0);
    auto *szukaj = new QAction(QStringLiteral("&Szukaj maszyny..."), menu);
    szukaj->setObjectName(QStringLiteral("Szukaj1"));
    szukaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menu->insertAction(przed, szukaj);
    auto *lista = new QMenu(QStringLiteral("&Ostatnio oglądane"), menu);
    lista->setObjectName(QStringLiteral("Ostatnie1"));
    menu->insertMenu(przed, lista);

    podlacz(szukaj, &QAction::triggered, glowne, [] { okna().SzukajF()->pokaz(); });
    auto *ostatnie = new MenuOstatnich(glowne->nawigacja(), lista);
    QObject::connect(menu, &QMenu::aboutToShow, ostatnie, &MenuOstatnich::odswiez);
    return ostatnie;
}
} // namespace

TOpcjeF *Okna::OpcjeF()
{
    return zbuduj(m_opcje, static_cast<QWidget *>(MainForm));
}

TAboutBox *Okna::AboutBox()
{
    if (!m_about) {
        m_about = new TAboutBox(MainForm);
        m_about->wypelnijEtykiety();
    }
    return m_about;
}

TZmianyF *Okna::ZmianyF()
{
    return zbuduj(m_zmiany, static_cast<QWidget *>(MainForm));
}

TAlarmF *Okna::AlarmF()
{
    return zbuduj(m_alarm, static_cast<QWidget *>(MainForm));
}

TAktualF *Okna::AktualF()
{
    return zbuduj(m_aktual, static_cast<QWidget *>(MainForm));
}

TPasswordDlg *Okna::PasswordDlg()
{
    return zbuduj(m_haslo, static_cast<QWidget *>(MainForm));
}

TSzukajF *Okna::SzukajF()
{
    return zbudujNaNawigacji(m_szukaj, MainForm, &TSzukajF::nowaBaza);
}

TPorownanieF *Okna::PorownanieF()
{
    return zbudujNaNawigacji(m_porownanie, MainForm, &TPorownanieF::polaczono);
}

void utworzOkna(bool trybTransferu)
{
    przygotujAplikacje();
    Okna &o = okna();
    o.MainForm = new TMainForm(trybTransferu);
    o.m_ostatnie = dodajSzukanie(o.MainForm);
}

void zniszczOkna()
{
    Okna &o = okna();
    delete o.MainForm;
    o = Okna{};
}
