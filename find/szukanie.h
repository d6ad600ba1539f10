#pragma once

#include "find/ostatnie.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class TMainForm;
class TSzukajF;

// The main window's find entries: "Szukaj maszyny..." and the submenu
// "Ostatnio oglądane", first in its "Maszyny" menu, and the list of recently
// viewed machines that every machine shown on the card joins.
class SzukanieMaszyn : public QObject
{
    Q_OBJECT
public:
    explicit SzukanieMaszyn(TMainForm *okno);

    // The find window, made on first use and kept.
    TSzukajF *oknoSzukania();
    void Szukaj1Click();

    // The current database's list, newest first.
    QList<OstatniaMaszyna> ostatnie() const;
    // Shows an entry as "Pokaż" does; a machine that is gone is said so and dropped.
    void pokazOstatnia(const OstatniaMaszyna &m);

    QAction *Szukaj1 = nullptr;
    QMenu *Ostatnie1 = nullptr;

private:
    QString kluczBazy() const;
    void zapamietaj();
    void odswiezMenu();

    TMainForm *m_okno;
    QPointer<TSzukajF> m_szukaj;
    bool m_postawione = false;
    Ostatnie::Plik m_plik;
};
