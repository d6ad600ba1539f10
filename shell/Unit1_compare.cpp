// Comparing machines and taking the card out as PDF or on paper: the
// "Maszyny" menu's actions and the machine list's context menu.
#include "shell/Unit1.h"

#include "catalogue/query.h"
#include "common/errordisplay.h"
#include "common/podlacz.h"
#include "compare/PorownanieU.h"
#include "export/dialogi.h"
#include "export/strona.h"
#include "export/zapis.h"
#include "shell/windows.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QTableView>

void TMainForm::budujPorownanie()
{
    // Maszyny1, UniQuery4 and DBGrid1 must exist before this runs. It is meant for a single call:
    // a second one would append the same entries and connect the handlers again.
    Maszyny1->addSeparator();
    DodajDoPorownania1 = Maszyny1->addAction(QStringLiteral("&Dodaj do porównania"));
    DodajDoPorownania1->setObjectName(QStringLiteral("DodajDoPorownania1"));
    DodajDoPorownania1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    Porownaj1 = Maszyny1->addAction(QStringLiteral("&Porównaj maszyny..."));
    Porownaj1->setObjectName(QStringLiteral("Porownaj1"));
    KartaPdf1 = Maszyny1->addAction(QStringLiteral("&Karta maszyny do PDF..."));
    KartaPdf1->setObjectName(QStringLiteral("KartaPdf1"));
    DrukujKarte1 = Maszyny1->addAction(QStringLiteral("D&rukuj kartę..."));
    DrukujKarte1->setObjectName(QStringLiteral("DrukujKarte1"));
    DrukujKarte1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));

    podlacz(DodajDoPorownania1, &QAction::triggered, this, &TMainForm::DodajDoPorownania1Click);
    podlacz(Porownaj1, &QAction::triggered, this, &TMainForm::Porownaj1Click);
    podlacz(KartaPdf1, &QAction::triggered, this, &TMainForm::KartaPdf1Click);
    podlacz(DrukujKarte1, &QAction::triggered, this, &TMainForm::DrukujKarte1Click);

    // The card's actions need a machine on the card.
    auto ustaw = [this] {
        // An open query can still hold no rows, so both conditions count. Porownaj1 is left out of
        // the switching because its handler only shows the comparison window and takes no machine
        // from the card.
        const bool jest = UniQuery4->isActive() && !UniQuery4->isEmpty();
        DodajDoPorownania1->setEnabled(jest);
        KartaPdf1->setEnabled(jest);
        DrukujKarte1->setEnabled(jest);
    };
    connect(UniQuery4, &Zapytanie::opened, this, ustaw);
    connect(UniQuery4, &Zapytanie::closed, this, ustaw);
    // Sets the starting state by hand, since opened and closed report only later changes.
    ustaw();

    // The view emits customContextMenuRequested only under this policy.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex i = DBGrid1->indexAt(pos);
        // A click below the last row hits no cell and gets no menu.
        if (!i.isValid())
            return;
        // The point comes in the viewport's coordinates, which indexAt also expects, so the
        // viewport maps it to the screen. Mapping through the grid itself would shift the menu by
        // the size of the headers. popup() returns at once, which is why the menu has to delete
        // itself.
        menuWiersza(i.row())->popup(DBGrid1->viewport()->mapToGlobal(pos));
    });
}

// Puts the key together from the current rows of three queries: the card, the group and the firm.
// With no machine on the card it returns the key as constructed, and the methods that receive it
// turn back on an empty maszynaId.
KluczMaszyny TMainForm::kluczKarty() const
{
    KluczMaszyny k;
    if (!UniQuery4->isActive() || UniQuery4->isEmpty())
        return k;
    k.maszynaId = UniQuery4->asText(QStringLiteral("id"));
    k.nazwa = UniQuery4->asText(QStringLiteral("nazwa"));
    k.typ = UniQuery4->asText(QStringLiteral("typ"));
    k.grupaId = UniQuery1->asText(QStringLiteral("id"));
    k.grupa = UniQuery1->asText(QStringLiteral("nazwa"));
    k.firmaId = UniQuery2->asText(QStringLiteral("id"));
    k.producent = UniQuery2->asText(QStringLiteral("nazwa"));
    return k;
}

// Reads the given row straight from the list's model instead of the current row, so the machine
// under the mouse need not be the one on the card.
KluczMaszyny TMainForm::kluczWiersza(int wiersz) const
{
    KluczMaszyny k;
    k.maszynaId = UniQuery3->model()->text(wiersz, QStringLiteral("id"));
    if (k.maszynaId.isEmpty())
        return k;
    k.nazwa = UniQuery3->model()->text(wiersz, QStringLiteral("nazwa"));
    k.typ = UniQuery3->model()->text(wiersz, QStringLiteral("typ"));
    // The list holds the machines of the chosen group and firm.
    k.grupaId = UniQuery1->asText(QStringLiteral("id"));
    k.grupa = UniQuery1->asText(QStringLiteral("nazwa"));
    k.firmaId = UniQuery2->asText(QStringLiteral("id"));
    k.producent = UniQuery2->asText(QStringLiteral("nazwa"));
    return k;
}

// Builds the menu without showing it; the caller does that. It deletes itself when closed, and
// DBGrid1 owns it until then.
QMenu *TMainForm::menuWiersza(int wiersz)
{
    auto *menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("MenuWiersza"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The key is taken once, here, and copied into both handlers. If the list is read again while
    // the menu is open, the action still concerns the machine that was clicked.
    const KluczMaszyny k = kluczWiersza(wiersz);
    QAction *dodaj = menu->addAction(QStringLiteral("Dodaj do porównania"));
    dodaj->setObjectName(QStringLiteral("DodajWiersz"));
    QAction *pdf = menu->addAction(QStringLiteral("Karta maszyny do PDF..."));
    pdf->setObjectName(QStringLiteral("KartaPdfWiersz"));
    dodaj->setEnabled(!k.maszynaId.isEmpty());
    pdf->setEnabled(!k.maszynaId.isEmpty());
    podlacz(dodaj, &QAction::triggered, this, [this, k] { dodajDoPorownania(k); });
    podlacz(pdf, &QAction::triggered, this, [this, k] { kartaDoPdf(k); });
    return menu;
}

void TMainForm::DodajDoPorownania1Click()
{
    dodajDoPorownania(kluczKarty());
}

void TMainForm::Porownaj1Click()
{
    okna().PorownanieF()->pokaz(this);
}

void TMainForm::KartaPdf1Click()
{
    kartaDoPdf(kluczKarty());
}

void TMainForm::DrukujKarte1Click()
{
    drukujKarte(kluczKarty());
}

void TMainForm::dodajDoPorownania(const KluczMaszyny &klucz)
{
    if (klucz.maszynaId.isEmpty())
        return;
    // PorownanieF() makes the window on first demand and returns the same one afterwards, so keys
    // from the card and from the list's rows all reach one window.
    okna().PorownanieF()->dodaj(klucz);
}

void TMainForm::kartaDoPdf(const KluczMaszyny &klucz)
{
    if (klucz.maszynaId.isEmpty())
        return;
    // The data is read before the file is asked for, because the proposed file name is made from
    // it.
    const DaneMaszyny dane = wczytajDaneMaszyny(UniConnection1, IdHTTP1, klucz);
    // A machine "Pług" of type "U-1" gives "Pług U-1"; with an empty type it is just "Pług",
    // without a trailing space.
    const QString nazwa =
        dane.typ.isEmpty() ? dane.nazwa : dane.nazwa + QStringLiteral(" ") + dane.typ;
    const QString sciezka = DialogiZapisu::zapytajOPlik(
        this, QStringLiteral("Zapisz kartę maszyny jako PDF"),
        proponowanaNazwaPliku(nazwa, QStringLiteral("pdf")), QStringLiteral("PDF (*.pdf)"));
    // No path means no file was chosen, and the action ends before the PDF is made.
    if (sciezka.isEmpty())
        return;
    // The PDF is complete before zapiszAtomowo is entered, so an error while drawing the card
    // comes before this write begins.
    zapiszAtomowo(sciezka, pdfKarty(dane, stopkaTeraz(UniConnection1->database()), QLocale()));
}

void TMainForm::drukujKarte(const KluczMaszyny &klucz)
{
    if (klucz.maszynaId.isEmpty())
        return;
    const DaneMaszyny dane = wczytajDaneMaszyny(UniConnection1, IdHTTP1, klucz);
    QPrinter drukarka(QPrinter::HighResolution);
    drukarka.setDocName(dane.nazwa);
    // The page is set before the dialog, so the dialog receives a prepared printer and the user's
    // changes in it are not overwritten.
    ustawStroneKarty(drukarka);
    if (!DialogiZapisu::zapytajODruk(drukarka, this))
        return;
    malujKarte(drukarka, dane, stopkaTeraz(UniConnection1->database()), QLocale());
}
