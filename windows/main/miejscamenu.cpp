/*
 * Keeps every menu as a row of places and inserts each action before the entries of later places,
 * so the order shown depends on the order in which dodajMiejsce was called and not on which unit
 * adds first.
 */
#include "windows/main/miejscamenu.h"

#include <QAction>
#include <QWidget>

qsizetype MiejscaMenu::indeks(MiejsceMenu id) const
{
    for (std::size_t i = 0; i < m_miejsca.size(); ++i) {
        if (m_miejsca[i].id == id)
            return qsizetype(i);
    }
    qFatal("No menu place %d in the main window", int(id));
}

void MiejscaMenu::dodajMiejsce(MiejsceMenu id, QWidget *menu)
{
    m_miejsca.push_back({id, menu, {}});
}

void MiejscaMenu::dodaj(MiejsceMenu id, QAction *akcja)
{
    const auto i = std::size_t(indeks(id));
    Miejsce &m = m_miejsca[i];
    // Before the first entry still there of a later place of the same menu.
    QAction *przed = nullptr;
    // If only the later place has entries, the new action goes before its first one; if none has,
    // `przed` stays null and insertAction appends. Deleted actions leave null pointers, which are
    // skipped.
    for (std::size_t n = i + 1; n < m_miejsca.size() && !przed; ++n) {
        if (m_miejsca[n].menu != m.menu)
            continue;
        for (const QPointer<QAction> &a : m_miejsca[n].akcje) {
            if (a) {
                przed = a;
                break;
            }
        }
    }
    m.menu->insertAction(przed, akcja);
    m.akcje << akcja;
}

QWidget *MiejscaMenu::menu(MiejsceMenu id) const
{
    return m_miejsca[std::size_t(indeks(id))].menu;
}
