/*
 * Gives tests one object with direct pointers to the main window's controls and queries, plus
 * short forwarding calls. The constructor asks dostepGlownego for the window's parts and copies
 * the pointers; card calls go on to karta, grid and parameter calls to przegladanie, the rest
 * through m_dostep. glowne() finds the window with oknoGlowne() and rebuilds its single static
 * object from it. The pointers are plain copies, so they hold only as long as the window's parts
 * live.
 */
#include "harness/glowne.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "windows/common/nawigacja.h"
#include "windows/main/karta.h"
#include "windows/main/menukatalogu.h"
#include "windows/main/przegladanie.h"
#include "windows/snapshot/PostepU.h"

#include "base/httpget.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <optional>

Glowne::Glowne(QMainWindow *o) : okno(o), m_dostep(dostepGlownego(o))
{
    const DostepGlownego &d = m_dostep;
    UniConnection1 = d.UniConnection1;
    IdHTTP1 = d.IdHTTP1;
    // The queries and card fields below are read through przegladanie and karta, so these two are
    // set first and must not be null.
    przegladanie = d.przegladanie;
    karta = d.karta;
    UniQuery1 = przegladanie->UniQuery1;
    UniQuery2 = przegladanie->UniQuery2;
    UniQuery3 = przegladanie->UniQuery3;
    UniQuery7 = przegladanie->UniQuery7;
    UniQuery4 = karta->UniQuery4;
    UniQuery5 = karta->UniQuery5;
    ToolBar1 = d.ToolBar1;
    DBLookupComboBox1 = d.DBLookupComboBox1;
    DBLookupComboBox2 = d.DBLookupComboBox2;
    ToolButton1 = d.ToolButton1;
    BitBtn1 = d.BitBtn1;
    BitBtn2 = d.BitBtn2;
    Panel1 = d.Panel1;
    Panel2 = karta;
    DBGrid1 = d.DBGrid1;
    Splitter1 = d.Splitter1;
    CheckBox1 = d.CheckBox1;
    Komunikat1 = d.Komunikat1;
    DBText1 = karta->DBText1;
    DBEdit1 = karta->DBEdit1;
    DBEdit2 = karta->DBEdit2;
    DBEdit3 = karta->DBEdit3;
    DBEdit4 = karta->DBEdit4;
    DBEdit5 = karta->DBEdit5;
    DBEdit6 = karta->DBEdit6;
    DBText2 = karta->DBText2;
    Image1 = karta->Image1;
    DBGrid2 = karta->DBGrid2;
    Pliki1 = d.Pliki1;
    Maszyny1 = d.Maszyny1;
    Pomoc1 = d.Pomoc1;
    Zakocz1 = d.Zakocz1;
    Opcje1 = d.Opcje1;
    PustaPozycja = d.PustaPozycja;
    Jakuywa1 = d.Jakuywa1;
    Wskazwki1 = d.Wskazwki1;
    Pomoconline1 = d.Pomoconline1;
    Licencja1 = d.Licencja1;
    Zmiany1 = d.Zmiany1;
    Sprawdwersj1 = d.Sprawdwersj1;
    OProgramie1 = d.OProgramie1;
    DodajDoPorownania1 = d.DodajDoPorownania1;
    Porownaj1 = d.Porownaj1;
    KartaPdf1 = d.KartaPdf1;
    DrukujKarte1 = d.DrukujKarte1;
}

Nawigacja *Glowne::nawigacja() const
{
    return m_dostep.nawigacja;
}

QString Glowne::adresObrazka() const
{
    return karta->adresObrazka();
}

void Glowne::PokazObrazek(const QString &adres)
{
    karta->PokazObrazek(adres);
}

void Glowne::DBGrid1CellClick()
{
    przegladanie->DBGrid1CellClick();
}

double Glowne::WybierzParametr(const QString &parametr)
{
    return przegladanie->WybierzParametr(parametr);
}

bool Glowne::CzySilnik()
{
    return przegladanie->CzySilnik();
}

KluczMaszyny Glowne::kluczWiersza(int wiersz) const
{
    return przegladanie->kluczWiersza(wiersz);
}

void Glowne::polaczIOtworzGrupy()
{
    m_dostep.polaczIOtworzGrupy();
}

void Glowne::kartaDoPdf(const KluczMaszyny &klucz)
{
    m_dostep.kartaDoPdf(klucz);
}

QMenu *Glowne::menuWiersza(int wiersz)
{
    return m_dostep.menuWiersza(wiersz);
}

QString Glowne::dodajDoPorownania(const KluczMaszyny &klucz)
{
    return m_dostep.dodajDoPorownania(klucz);
}

QMainWindow *oknoGlowne()
{
    // A top-level widget with the right name that is not a QMainWindow is passed over, and the
    // search goes on.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("MainForm"))
            if (auto *m = qobject_cast<QMainWindow *>(w))
                return m;
    }
    return nullptr;
}

Glowne *glowne()
{
    static std::optional<Glowne> g;
    QMainWindow *o = oknoGlowne();
    if (!o)
        return nullptr;
    // emplace destroys the previous Glowne and builds a new one in the same storage, so a window
    // made anew between calls is picked up while the returned address stays the same.
    g.emplace(o);
    return &*g;
}

bool zapiszKatalogBezZdjec(QMainWindow *okno)
{
    auto *menu = okno->findChild<MenuKatalogu *>();
    if (!menu)
        qFatal("The main window has no \"Katalog\" menu");
    if (!menu->ZapiszKatalog1->isEnabled())
        return false;
    TPostepF *postep = menu->PostepF;
    // trigger() returns only after the directly connected handlers have run, so the answer is
    // prepared beforehand. The timer fires from an event loop running meanwhile, checks every 10
    // ms whether Button2 is visible and, if so, clicks Button1. Being a local, it stops when the
    // function returns.
    QTimer odmowa;
    QObject::connect(&odmowa, &QTimer::timeout, postep, [postep] {
        if (postep->Button2->isVisible())
            postep->Button1->click();
    });
    odmowa.start(10);
    menu->ZapiszKatalog1->trigger();
    // True means the command was triggered; how the save ended is not looked at.
    return true;
}
