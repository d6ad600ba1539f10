/*
 * Checks that MiejscaMenu puts each added entry at its place's position, even when entries of
 * later places are already there. Each data row gives a sequence of additions and the texts the
 * menu must end with; the test replays the sequence on a real QMenu and QMenuBar and compares
 * both. The bar is shared by three places, so the same rule is tested there on the side.
 */
#include <QtTest>

#include "windows/main/miejscamenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Entries added to named places land in the places' order, whatever order
// the units add them in.
class TstMiejscaMenu : public QObject
{
    Q_OBJECT
private slots:
    void entriesFollowThePlacesOrder_data();
    void entriesFollowThePlacesOrder();
};

namespace
{
QStringList teksty(const QWidget *menu)
{
    QStringList t;
    // A separator is written as "-", the same sign the data rows use, so its position is compared
    // like any other entry's.
    for (const QAction *a : menu->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}
} // namespace

void TstMiejscaMenu::entriesFollowThePlacesOrder_data()
{
    // Each entry "place:text"; places S, D, P of the menu, K of the menu bar.
    QTest::addColumn<QStringList>("dodawane");
    QTest::addColumn<QStringList>("wMenu");
    QTest::newRow("in the places' order")
        << QStringList{"S:szukaj", "S:ostatnie", "D:dobierz", "P:-", "P:porownaj"}
        << QStringList{"szukaj", "ostatnie", "dobierz", "-", "porownaj"};
    QTest::newRow("the last place first")
        << QStringList{"P:-", "P:porownaj", "S:szukaj", "S:ostatnie", "D:dobierz"}
        << QStringList{"szukaj", "ostatnie", "dobierz", "-", "porownaj"};
    QTest::newRow("a middle place last")
        << QStringList{"P:-", "S:szukaj", "P:porownaj", "D:dobierz", "S:ostatnie"}
        << QStringList{"szukaj", "ostatnie", "dobierz", "-", "porownaj"};
    // "katalog" belongs to the menu bar, so it is missing from the menu's expected list and must
    // not disturb the order there.
    QTest::newRow("another menu's place between")
        << QStringList{"P:porownaj", "K:katalog", "S:szukaj"} << QStringList{"szukaj", "porownaj"};
    // Nothing is added to place D, and S must still come before P.
    QTest::newRow("an empty place between")
        << QStringList{"P:porownaj", "S:szukaj"} << QStringList{"szukaj", "porownaj"};
}

void TstMiejscaMenu::entriesFollowThePlacesOrder()
{
    QFETCH(QStringList, dodawane);
    QFETCH(QStringList, wMenu);
    QMenuBar pasek;
    auto *menu = new QMenu(QStringLiteral("Maszyny"), &pasek);
    MiejscaMenu miejsca;
    // PasekKatalog is registered but left empty while "pomoc" is added after it. A later "katalog"
    // therefore has to go in between "Maszyny" and "pomoc", not at the end.
    miejsca.dodajMiejsce(MiejsceMenu::PasekGlowny, &pasek);
    miejsca.dodaj(MiejsceMenu::PasekGlowny, menu->menuAction());
    miejsca.dodajMiejsce(MiejsceMenu::PasekKatalog, &pasek);
    miejsca.dodajMiejsce(MiejsceMenu::PasekPomoc, &pasek);
    miejsca.dodaj(MiejsceMenu::PasekPomoc, new QAction(QStringLiteral("pomoc"), &pasek));
    miejsca.dodajMiejsce(MiejsceMenu::MaszynySzukanie, menu);
    miejsca.dodajMiejsce(MiejsceMenu::MaszynyDobor, menu);
    miejsca.dodajMiejsce(MiejsceMenu::MaszynyPorownanie, menu);
    const QHash<QChar, MiejsceMenu> miejsce{{u'S', MiejsceMenu::MaszynySzukanie},
                                            {u'D', MiejsceMenu::MaszynyDobor},
                                            {u'P', MiejsceMenu::MaszynyPorownanie},
                                            {u'K', MiejsceMenu::PasekKatalog}};
    bool katalog = false;
    for (const QString &d : dodawane) {
        const MiejsceMenu m = miejsce.value(d.at(0));
        katalog |= m == MiejsceMenu::PasekKatalog;
        // "S:szukaj" splits into the letter S, which selects the place, and the text "szukaj" from
        // position 2. The place's own menu becomes the parent and so deletes the action.
        auto *a = new QAction(d.mid(2), miejsca.menu(m));
        a->setSeparator(a->text() == QLatin1String("-"));
        miejsca.dodaj(m, a);
    }
    QCOMPARE(teksty(menu), wMenu);
    // The bar is compared in every row, so an entry meant for the menu that landed on the bar
    // would show up here.
    QCOMPARE(teksty(&pasek), katalog ? (QStringList{"Maszyny", "katalog", "pomoc"})
                                     : (QStringList{"Maszyny", "pomoc"}));
}

QTEST_MAIN(TstMiejscaMenu)
#include "tst_miejscamenu.moc"
