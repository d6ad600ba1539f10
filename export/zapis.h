#pragma once

#include <QString>
#include <functional>

class QByteArray;
class QPrinter;
class QWidget;

// A file name made from a machine's name: every character a file system
// refuses (control characters and \ / : * ? " < > |) becomes "_", trailing
// dots and blanks go, and a name Windows reserves for a device gets a "_".
QString bezpiecznaNazwaPliku(const QString &nazwa);

// The file name a save proposes: the safe name with ".rozszerzenie", cut at a
// character so that the whole stays within the 255 bytes (UTF-8) a file system takes.
QString proponowanaNazwaPliku(const QString &nazwa, const QString &rozszerzenie);

// Writes the file whole or not at all: into a temporary file in the target's
// folder, renamed over the target only when every byte reached the disk.
// Otherwise the target is untouched and a KorvaloError (Io) names the file.
void zapiszAtomowo(const QString &sciezka, const QByteArray &dane);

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
