// Matching machines from the card.
#include "windows/main/menudoboru.h"

#include "catalogue/cataloguemodel.h"
#include "catalogue/pola.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/common/podlacz.h"
#include "windows/main/glownedlamenu.h"
#include "windows/main/karta.h"

#include <QAction>
#include <QMenu>

MenuDoboru::MenuDoboru(GlowneDlaMenu *glowne, Szukanie szukanie)
    : QObject(glowne->wlasciciel()), m_karta(glowne->karta()), m_nawigacja(glowne->nawigacja()),
      m_szukanie(std::move(szukanie))
{
    QWidget *maszyny = glowne->menu(MiejsceMenu::MaszynyDobor);
    Dobierz1 = new QAction(QStringLiteral("Do&bierz ciągnik"), maszyny);
    Dobierz1->setObjectName(QStringLiteral("Dobierz1"));
    m_wybor = new QMenu(maszyny);
    m_wybor->setObjectName(QStringLiteral("DobierzGrupa1"));
    glowne->dodaj(MiejsceMenu::MaszynyDobor, Dobierz1);
    podlacz(Dobierz1, &QAction::triggered, this, &MenuDoboru::Dobierz1Click);
    // A menu bar has no aboutToShow; there the entry follows only the card's signal. In a menu,
    // this also picks up a group list that changed while the card did not.
    if (auto *menu = qobject_cast<QMenu *>(maszyny))
        connect(menu, &QMenu::aboutToShow, this, &MenuDoboru::odswiez);
    connect(m_karta, &Karta::zmieniona, this, &MenuDoboru::odswiez);
    odswiez();
}

// Worked out afresh from the card and the group list on each call, so a refresh and a later click
// each judge the state of their own moment. Empty without a machine on the card, or when
// zaproponuj finds nothing to propose.
std::optional<Dobor::Propozycja> MenuDoboru::propozycja() const
{
    if (!m_karta->jestMaszyna())
        return std::nullopt;
    const DaneMaszyny &dane = m_karta->dane();
    const CatalogueModel *grupy = m_nawigacja->grupy();
    QList<Dobor::Grupa> lista;
    // Stays false when the card's group is not in the list. Text that is no number converts to 0,
    // so such a group counts as having no engine.
    bool silnik = false;
    for (int r = 0; r < grupy->rowCount(); ++r) {
        const Dobor::Grupa g{grupy->text(r, Pola::id),
                             grupy->text(r, Pola::silnik).toDouble() != 0.0,
                             grupy->text(r, Pola::nazwa1), grupy->text(r, Pola::typTarnix7)};
        if (g.id == dane.klucz.grupaId)
            silnik = g.silnik;
        lista << g;
    }
    return Dobor::zaproponuj(silnik, dane.parametry, lista);
}

void MenuDoboru::odswiez()
{
    const std::optional<Dobor::Propozycja> p = propozycja();
    // "Do&bierz ...": the mnemonic no other item of the menu has.
    Dobierz1->setText(p ? QString(p->tytul).insert(2, u'&') : QStringLiteral("Do&bierz ciągnik"));
    Dobierz1->setEnabled(p.has_value());
    // Which group holds the tractors is the user's choice when the catalogue
    // cannot tell: one entry per power-unit group, tractors first. The old
    // entries go later, not now: this runs while one of them may be triggered.
    for (QAction *a : m_wybor->actions()) {
        m_wybor->removeAction(a);
        a->deleteLater();
    }
    if (p && !p->doWyboru.isEmpty()) {
        const CatalogueModel *grupy = m_nawigacja->grupy();
        for (const QString &id : p->doWyboru) {
            // The id itself is the entry's text when the list has no such group.
            QString nazwa = id;
            for (int r = 0; r < grupy->rowCount(); ++r) {
                if (grupy->text(r, Pola::id) == id)
                    nazwa = grupy->text(r, Pola::nazwa);
            }
            QAction *a = m_wybor->addAction(nazwa);
            a->setData(id);
            // The id is captured by value: the proposal it comes from is gone once this method
            // returns.
            podlacz(a, &QAction::triggered, this, [this, id] { szukajW(id); });
        }
        Dobierz1->setMenu(m_wybor);
    } else {
        // With no submenu the entry can be triggered itself, and Dobierz1Click takes the
        // proposal's own group.
        Dobierz1->setMenu(static_cast<QMenu *>(nullptr));
    }
}

// Asks for the proposal again, since the card may have changed after the entries were made, and
// does nothing if there is none now. The chosen group replaces the proposed one and the choices
// are cleared: with "3" and "5" offered, picking "5" hands on grupaId "5" and an empty doWyboru.
void MenuDoboru::szukajW(const QString &grupaId)
{
    std::optional<Dobor::Propozycja> p = propozycja();
    if (!p)
        return;
    p->grupaId = grupaId;
    p->doWyboru.clear();
    m_szukanie(*p);
}

void MenuDoboru::Dobierz1Click()
{
    const std::optional<Dobor::Propozycja> p = propozycja();
    // odswiez disables the action while there is no proposal, so this answers a trigger whose
    // proposal went away after the last refresh.
    if (!p) {
        MessageBoxes::plain(QStringLiteral("Wybierz maszynę z zapotrzebowaniem mocy albo ciągnik "
                                           "z podaną mocą"));
        return;
    }
    // Triggered without the choice: the likeliest group of tractors.
    szukajW(p->doWyboru.isEmpty() ? p->grupaId : p->doWyboru.first());
}
