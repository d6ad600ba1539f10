#include "windows/export/dialogi.h"

#include "base/stanuzytkownika.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace DialogiZapisu
{
namespace
{
// Held in a function so that it is built on first use; it starts empty, which means the standard
// dialog.
Plik &dialogPliku()
{
    static Plik f;
    return f;
}
Druk &dialogDruku()
{
    static Druk f;
    return f;
}
} // namespace

QString folderPoczatkowy()
{
    const QString ostatni = StanUzytkownika::wartosc(StanUzytkownika::kluczFolderu());
    // A folder since removed (a USB stick, a network drive) starts in the documents again.
    if (!ostatni.isEmpty() && QFileInfo(ostatni).isDir())
        return ostatni;
    // Without a documents folder (a new account) a dialog given a missing one
    // would start wherever the program was started from.
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumenty.isEmpty() && QFileInfo(dokumenty).isDir())
        return dokumenty;
    return QDir::homePath();
}

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr)
{
    // The replacement function gets this full path too, not just the bare name.
    const QString proponowany = QDir(folderPoczatkowy()).filePath(nazwa);
    const QString wybrany = dialogPliku()
                                ? dialogPliku()(rodzic, tytul, proponowany, filtr)
                                : QFileDialog::getSaveFileName(rodzic, tytul, proponowany, filtr);
    if (!wybrany.isEmpty())
        StanUzytkownika::zapisz(StanUzytkownika::kluczFolderu(), QFileInfo(wybrany).absolutePath());
    return wybrany;
}

QString zapytajOPlikDoOtwarcia(QWidget *rodzic, const QString &tytul, const QString &filtr)
{
    const QString wybrany =
        dialogPliku() ? dialogPliku()(rodzic, tytul, QString(), filtr)
                      : QFileDialog::getOpenFileName(rodzic, tytul, folderPoczatkowy(), filtr);
    // Opening a file therefore also moves the folder where the next save starts.
    if (!wybrany.isEmpty())
        StanUzytkownika::zapisz(StanUzytkownika::kluczFolderu(), QFileInfo(wybrany).absolutePath());
    return wybrany;
}

bool zapytajODruk(QPrinter &drukarka, QWidget *rodzic, const Malowanie &maluj)
{
    if (dialogDruku()) {
        if (!dialogDruku()(drukarka, rodzic))
            return false;
        maluj(drukarka);
        return true;
    }
    // The preview paints the pages itself; its print button asks for the
    // printer and paints them once more onto it.
    QPrintPreviewDialog podglad(&drukarka, rodzic);
    QObject::connect(&podglad, &QPrintPreviewDialog::paintRequested, &podglad,
                     [&](QPrinter *p) { maluj(*p); });
    return podglad.exec() == QDialog::Accepted;
}

void ustawDialogPliku(Plik f)
{
    dialogPliku() = std::move(f);
}

void ustawDialogDruku(Druk f)
{
    dialogDruku() = std::move(f);
}
} // namespace DialogiZapisu
