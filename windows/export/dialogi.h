#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The dialogs a save or a print asks, behind functions a test can replace.
namespace DialogiZapisu
{
// Where the next save dialog starts: the folder last saved to (kept in the
// user's state), else the user's documents folder, else the home folder.
QString folderPoczatkowy();

// Returns the chosen path, empty when cancelled.
using Plik = std::function<QString(QWidget *rodzic, const QString &tytul,
                                   const QString &proponowany, const QString &filtr)>;
// Returns true when the user chose to print.
using Druk = std::function<bool(QPrinter &drukarka, QWidget *rodzic)>;
// Paints the document onto the printer (or the preview standing for it).
using Malowanie = std::function<void(QPrinter &drukarka)>;

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr);
// A print preview of what `maluj` paints, printed from there; true when it
// was printed. The test function stands for the preview: when it answers
// true, `maluj` paints onto the printer.
bool zapytajODruk(QPrinter &drukarka, QWidget *rodzic, const Malowanie &maluj);
// A file to open, from the folder last saved to; the same test function
// answers it (with an empty proposed name).
QString zapytajOPlikDoOtwarcia(QWidget *rodzic, const QString &tytul, const QString &filtr);

// An empty function brings the standard dialog back.
void ustawDialogPliku(Plik f);
void ustawDialogDruku(Druk f);
} // namespace DialogiZapisu
