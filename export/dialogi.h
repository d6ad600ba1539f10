#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The dialogs a save or a print asks, behind functions a test can replace.
namespace DialogiZapisu
{
// Returns the chosen path, empty when cancelled.
using Plik = std::function<QString(QWidget *rodzic, const QString &tytul,
                                   const QString &proponowany, const QString &filtr)>;
// Returns true when the user chose to print.
using Druk = std::function<bool(QPrinter &drukarka, QWidget *rodzic)>;

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr);
bool zapytajODruk(QPrinter &drukarka, QWidget *rodzic);

// An empty function brings the standard dialog back.
void ustawDialogPliku(Plik f);
void ustawDialogDruku(Druk f);
} // namespace DialogiZapisu
