// Matching machines: the find window filled with a proposal's group and condition.
#include "windows/find/SzukajU.h"

#include "windows/common/errordisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

// Replaces what the fields held with a proposal's group and one parameter condition, then searches
// once. The order matters: the group is set before the lists are read for it, and the parameter
// list is filled before the condition's title is looked up in it.
void TSzukajF::dobierz(const Dobor::Propozycja &propozycja)
{
    pokaz();
    {
        // One search for the whole change, not one per field.
        const QSignalBlocker c1(Edit1), c2(ComboBox2), c3(EditCenaOd), c4(EditCenaDo),
            c5(ComboBox1);
        Edit1->clear();
        ComboBox2->setCurrentIndex(0);
        EditCenaOd->clear();
        EditCenaDo->clear();
        const int g = ComboBox1->findData(propozycja.grupaId);
        ComboBox1->setCurrentIndex(g < 0 ? 0 : g);
    }
    ErrorDisplay::guarded([this] { wypelnijParametry(); });
    ErrorDisplay::guarded([this] { wypelnijProducentow(); });
    for (int i = 0; i < warunki; ++i) {
        const QSignalBlocker c1(ComboBoxParametr[i]), c2(EditOd[i]), c3(EditDo[i]);
        int wybrany = 0;
        if (i == 0) {
            // Entry 0 means no parameter and stays chosen when no title matches. The " [" keeps
            // "moc" from matching "moc silnika [kW]".
            for (int k = 1; k < ComboBoxParametr[i]->count(); ++k) {
                // Listed with its unit: "moc [kW]".
                const QString tytul = ComboBoxParametr[i]->itemData(k, Qt::UserRole + 1).toString();
                if (tytul == propozycja.parametr ||
                    tytul.startsWith(propozycja.parametr + QStringLiteral(" ["))) {
                    wybrany = k;
                    break;
                }
            }
        }
        ComboBoxParametr[i]->setCurrentIndex(wybrany);
        // Rows after the first are emptied, so old conditions don't narrow the search.
        EditOd[i]->setText(i == 0 ? propozycja.od : QString());
        EditDo[i]->setText(i == 0 ? propozycja.doo : QString());
    }
    oznaczPola();
    Szukaj();
}
