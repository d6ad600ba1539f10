// What the units that add to the main window (the "Katalog" menu, matching,
// the find entries) see of it: named places in its menus, its status bar, its
// parts, and the one way to read the lists again. Never the window's class.
#pragma once

#include "windows/main/miejscamenu.h"
#include "windows/main/przegladanie.h"

#include <QString>

class HttpClient;
class Karta;
class KatalogPrzelaczany;
class Nawigacja;
class Polaczenie;
class QAction;
class QObject;
class QStatusBar;
class QWidget;
class WaitIndicator;

class GlowneDlaMenu
{
public:
    virtual ~GlowneDlaMenu() = default;

    // The action at the end of the named place.
    virtual void dodaj(MiejsceMenu miejsce, QAction *akcja) = 0;
    // The menu (or the menu bar) that holds the place: the owner of what is
    // added there, and the one whose aboutToShow a unit follows.
    virtual QWidget *menu(MiejsceMenu miejsce) const = 0;
    // The owner of a unit's objects: gone before the window's parts, so none
    // of them hears a part closing while the window goes.
    virtual QObject *wlasciciel() const = 0;
    // The window itself, the owner of the unit's windows.
    virtual QWidget *okno() const = 0;
    virtual QStatusBar *pasekStanu() const = 0;
    // A passing notice in the status bar.
    virtual void pokazKomunikat(const QString &tekst) = 0;

    virtual Nawigacja *nawigacja() const = 0;
    virtual KatalogPrzelaczany *katalog() const = 0;
    virtual Polaczenie *polaczenie() const = 0;
    virtual HttpClient *http() const = 0;
    virtual WaitIndicator *oczekiwanie() const = 0;
    virtual Przegladanie *przegladanie() const = 0;
    virtual Karta *karta() const = 0;

    // Connects with the current settings and opens the group list; reports failure.
    virtual void polaczIOtworzGrupy() = 0;
    // The lists read again from where the catalogue answers now, `miejsce`
    // chosen in them where it is found, and the windows beside told that the
    // database may have changed; says what of the place was not found
    // (`gdzie` ends it), empty when all was. Throws as the handlers do.
    virtual QString otworzListyPonownie(const Przegladanie::Miejsce &miejsce,
                                        const QString &gdzie) = 0;
};
