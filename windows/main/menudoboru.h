// Matching machines from the card: "Dobierz ciągnik" for an implement,
// "Dobierz maszyny" for a power unit, in the "Maszyny" menu.
#pragma once

#include "logic/find/dobor.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class GlowneDlaMenu;
class Karta;
class Nawigacja;

class MenuDoboru : public QObject
{
    Q_OBJECT
public:
    using Szukanie = std::function<void(const Dobor::Propozycja &)>;
    // The action joins the find entries of the "Maszyny" menu; `szukanie` opens
    // find with the proposal.
    MenuDoboru(GlowneDlaMenu *glowne, Szukanie szukanie);

    // What the machine on the card can be matched with; nothing when no machine is on
    // the card or it has no value to match on.
    std::optional<Dobor::Propozycja> propozycja() const;
    void Dobierz1Click();

    QAction *Dobierz1 = nullptr;

private:
    void odswiez();
    // The proposal, searched in this group.
    void szukajW(const QString &grupaId);

    Karta *m_karta;
    Nawigacja *m_nawigacja;
    Szukanie m_szukanie;
    QMenu *m_wybor = nullptr; // the groups to choose from, when there is a choice
};
