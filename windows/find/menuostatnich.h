#pragma once

#include "logic/find/ostatnie.h"

#include <QObject>

class Nawigacja;
class QMenu;

// "Ostatnio oglądane": every machine shown on the card joins the current
// database's list of recently viewed machines; the menu lists it and shows an
// entry again through the main window's own handlers.
class MenuOstatnich : public QObject
{
    Q_OBJECT
public:
    MenuOstatnich(Nawigacja *nawigacja, QMenu *menu);

    // The current database's list, newest first.
    QList<OstatniaMaszyna> ostatnie() const;
    // Shows an entry as "Pokaż" does; a machine that is gone is said so and dropped.
    void pokazOstatnia(const OstatniaMaszyna &m);
    // Lists the current database's entries in the menu.
    void odswiez();

private:
    QString kluczBazy() const;
    void zapamietaj();

    Nawigacja *m_nawigacja;
    QMenu *m_menu;
    Ostatnie::Plik m_plik;
};
