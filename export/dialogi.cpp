/*
 * Asks where to save and whether to print, either through a replacement function or through the Qt
 * dialogs. The replacements and the last folder live in function-local statics, so they are
 * created on first use and last for the process.
 */
#include "export/dialogi.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace DialogiZapisu
{
namespace
{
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
QString &ostatniFolder()
{
    static QString f;
    return f;
}
} // namespace

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr)
{
    // The documents folder is only the start; the folder of the last chosen file takes its place.
    if (ostatniFolder().isEmpty())
        ostatniFolder() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proponowany = QDir(ostatniFolder()).filePath(nazwa);
    const QString wybrany = dialogPliku()
                                ? dialogPliku()(rodzic, tytul, proponowany, filtr)
                                : QFileDialog::getSaveFileName(rodzic, tytul, proponowany, filtr);
    // A cancelled dialog returns an empty path and must not change the remembered folder.
    if (!wybrany.isEmpty())
        ostatniFolder() = QFileInfo(wybrany).absolutePath();
    return wybrany;
}

bool zapytajODruk(QPrinter &drukarka, QWidget *rodzic)
{
    if (dialogDruku())
        return dialogDruku()(drukarka, rodzic);
    QPrintDialog dialog(&drukarka, rodzic);
    return dialog.exec() == QDialog::Accepted;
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
