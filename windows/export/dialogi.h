#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The dialogs a save or a print asks, behind functions a test can replace.
namespace DialogiZapisu
{
// Where the next save dialog starts: the folder last saved to (kept in the
// user's state), else the user's documents folder.
QString folderPoczatkowy();

// Returns the chosen path, empty when cancelled.
using Plik = std::function<QString(QWidget *rodzic, const QString &tytul,
                                   const QString &proponowany, const QString &filtr)>;
// Returns true when the user chose to print.
using Druk = std::function<bool(QPrinter &drukarka, QWidget *rodzic)>;

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr);
bool zapytajODruk(QPrinter &drukarka, QWidget *rodzic);
// A file to open, from the folder last saved to; the same test function
// answers it (with an empty proposed name).
QString zapytajOPlikDoOtwarcia(QWidget *rodzic, const QString &tytul, const QString &filtr);

// An empty function brings the standard dialog back.
void ustawDialogPliku(Plik f);
void ustawDialogDruku(Druk f);
} // namespace DialogiZapisu
