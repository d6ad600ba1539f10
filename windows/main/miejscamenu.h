// The main window's menus as places named by id: a unit adds its entries to a
// place, never by position or by another unit's object name.
#pragma once

#include <QList>
#include <QPointer>
#include <vector>

class QAction;
class QWidget;

// In the order they are shown; the places of one menu follow each other.
enum class MiejsceMenu {
    PasekGlowny,       // the menu bar: "Pliki", "Opcje", the empty entry, "Maszyny"
    PasekKatalog,      // the menu bar: the catalogue on disk
    PasekPomoc,        // the menu bar: "Pomoc"
    MaszynySzukanie,   // "Maszyny": finding machines
    MaszynyDobor,      // "Maszyny": matching the card's machine
    MaszynyPorownanie, // "Maszyny": comparing and exporting
};

class MiejscaMenu
{
public:
    // A place at the end of `menu` (a QMenu or the QMenuBar).
    void dodajMiejsce(MiejsceMenu id, QWidget *menu);
    // The action at the end of its place, before every later place's entries.
    // An unknown place ends the program: an entry never goes missing silently.
    void dodaj(MiejsceMenu id, QAction *akcja);
    // The menu (or the menu bar) that holds the place.
    QWidget *menu(MiejsceMenu id) const;

private:
    struct Miejsce {
        MiejsceMenu id;
        QPointer<QWidget> menu;
        QList<QPointer<QAction>> akcje;
    };
    qsizetype indeks(MiejsceMenu id) const;

    std::vector<Miejsce> m_miejsca;
};
