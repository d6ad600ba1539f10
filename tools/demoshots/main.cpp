// korvalo-demoshots: opens the program's windows on the demo catalogue (the
// settings in KORVALO_CONFIG), picks a group, a firm and a machine the way a
// user does, and saves main.png, card.png (the machine card alone), options.png,
// about.png and find.png (the find window) into a folder; then compare.png (three
// ploughs compared against the first), karta.pdf (a plough's card) and
// porownanie.pdf (the comparison), which scripts/screenshots renders to pictures.
#include "app/Korvalo4.h"
#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/dbclient.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "catalogue/katalog.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/compare/PorownanieU.h"
#include "windows/find/SzukajU.h"
#include "windows/info/About.h"
#include "windows/main/dostepglownego.h"
#include "windows/main/karta.h"
#include "windows/main/przegladanie.h"
#include "windows/options/OpcjeU.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QWindow>
#include <cstdio>
#include <stdexcept>

namespace
{
// Spins the event loop for the whole of ms, even when nothing is pending: one processEvents call
// returns as soon as the queue is empty, so the loop keeps calling it and still picks up timers,
// replies and repaints that come later.
void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Searches top to bottom and returns the first row whose shown text matches exactly. A null model
// skips the loop and ends in the same exception as a missing text, so callers use the row without
// checking it, and main turns the exception into exit code 1.
int rowOf(const QAbstractItemModel *model, int column, const QString &text)
{
    for (int r = 0; model && r < model->rowCount(); ++r) {
        if (model->index(r, column).data().toString() == text)
            return r;
    }
    throw std::runtime_error(QStringLiteral("\"%1\" is not in the list").arg(text).toStdString());
}

// The row is looked up in modelColumn, the column the combo displays. The closing settle gives the
// handlers 300 ms to fill whatever depends on this choice before the caller goes on.
void choose(QComboBox *combo, const QString &text)
{
    const int row = rowOf(combo->model(), combo->modelColumn(), text);
    combo->setCurrentIndex(row);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so it is
    // emitted by hand for the handlers that listen to it.
    emit combo->activated(row);
    settle();
}

// grab renders the widget itself, without a window frame, so the same call serves a whole window
// and a single child such as the card.
void save(QWidget *w, const QString &path)
{
    settle();
    if (!w->grab().save(path, "PNG"))
        throw std::runtime_error(("cannot write " + path).toStdString());
    std::fprintf(stderr, "korvalo-demoshots: %s\n", qPrintable(path));
}
} // namespace

// Returns 0 when all the files were written, 2 for wrong arguments and 1 for an exception;
// pictures saved before the failure stay in the folder.
int main(int argc, char **argv)
{
    DbClient::initLibrary();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The count includes the program name: 2 means OUTDIR alone, 5 means OUTDIR with all three
    // names. With 3 or 4 it stops, so given names are not mixed with the default ones.
    if (args.size() != 2 && args.size() != 5) {
        std::fprintf(stderr, "usage: korvalo-demoshots OUTDIR [GROUP FIRM MACHINE]\n");
        return 2;
    }
    const QDir out(args[1]);
    const QString group = args.size() == 5 ? args[2] : QStringLiteral("Kombajny zbożowe");
    const QString firm = args.size() == 5 ? args[3] : QStringLiteral("Kombajnownia Płońsk");
    const QString machine = args.size() == 5 ? args[4] : QStringLiteral("Płon Rotor 800");
    QApplication::setApplicationName(QStringLiteral("korvalo"));
    MessageBoxes::setApplicationTitle(QStringLiteral("Korvalo"));
    wypelnijWersje();

    try {
        utworzOkna(false);
        const DostepGlownego d = dostepGlownego(okna().oknoGlowne());
        const DostepGlownego *main = &d;
        okna().AboutBox()->wypelnijEtykiety();
        main->okno->move(0, 0);
        main->okno->show();
        settle(800);
        // Checked before the first choice, because with an empty list rowOf would only report that
        // the group is not in the list, which says nothing about the server.
        if (!main->UniConnection1 || main->DBLookupComboBox1->count() == 0)
            throw std::runtime_error("no groups: is the demo catalogue server running?");

        choose(main->DBLookupComboBox1, group);
        choose(main->DBLookupComboBox2, firm);
        // The column is found by its field name once and used again for the ploughs further down,
        // so it relies on the field keeping its place when another group is listed.
        const int nazwa = main->przegladanie->UniQuery3->model()->column(QStringLiteral("nazwa"));
        const QModelIndex cell =
            main->DBGrid1->model()->index(rowOf(main->DBGrid1->model(), nazwa, machine), nazwa);
        // Making the cell current does not send clicked, so the signal is emitted as well to stand
        // in for the mouse.
        main->DBGrid1->setCurrentIndex(cell);
        emit main->DBGrid1->clicked(cell);
        settle(800);
        // isVisible is true only when the widget and all its parents are shown, so this has to
        // come after the main window is shown and the click has had its 800 ms.
        if (!main->karta->Image1->isVisible())
            throw std::runtime_error("the card shows no picture: is the picture server running?");
        save(main->okno, out.filePath(QStringLiteral("main.png")));
        save(main->karta, out.filePath(QStringLiteral("card.png")));

        // The Options window with the fields of one's own settings showing.
        TOpcjeF *opcje = okna().OpcjeF();
        opcje->move(main->okno->x() + 40, main->okno->y() + 60);
        opcje->show();
        // Takes the last entry by position, not by text: an entry added after it would change what
        // options.png shows.
        opcje->ComboBox4->setCurrentIndex(opcje->ComboBox4->count() - 1);
        save(opcje, out.filePath(QStringLiteral("options.png")));
        opcje->hide();

        TAboutBox *about = okna().AboutBox();
        about->show();
        save(about, out.filePath(QStringLiteral("about.png")));
        about->hide();

        // Three ploughs side by side, added from the machine list's context menu.
        choose(main->DBLookupComboBox1, QStringLiteral("Pługi"));
        choose(main->DBLookupComboBox2, QStringLiteral("Skibomet"));
        const QAbstractItemModel *lista = main->DBGrid1->model();
        // The order matters: PZ-3 goes in first and is what index 0 means for ustawOdniesienie
        // below. The names pass through fromUtf8 because one of them holds a letter outside ASCII.
        for (const char *plug : {"Skibomet PZ-3", "Skibomet PZ-4", "Skibomet Obrót 5"})
            main->dodajDoPorownania(
                main->przegladanie->kluczWiersza(rowOf(lista, nazwa, QString::fromUtf8(plug))));
        TPorownanieF *porownanie = okna().PorownanieF();
        porownanie->resize(760, 560);
        porownanie->move(main->okno->x() + 30, main->okno->y() + 30);
        porownanie->show();
        // The smallest plough as the reference: the others show their differences.
        porownanie->ustawOdniesienie(0);
        save(porownanie, out.filePath(QStringLiteral("compare.png")));
        porownanie->zapiszPdf(out.filePath(QStringLiteral("porownanie.pdf")));
        porownanie->hide();

        // Reads the plough by the key of its row, with no click in the grid, so the PDF does not
        // depend on which machine the card in the main window shows. The row is sought in the
        // plough list chosen above, which must still be loaded.
        const DaneMaszyny karta = wczytajIstniejacaMaszyne(
            *main->nawigacja->katalog(), main->IdHTTP1,
            main->przegladanie->kluczWiersza(rowOf(lista, nazwa, QStringLiteral("Skibomet PZ-4"))));
        zapiszAtomowo(
            out.filePath(QStringLiteral("karta.pdf")),
            pdfKarty(karta, stopkaTeraz(main->nawigacja->katalog()->nazwaBazy()), QLocale()));

        // The find window: "plug" and the ploughs that need at most 100 kW, the
        // parameters offered with their units.
        TSzukajF *szukaj = okna().SzukajF();
        szukaj->move(main->okno->x() + 30, main->okno->y() + 40);
        szukaj->resize(820, 440);
        szukaj->show();
        settle();
        szukaj->Edit1->setText(QStringLiteral("plug"));
        // findText gives -1 when the label, unit included, is not offered. Passing that on to
        // setCurrentIndex would just clear the combo, and the picture would show a search without
        // the power limit.
        const int moc = szukaj->ComboBoxParametr[0]->findText(QStringLiteral("zapotrz.mocy [kW]"));
        if (moc < 0)
            throw std::runtime_error("the find window offers no \"zapotrz.mocy [kW]\"");
        szukaj->ComboBoxParametr[0]->setCurrentIndex(moc);
        szukaj->EditDo[0]->setText(QStringLiteral("100"));
        // No button is pressed: the search has to start from the edits themselves and deliver its
        // rows within these 800 ms, or the row check below fails.
        settle(800);
        if (szukaj->DBGrid1->model()->rowCount() == 0)
            throw std::runtime_error("the find window found no ploughs");
        save(szukaj, out.filePath(QStringLiteral("find.png")));
        szukaj->hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvalo-demoshots: %s\n", e.what());
        zniszczOkna();
        return 1;
    }
    // The windows go while app still exists, since Qt widgets must not outlive the QApplication.
    // The catch block does the same before it returns.
    zniszczOkna();
    return 0;
}
