// Comparing machines and taking the card out as PDF or on paper: the
// "Maszyny" menu's actions and the machine list's context menu.
#include "windows/main/Unit1.h"

#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/katalogprzelaczany.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/podlacz.h"
#include "windows/compare/PorownanieU.h"
#include "windows/export/dialogi.h"
#include "windows/main/karta.h"
#include "windows/main/przegladanie.h"
#include "windows/platform/shellopen.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>

// Builds the comparison and export entries of the "Maszyny" menu and of a row's context menu, and
// carries out what they start. Both menus end in dodajDoPorownania, kartaDoPdf and drukujKarte,
// which take a machine key: the main menu passes the card's key, the context menu that of its row.
// An empty maszynaId makes these three return at once. Adding and PDF export report through
// pokazKomunikat. Maszyny1, DBGrid1, m_kontekst and karta with its UniQuery4 must exist before
// budujPorownanie runs, and menuWiersza can be called only after it, because it reads the shortcut
// of DodajDoPorownania1.
void TMainForm::budujPorownanie()
{
    auto *odstep = new QAction(Maszyny1);
    odstep->setSeparator(true);
    m_miejsca.dodaj(MiejsceMenu::MaszynyPorownanie, odstep);
    const auto akcja = [this](const QString &tekst, const char *nazwa) {
        auto *a = new QAction(tekst, Maszyny1);
        a->setObjectName(QLatin1String(nazwa));
        m_miejsca.dodaj(MiejsceMenu::MaszynyPorownanie, a);
        return a;
    };
    DodajDoPorownania1 = akcja(QStringLiteral("&Dodaj do porównania"), "DodajDoPorownania1");
    DodajDoPorownania1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    Porownaj1 = akcja(QStringLiteral("&Porównaj maszyny..."), "Porownaj1");
    KartaPdf1 = akcja(QStringLiteral("&Karta maszyny do PDF..."), "KartaPdf1");
    DrukujKarte1 = akcja(QStringLiteral("D&rukuj kartę..."), "DrukujKarte1");
    DrukujKarte1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));

    podlacz(DodajDoPorownania1, &QAction::triggered, this, &TMainForm::DodajDoPorownania1Click);
    podlacz(Porownaj1, &QAction::triggered, this, &TMainForm::Porownaj1Click);
    podlacz(KartaPdf1, &QAction::triggered, this, &TMainForm::KartaPdf1Click);
    podlacz(DrukujKarte1, &QAction::triggered, this, &TMainForm::DrukujKarte1Click);

    // The card's actions need a machine on the card.
    auto ustaw = [this] {
        const bool jest = karta->jestMaszyna();
        DodajDoPorownania1->setEnabled(jest);
        KartaPdf1->setEnabled(jest);
        DrukujKarte1->setEnabled(jest);
    };
    // With m_kontekst as the context object both connections end when it is destroyed, so ustaw is
    // not run by a query closing while the window is taken down.
    connect(karta->UniQuery4, &Zapytanie::opened, m_kontekst, ustaw);
    connect(karta->UniQuery4, &Zapytanie::closed, m_kontekst, ustaw);
    // Sets the first state by hand: a new QAction is enabled, and would stay so over an empty card
    // until the query next opened or closed.
    ustaw();

    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QModelIndex i = DBGrid1->indexAt(pos);
        QPoint gdzie = pos;
        // From the keyboard (the Menu key, Shift+F10) the menu is for the current row.
        if (!i.isValid() && DBGrid1->currentIndex().isValid() && DBGrid1->hasFocus()) {
            i = DBGrid1->currentIndex();
            gdzie = DBGrid1->visualRect(i).center();
        }
        if (!i.isValid())
            return;
        // The signal's position and visualRect are both in viewport coordinates, so the viewport
        // does the mapping; the table's own would be off by its headers. popup returns at once and
        // the menu lives on until it closes.
        menuWiersza(i.row())->popup(DBGrid1->viewport()->mapToGlobal(gdzie));
    });
}

// Makes a new menu on each call. It belongs to the table and deletes itself when closed, so one
// that is never shown stays until the table goes.
QMenu *TMainForm::menuWiersza(int wiersz)
{
    auto *menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("MenuWiersza"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read once here and copied into the lambdas below, which run after this method has returned.
    const KluczMaszyny k = przegladanie->kluczWiersza(wiersz);
    QAction *pokaz = menu->addAction(QStringLiteral("Pokaż kartę"));
    pokaz->setObjectName(QStringLiteral("PokazWiersz"));
    QAction *dodaj = menu->addAction(QStringLiteral("Dodaj do porównania"));
    dodaj->setObjectName(QStringLiteral("DodajWiersz"));
    // Said beside it, as in the "Maszyny" menu; the key itself works there.
    dodaj->setShortcut(DodajDoPorownania1->shortcut());
    dodaj->setShortcutVisibleInContextMenu(true);
    QAction *pdf = menu->addAction(QStringLiteral("Zapisz kartę jako PDF..."));
    pdf->setObjectName(QStringLiteral("KartaPdfWiersz"));
    QAction *druk = menu->addAction(QStringLiteral("Drukuj kartę..."));
    druk->setObjectName(QStringLiteral("DrukujWiersz"));
    // A row without a machine id still gets its menu, with its entries disabled.
    for (QAction *a : {pokaz, dodaj, pdf, druk})
        a->setEnabled(!k.maszynaId.isEmpty());
    menu->setDefaultAction(pokaz);
    // As a click on the row: the user's own choice, its statements and its card.
    connect(pokaz, &QAction::triggered, this, [this, wiersz] {
        // Keeps the current column: with the current cell in column 3 and wiersz 5 the index is
        // (5, 3). Without a current cell column() is -1, and column 1 is taken.
        const QModelIndex i = DBGrid1->model()->index(
            wiersz, DBGrid1->currentIndex().column() >= 0 ? DBGrid1->currentIndex().column() : 1);
        DBGrid1->setCurrentIndex(i);
        DBGrid1->selectRow(wiersz);
        // Selecting from code does not emit clicked, so it is emitted here for the slots that
        // listen to it.
        emit DBGrid1->clicked(i);
    });
    podlacz(dodaj, &QAction::triggered, this, [this, k] { dodajDoPorownania(k); });
    // The menu shows Ctrl+D beside its entry, so Ctrl+D while it is open is that
    // entry, for this row: an action in a popup alone has no shortcut of its
    // own, and the main window's Ctrl+D (the card's machine) is out of reach.
    auto *klawisz = new QShortcut(dodaj->shortcut(), menu);
    // A QShortcut fires whatever the state of the action, hence the check; without it the key
    // would close the menu of a row that has nothing to add.
    connect(klawisz, &QShortcut::activated, menu, [menu, dodaj] {
        if (!dodaj->isEnabled())
            return;
        // Closing deletes the menu through deleteLater, so dodaj still exists for the trigger that
        // follows.
        menu->close();
        dodaj->trigger();
    });
    podlacz(pdf, &QAction::triggered, this, [this, k] { kartaDoPdf(k); });
    podlacz(druk, &QAction::triggered, this, [this, k] { drukujKarte(k); });
    return menu;
}

void TMainForm::DodajDoPorownania1Click()
{
    dodajDoPorownania(karta->klucz());
}

void TMainForm::Porownaj1Click()
{
    m_okna.PorownanieF()->pokaz(this);
}

void TMainForm::KartaPdf1Click()
{
    kartaDoPdf(karta->klucz());
}

void TMainForm::DrukujKarte1Click()
{
    drukujKarte(karta->klucz());
}

void TMainForm::pokazLiczbePorownania(int liczba)
{
    Porownaj1->setText(OpisyPorownania::tekstMenu(liczba));
}

QString TMainForm::dodajDoPorownania(const KluczMaszyny &klucz)
{
    // Nothing is added or shown in this case, and the caller gets an empty text.
    if (klucz.maszynaId.isEmpty())
        return QString();
    TPorownanieF *porownanie = m_okna.PorownanieF();
    const OpisyPorownania::Dodanie wynik = porownanie->dodaj(klucz);
    // Name and type joined by a space, "Abc" and "12" giving "Abc 12"; an empty type leaves no
    // trailing space.
    const QString nazwa =
        klucz.typ.isEmpty() ? klucz.nazwa : klucz.nazwa + QStringLiteral(" ") + klucz.typ;
    // The count is taken after dodaj, so the text speaks of the comparison as it is now.
    const QString tekst = OpisyPorownania::tekstDodania(
        wynik, nazwa, int(porownanie->maszyny().size()), TPorownanieF::NajwiecejMaszyn);
    pokazKomunikat(tekst);
    return tekst;
}

void TMainForm::pokazKomunikat(const QString &tekst, const QString &plik)
{
    // A label of its own after the status panels: a temporary status bar
    // message would be drawn under the "Baza danych" box.
    if (!Komunikat1) {
        Komunikat1 = new QLabel(statusBar());
        Komunikat1->setObjectName(QStringLiteral("Komunikat1"));
        statusBar()->addWidget(Komunikat1, 1);
        // A child of the label, so that later calls find it by name and it goes when the label
        // does.
        auto *zegar = new QTimer(Komunikat1);
        zegar->setObjectName(QStringLiteral("KomunikatZegar"));
        zegar->setSingleShot(true);
        connect(zegar, &QTimer::timeout, Komunikat1, &QLabel::clear);
        connect(Komunikat1, &QLabel::linkActivated, this, [](const QString &sciezka) {
            ErrorDisplay::guarded([&] {
                if (!Platform::openUrl(QUrl::fromLocalFile(sciezka)))
                    MessageBoxes::plain(
                        QStringLiteral("Nie można otworzyć pliku %1: brak programu, który go "
                                       "otwiera")
                            .arg(QDir::toNativeSeparators(sciezka)));
            });
        });
    }
    auto *zegar = Komunikat1->findChild<QTimer *>(QStringLiteral("KomunikatZegar"));
    if (plik.isEmpty()) {
        // Plain text shows a name holding markup characters literally. The format is set on each
        // call because the other branch may have left it rich.
        Komunikat1->setTextFormat(Qt::PlainText);
        Komunikat1->setText(tekst);
        zegar->setInterval(5000);
    } else {
        // Long enough to reach the link.
        Komunikat1->setTextFormat(Qt::RichText);
        // Text and path are both escaped: a quote in the path would otherwise end the href early.
        // The label undoes it, so for "a&b.pdf" linkActivated still gives "a&b.pdf".
        Komunikat1->setText(tekst.toHtmlEscaped() +
                            QStringLiteral(" <a href=\"%1\">Otwórz</a>").arg(plik.toHtmlEscaped()));
        zegar->setInterval(30000);
    }
    // Starting a running timer begins its time anew: a second plain message 3 seconds after the
    // first is cleared at 8 seconds, not at 5.
    zegar->start();
}

void TMainForm::kartaDoPdf(const KluczMaszyny &klucz)
{
    if (klucz.maszynaId.isEmpty())
        return;
    // Read by key, not taken from the card, so a row that is not on the card can be exported too.
    // It comes before the file dialog because the proposed file name is made from it.
    const DaneMaszyny dane =
        wczytajIstniejacaMaszyne(*m_katalog, IdHTTP1, klucz, najwiekszyObrazekKarty());
    const QString nazwa =
        dane.typ.isEmpty() ? dane.nazwa : dane.nazwa + QStringLiteral(" ") + dane.typ;
    const QString sciezka = DialogiZapisu::zapytajOPlik(
        this, QStringLiteral("Zapisz kartę maszyny jako PDF"),
        proponowanaNazwaPliku(nazwa, QStringLiteral("pdf")), QStringLiteral("PDF (*.pdf)"));
    if (sciezka.isEmpty())
        return;
    // The whole PDF is made before zapiszAtomowo is entered, so an exception while drawing leaves
    // a file already at that path untouched.
    zapiszAtomowo(sciezka,
                  pdfKarty(dane, stopkaTeraz(m_katalog->nazwaBazy(), dane.stanDysku), QLocale()));
    pokazKomunikat(QStringLiteral("Zapisano kartę: %1").arg(QDir::toNativeSeparators(sciezka)),
                   sciezka);
}

void TMainForm::drukujKarte(const KluczMaszyny &klucz)
{
    if (klucz.maszynaId.isEmpty())
        return;
    const DaneMaszyny dane =
        wczytajIstniejacaMaszyne(*m_katalog, IdHTTP1, klucz, najwiekszyObrazekKarty());
    QPrinter drukarka(QPrinter::HighResolution);
    drukarka.setDocName(dane.nazwa);
    ustawStroneKarty(drukarka);
    const QString stopka = stopkaTeraz(m_katalog->nazwaBazy(), dane.stanDysku);
    // The callback holds dane and stopka by reference, so it may run only before zapytajODruk
    // returns.
    DialogiZapisu::zapytajODruk(drukarka, this, [&](QPrinter &p) {
        ErrorDisplay::guarded([&] { malujKarte(p, dane, stopka, QLocale()); });
    });
}
