/*
 * Keeps a menu of recently shown machines, stored in a file with a separate list for each
 * database. When the navigation reports a machine shown, its key goes into the current database's
 * list and the menu is rebuilt; choosing an entry asks the navigation to show that machine again.
 * The file is the only store, so each change is written first and odswiez then reads it back.
 */
#include "windows/find/menuostatnich.h"

#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/common/podlacz.h"

#include <QAction>
#include <QMenu>

MenuOstatnich::MenuOstatnich(Nawigacja *nawigacja, QMenu *menu)
    : QObject(menu), m_nawigacja(nawigacja), m_menu(menu), m_plik(Ostatnie::domyslnaSciezka())
{
    setObjectName(QStringLiteral("MenuOstatnich"));
    podlacz(nawigacja, &Nawigacja::maszynaPokazana, this, &MenuOstatnich::zapamietaj);
    odswiez();
}

QString MenuOstatnich::kluczBazy() const
{
    return m_nawigacja->katalog()->kluczBazy();
}

QList<OstatniaMaszyna> MenuOstatnich::ostatnie() const
{
    return m_plik.wczytaj().listy.value(kluczBazy());
}

void MenuOstatnich::zapamietaj()
{
    const KluczMaszyny k = m_nawigacja->kluczKarty();
    // A card without a machine has nothing to remember.
    if (k.maszynaId.isEmpty())
        return;
    OstatniaMaszyna m;
    m.grupaId = k.grupaId;
    m.firmaId = k.firmaId;
    m.maszynaId = k.maszynaId;
    m.nazwa = k.nazwa;
    m.typ = k.typ;
    m.producent = k.producent;
    const QString klucz = kluczBazy();
    // The list is taken from the state handed in, not from an earlier read, and the lists of other
    // databases stay as they are.
    m_plik.zmien([&](Ostatnie::Stan &stan) {
        stan.listy[klucz] = Ostatnie::dodaj(stan.listy.value(klucz), m);
        return true;
    });
    odswiez();
}

void MenuOstatnich::pokazOstatnia(const OstatniaMaszyna &m)
{
    bool jest = true;
    // A failed attempt says nothing about whether the machine exists, so the entry stays; it is
    // removed only when the call succeeds and returns false.
    if (!ErrorDisplay::guarded(
            [&] { jest = m_nawigacja->pokazMaszyne(m.grupaId, m.firmaId, m.maszynaId); }))
        return;
    if (jest)
        return;
    MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już w katalogu"));
    const QString klucz = kluczBazy();
    m_plik.zmien([&](Ostatnie::Stan &stan) {
        stan.listy[klucz] = Ostatnie::usun(stan.listy.value(klucz), m);
        return true;
    });
    odswiez();
}

void MenuOstatnich::odswiez()
{
    m_menu->clear();
    const QList<OstatniaMaszyna> lista = ostatnie();
    for (const OstatniaMaszyna &m : lista) {
        // "&" in a name is a letter, not a keyboard mnemonic.
        QAction *a = m_menu->addAction(QString(m.etykieta()).replace(u'&', QStringLiteral("&&")));
        connect(a, &QAction::triggered, this, [this, m] { pokazOstatnia(m); });
    }
    // With no entries the submenu's own item is greyed.
    m_menu->menuAction()->setEnabled(!lista.isEmpty());
}
