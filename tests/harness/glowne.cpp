#include "harness/glowne.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "windows/common/nawigacja.h"
#include "windows/katalog/PostepU.h"
#include "windows/main/karta.h"
#include "windows/main/przegladanie.h"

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

namespace
{
template <typename T> T *nazwany(QObject *o, const char *nazwa)
{
    return o->findChild<T *>(QLatin1String(nazwa));
}
} // namespace

Glowne::Glowne(QMainWindow *o) : okno(o)
{
#define KORVALO_ZNAJDZ(pole) pole = nazwany<std::remove_pointer_t<decltype(pole)>>(okno, #pole)
    KORVALO_ZNAJDZ(UniConnection1);
    IdHTTP1 = okno->findChild<HttpClient *>(QString(), Qt::FindDirectChildrenOnly);
    przegladanie = okno->findChild<Przegladanie *>();
    karta = okno->findChild<Karta *>();
    KORVALO_ZNAJDZ(UniQuery1);
    KORVALO_ZNAJDZ(UniQuery2);
    KORVALO_ZNAJDZ(UniQuery3);
    KORVALO_ZNAJDZ(UniQuery4);
    KORVALO_ZNAJDZ(UniQuery5);
    KORVALO_ZNAJDZ(UniQuery7);
    KORVALO_ZNAJDZ(ToolBar1);
    KORVALO_ZNAJDZ(DBLookupComboBox1);
    KORVALO_ZNAJDZ(DBLookupComboBox2);
    KORVALO_ZNAJDZ(ToolButton1);
    KORVALO_ZNAJDZ(BitBtn1);
    KORVALO_ZNAJDZ(BitBtn2);
    KORVALO_ZNAJDZ(Panel1);
    KORVALO_ZNAJDZ(Panel2);
    KORVALO_ZNAJDZ(DBGrid1);
    KORVALO_ZNAJDZ(Splitter1);
    KORVALO_ZNAJDZ(CheckBox1);
    KORVALO_ZNAJDZ(Komunikat1);
    KORVALO_ZNAJDZ(DBText1);
    KORVALO_ZNAJDZ(DBEdit1);
    KORVALO_ZNAJDZ(DBEdit2);
    KORVALO_ZNAJDZ(DBEdit3);
    KORVALO_ZNAJDZ(DBEdit4);
    KORVALO_ZNAJDZ(DBEdit5);
    KORVALO_ZNAJDZ(DBEdit6);
    KORVALO_ZNAJDZ(DBText2);
    KORVALO_ZNAJDZ(Image1);
    KORVALO_ZNAJDZ(DBGrid2);
    KORVALO_ZNAJDZ(Pliki1);
    KORVALO_ZNAJDZ(Maszyny1);
    KORVALO_ZNAJDZ(Pomoc1);
    KORVALO_ZNAJDZ(Zakocz1);
    KORVALO_ZNAJDZ(Opcje1);
    KORVALO_ZNAJDZ(PustaPozycja);
    KORVALO_ZNAJDZ(Jakuywa1);
    KORVALO_ZNAJDZ(Wskazwki1);
    KORVALO_ZNAJDZ(Pomoconline1);
    KORVALO_ZNAJDZ(Licencja1);
    KORVALO_ZNAJDZ(Zmiany1);
    KORVALO_ZNAJDZ(Sprawdwersj1);
    KORVALO_ZNAJDZ(OProgramie1);
    KORVALO_ZNAJDZ(DodajDoPorownania1);
    KORVALO_ZNAJDZ(Porownaj1);
    KORVALO_ZNAJDZ(KartaPdf1);
    KORVALO_ZNAJDZ(DrukujKarte1);
#undef KORVALO_ZNAJDZ
}

Nawigacja *Glowne::nawigacja() const
{
    return okno->findChild<Nawigacja *>(QString(), Qt::FindDirectChildrenOnly);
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
    QMetaObject::invokeMethod(okno, "polaczIOtworzGrupy", Qt::DirectConnection);
}

void Glowne::kartaDoPdf(const KluczMaszyny &klucz)
{
    QMetaObject::invokeMethod(okno, "kartaDoPdf", Qt::DirectConnection, Q_ARG(KluczMaszyny, klucz));
}

QMenu *Glowne::menuWiersza(int wiersz)
{
    QMenu *menu = nullptr;
    QMetaObject::invokeMethod(okno, "menuWiersza", Qt::DirectConnection,
                              Q_RETURN_ARG(QMenu *, menu), Q_ARG(int, wiersz));
    return menu;
}

QString Glowne::dodajDoPorownania(const KluczMaszyny &klucz)
{
    QString tekst;
    QMetaObject::invokeMethod(okno, "dodajDoPorownania", Qt::DirectConnection,
                              Q_RETURN_ARG(QString, tekst), Q_ARG(KluczMaszyny, klucz));
    return tekst;
}

QMainWindow *oknoGlowne()
{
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
    g.emplace(o);
    return &*g;
}

bool zapiszKatalogBezZdjec(QMainWindow *okno)
{
    auto *zapisz = nazwany<QAction>(okno, "ZapiszKatalog1");
    auto *postep = nazwany<TPostepF>(okno, "PostepF");
    if (!zapisz || !postep || !zapisz->isEnabled())
        return false;
    QTimer odmowa;
    QObject::connect(&odmowa, &QTimer::timeout, postep, [postep] {
        if (postep->Button2->isVisible())
            postep->Button1->click();
    });
    odmowa.start(10);
    zapisz->trigger();
    return true;
}
