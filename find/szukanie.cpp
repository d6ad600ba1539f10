/*
 * Links the main window's menu, its machine card and the state file of recent machines. When the
 * card shows a machine, maszynaPokazana leads to zapamietaj, which puts it at the top of the
 * current database's list and rebuilds the submenu. Choosing an entry goes the other way, through
 * pokazOstatnia to the main window. The list isn't held here between calls: it is read from the
 * file each time, under the key of the connection in use.
 */
#include "find/szukanie.h"

#include "catalogue/query.h"
#include "common/errordisplay.h"
#include "common/messagebox.h"
#include "find/SzukajU.h"
#include "shell/Unit1.h"
#include "shell/placement.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

SzukanieMaszyn::SzukanieMaszyn(TMainForm *okno)
    : QObject(okno), m_okno(okno), m_plik(Ostatnie::domyslnaSciezka())
{
    setObjectName(QStringLiteral("SzukanieMaszyn"));
    QMenu *menu = okno->Maszyny1;
    // First in the menu, whatever other entries are there already.
    QAction *przed = menu->actions().value(0);
    Szukaj1 = new QAction(QStringLiteral("&Szukaj maszyny..."), menu);
    Szukaj1->setObjectName(QStringLiteral("Szukaj1"));
    Szukaj1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menu->insertAction(przed, Szukaj1);
    Ostatnie1 = new QMenu(QStringLiteral("&Ostatnio oglądane"), menu);
    Ostatnie1->setObjectName(QStringLiteral("Ostatnie1"));
    menu->insertMenu(przed, Ostatnie1);

    connect(Szukaj1, &QAction::triggered, this,
            [this] { ErrorDisplay::guarded([this] { Szukaj1Click(); }); });
    // Rebuilt at each opening, as the connection, and with it the key, may have changed since.
    connect(menu, &QMenu::aboutToShow, this, &SzukanieMaszyn::odswiezMenu);
    connect(okno, &TMainForm::maszynaPokazana, this,
            [this] { ErrorDisplay::guarded([this] { zapamietaj(); }); });
    odswiezMenu();
}

TSzukajF *SzukanieMaszyn::oknoSzukania()
{
    // The QPointer turns null if the window is destroyed, and a new one is then made.
    if (!m_szukaj)
        m_szukaj = new TSzukajF(m_okno);
    return m_szukaj;
}

void SzukanieMaszyn::Szukaj1Click()
{
    TSzukajF *f = oknoSzukania();
    // Beside the main window the first time, so the card stays in sight.
    if (!f->isVisible() && !m_postawione) {
        // Set once, so later openings don't move the window again.
        m_postawione = true;
        postawObok(f, m_okno);
    }
    f->show();
    f->raise();
    f->activateWindow();
    f->Edit1->setFocus();
    // With the old text selected, typing replaces it.
    f->Edit1->selectAll();
}

QString SzukanieMaszyn::kluczBazy() const
{
    const Polaczenie *c = m_okno->UniConnection1;
    return Ostatnie::kluczBazy(c->server(), c->port(), c->database());
}

QList<OstatniaMaszyna> SzukanieMaszyn::ostatnie() const
{
    return m_plik.wczytaj().value(kluczBazy());
}

void SzukanieMaszyn::zapamietaj()
{
    Zapytanie *karta = m_okno->UniQuery4;
    // Without a row on the card there is nothing to remember.
    if (!karta->isActive() || karta->isEmpty())
        return;
    OstatniaMaszyna m;
    // The ids come from three queries, group, manufacturer and machine, which must still stand on
    // the rows the card was opened from.
    m.grupaId = m_okno->UniQuery1->asText(QStringLiteral("id"));
    m.firmaId = m_okno->UniQuery2->asText(QStringLiteral("id"));
    m.maszynaId = karta->asText(QStringLiteral("id"));
    m.nazwa = karta->asText(QStringLiteral("nazwa"));
    m.typ = karta->asText(QStringLiteral("typ"));
    m.producent = m_okno->UniQuery2->asText(QStringLiteral("nazwa"));
    // The file holds every database's list, so the whole state is read, one list changed and all
    // of it written back.
    Ostatnie::Stan stan = m_plik.wczytaj();
    const QString klucz = kluczBazy();
    stan[klucz] = Ostatnie::dodaj(stan.value(klucz), m);
    m_plik.zapisz(stan);
    odswiezMenu();
}

void SzukanieMaszyn::pokazOstatnia(const OstatniaMaszyna &m)
{
    bool jest = true;
    // If guarded gives false, the entry stays: only a false from pokazMaszyne itself means that
    // the machine is gone.
    if (!ErrorDisplay::guarded(
            [&] { jest = m_okno->pokazMaszyne(m.grupaId, m.firmaId, m.maszynaId); }))
        return;
    if (jest)
        return;
    MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już w katalogu"));
    Ostatnie::Stan stan = m_plik.wczytaj();
    const QString klucz = kluczBazy();
    stan[klucz] = Ostatnie::usun(stan.value(klucz), m);
    m_plik.zapisz(stan);
    odswiezMenu();
}

void SzukanieMaszyn::odswiezMenu()
{
    Ostatnie1->clear();
    const QList<OstatniaMaszyna> lista = ostatnie();
    for (const OstatniaMaszyna &m : lista) {
        // "&" in a name is a letter, not a keyboard mnemonic.
        QAction *a =
            Ostatnie1->addAction(QString(m.etykieta()).replace(u'&', QStringLiteral("&&")));
        // The entry is captured by value, because lista ends with this method while the action
        // lives on.
        connect(a, &QAction::triggered, this, [this, m] { pokazOstatnia(m); });
    }
    Ostatnie1->menuAction()->setEnabled(!lista.isEmpty());
}
