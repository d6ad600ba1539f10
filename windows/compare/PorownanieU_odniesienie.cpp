// The comparison's reference machine and the legend under its table.
#include "windows/compare/PorownanieU.h"

#include "logic/compare/modelporownania.h"
#include "logic/compare/opisy.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>

// Needs StringGrid1 to exist already, since the menu is hooked to its header.
void TPorownanieF::budujOdniesienie()
{
    Legenda = new QLabel(this);
    Legenda->setObjectName(QStringLiteral("Legenda"));
    Legenda->setAccessibleName(QStringLiteral("Legenda"));
    Legenda->setTextFormat(Qt::RichText);
    Legenda->setWordWrap(true);

    QHeaderView *naglowek = StringGrid1->horizontalHeader();
    naglowek->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(naglowek, &QWidget::customContextMenuRequested, this, [this, naglowek](QPoint pos) {
        // The index is -1 where the header has no section under the pointer, so no menu opens
        // there. Otherwise the column number is also the machine's index in m_maszyny.
        const int kolumna = naglowek->logicalIndexAt(pos);
        if (kolumna >= 0 && kolumna < m_maszyny.size())
            menuNaglowka(kolumna)->popup(naglowek->mapToGlobal(pos));
    });
}

QMenu *TPorownanieF::menuNaglowka(int kolumna)
{
    auto *menu = new QMenu(StringGrid1);
    menu->setObjectName(QStringLiteral("MenuNaglowka"));
    // popup() returns at once, so the menu deletes itself on closing; a caller must not keep the
    // pointer after that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *a = menu->addAction(QStringLiteral("Porównuj względem tej maszyny"));
    a->setObjectName(QStringLiteral("Odniesienie"));
    a->setCheckable(true);
    a->setChecked(kolumna == odniesienie());
    // Chosen again on the reference itself, it turns the differences off.
    connect(a, &QAction::triggered, this,
            [this, kolumna](bool wlaczone) { ustawOdniesienie(wlaczone ? kolumna : -1); });
    return menu;
}

int TPorownanieF::odniesienie() const
{
    return m_model->odniesienie();
}

void TPorownanieF::ustawOdniesienie(int kolumna)
{
    m_model->ustawOdniesienie(kolumna);
    // The differences make the values wider, the title one line longer.
    dopasujKolumny();
    // The legend text carries the reference's title, so it is rebuilt with each change of
    // reference.
    odswiezLegende();
}

// With the reference at 3, removing column 1 moves it to 2, removing 3 clears it and removing 4
// leaves it. A negative column clears it whatever it was. Only the model is told here: column
// widths and the legend are left to the caller.
void TPorownanieF::usunietoKolumne(int kolumna)
{
    const int o = odniesienie();
    if (kolumna < 0 || kolumna == o)
        m_model->ustawOdniesienie(-1);
    else if (kolumna < o)
        m_model->ustawOdniesienie(o - 1);
}

void TPorownanieF::odswiezLegende()
{
    const int o = odniesienie();
    // The range check leaves the name empty when there is no reference or its index lies beyond
    // the machines now held.
    const QString nazwa = o >= 0 && o < m_maszyny.size() ? tytulMaszyny(m_maszyny[o]) : QString();
    Legenda->setText(OpisyPorownania::tekstLegendy(kolorNajnizszej(), kolorNajwyzszej(), nazwa));
    Legenda->setVisible(!m_maszyny.isEmpty());
}
