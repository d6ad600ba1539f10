// The one place that makes the program's windows and wires them together.
#include "app/windows.h"

#include "base/report.h"
#include "base/stanuzytkownika.h"
#include "logic/find/ostatnie.h"
#include "windows/common/Alarmu.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/common/podlacz.h"
#include "windows/common/waitindicator.h"
#include "windows/compare/PorownanieU.h"
#include "windows/find/SzukajU.h"
#include "windows/find/menuostatnich.h"
#include "windows/find/szukanie.h"
#include "windows/info/About.h"
#include "windows/info/zmianyU.h"
#include "windows/main/Unit1.h"
#include "windows/main/glownedlamenu.h"
#include "windows/main/menudoboru.h"
#include "windows/main/menukatalogu.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"
#include "windows/update/AktualU.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMenu>
#include <memory>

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
        QObject::connect(glowne->nawigacja(), &Nawigacja::nowaBaza, okno, naPolaczenie);
    }
    return okno;
}

// "Szukaj maszyny..." and "Ostatnio oglądane", first in the "Maszyny" menu.
QAction *dodajSzukanie(Okna &okna, GlowneDlaMenu *glowne, MenuOstatnich *&ostatnie)
{
    QWidget *menu = glowne->menu(MiejsceMenu::MaszynySzukanie);
    auto *szukaj = new QAction(QStringLiteral("&Szukaj maszyny..."), menu);
    szukaj->setObjectName(QStringLiteral("Szukaj1"));
    szukaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    glowne->dodaj(MiejsceMenu::MaszynySzukanie, szukaj);
    auto *lista = new QMenu(QStringLiteral("&Ostatnio oglądane"), menu);
    lista->setObjectName(QStringLiteral("Ostatnie1"));
    glowne->dodaj(MiejsceMenu::MaszynySzukanie, lista->menuAction());

    podlacz(szukaj, &QAction::triggered, glowne->wlasciciel(),
            [&okna] { okna.SzukajF()->pokaz(); });
    ostatnie = new MenuOstatnich(glowne->nawigacja(), lista);
    if (auto *maszyny = qobject_cast<QMenu *>(menu))
        QObject::connect(maszyny, &QMenu::aboutToShow, ostatnie, &MenuOstatnich::odswiez);
    return szukaj;
}

// The hooks the whole process shares, set here and nowhere else in the
// program: the user's state in the state file beside the recent machines, and
// reported errors in a message box.
void ustawHakiProcesu()
{
    const Ostatnie::Plik stan(Ostatnie::domyslnaSciezka());
    StanUzytkownika::ustawMagazyn(
        [stan](const QString &k) { return stan.ustawienie(k); },
        [stan](const QString &k, const QString &v) { stan.zapiszUstawienie(k, v); });
    Report::setErrorReporter(&MessageBoxes::showReported);
}

void zdejmijHakiProcesu()
{
    StanUzytkownika::ustawMagazyn({}, {});
    Report::setErrorReporter({});
}
} // namespace

QMainWindow *Okna::oknoGlowne() const
{
    return MainForm;
}

void Okna::pokazGlowne()
{
    MainForm->show();
}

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
    return zbuduj(m_aktual, static_cast<QWidget *>(MainForm),
                  static_cast<Wait::Indicator *>(m_oczekiwanie));
}

TPasswordDlg *Okna::PasswordDlg()
{
    return zbuduj(m_haslo, static_cast<QWidget *>(MainForm));
}

TSzukajF *Okna::SzukajF()
{
    if (!m_szukaj) {
        // The window asks its source; the source asks the catalogue the main window browses.
        m_szukaj =
            new TSzukajF(MainForm, std::make_unique<SzukanieWKatalogu>(MainForm->nawigacja()));
        QObject::connect(MainForm->nawigacja(), &Nawigacja::nowaBaza, m_szukaj,
                         &TSzukajF::nowaBaza);
        // Ctrl+D and a result's context menu add through the main window, which says so.
        m_szukaj->ustawDodawanie(
            [glowne = MainForm](const KluczMaszyny &k) { return glowne->dodajDoPorownania(k); });
    }
    return m_szukaj;
}

TPorownanieF *Okna::PorownanieF()
{
    if (!m_porownanie) {
        zbudujNaNawigacji(m_porownanie, MainForm, &TPorownanieF::nowaBaza);
        // Ctrl+F finds the next machine from the comparison too.
        m_porownanie->addAction(m_szukajMaszyny);
        // The "Maszyny" menu says how many machines the comparison holds.
        QObject::connect(m_porownanie, &TPorownanieF::zmieniono, MainForm, [this] {
            MainForm->pokazLiczbePorownania(int(m_porownanie->maszyny().size()));
        });
    }
    return m_porownanie;
}

Okna &utworzOkna(bool trybTransferu)
{
    przygotujAplikacje();
    ustawHakiProcesu();
    Okna &o = okna();
    o.m_oczekiwanie = new WaitIndicator;
    o.MainForm = new TMainForm(trybTransferu, o.m_oczekiwanie);
    o.MainForm->ustawOkna({[&o] { return o.PasswordDlg(); }, [&o] { return o.OpcjeF(); },
                           [&o] { return o.ZmianyF(); }, [&o] { return o.AlarmF(); },
                           [&o] { return o.AktualF(); }, [&o] { return o.AboutBox(); },
                           [&o] { return o.PorownanieF(); }});
    GlowneDlaMenu *glowne = o.MainForm->dlaMenu();
    o.m_szukajMaszyny = dodajSzukanie(o, glowne, o.m_ostatnie);
    // Matching machines opens find with the card's proposal.
    new MenuDoboru(glowne, [&o](const Dobor::Propozycja &p) { o.SzukajF()->dobierz(p); });
    // "Katalog", beside "Maszyny": the catalogue on disk.
    new MenuKatalogu(glowne);
    return o;
}

QMainWindow *noweOknoGlowne(bool trybTransferu, WaitIndicator *oczekiwanie, QWidget *parent)
{
    return new TMainForm(trybTransferu, oczekiwanie, parent);
}

void zniszczOkna()
{
    Okna &o = okna();
    delete o.MainForm;
    delete o.m_oczekiwanie;
    o = Okna{};
    zdejmijHakiProcesu();
}
