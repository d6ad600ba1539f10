/*
 * Cleans file names, writes files atomically and asks for a save path or a printer. These steps do
 * not call one another: it is up to the caller to clean the name, ask for the path and then write.
 * The last folder is kept through StanUzytkownika, while the replacement dialogs live in
 * function-local statics for the life of the process.
 */
#include "export/zapis.h"

#include "common/errors.h"
#include "common/stanuzytkownika.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

QString bezpiecznaNazwaPliku(const QString &nazwa)
{
    QString s;
    s.reserve(nazwa.size());
    for (const QChar c : nazwa) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c))
            s += u'_';
        else
            s += c;
    }
    // The end is stripped after the replacement, so "Prasa 2. ." becomes "Prasa 2"; a name of dots
    // alone ends up empty and is returned as "_" below.
    while (!s.isEmpty() && (s.endsWith(u'.') || s.endsWith(u' ')))
        s.chop(1);
    s = s.trimmed();
    if (s.isEmpty())
        return QStringLiteral("_");
    static const QStringList zarezerwowane{
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
        QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
        QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"),
        QStringLiteral("LPT6"), QStringLiteral("LPT7"), QStringLiteral("LPT8"),
        QStringLiteral("LPT9")};
    // The device check looks at the part before the first dot, without regard to case: "con.txt"
    // becomes "_con.txt", while "console" stays.
    const QString rdzen = s.section(u'.', 0, 0).trimmed();
    if (zarezerwowane.contains(rdzen, Qt::CaseInsensitive))
        s.prepend(u'_');
    return s;
}

void zapiszAtomowo(const QString &sciezka, const QByteArray &dane)
{
    // Returns the error instead of throwing it, so each place that fails passes the reason it has
    // just read from plik.
    auto blad = [&sciezka](const QString &powod) {
        return KorvaloError(KorvaloError::Kind::Io,
                            QStringLiteral("Nie można zapisać pliku %1\n%2")
                                .arg(QDir::toNativeSeparators(sciezka), powod));
    };
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly))
        throw blad(plik.errorString());
    // A short write sets no error by itself (a full disk, a size limit): write
    // the rest again until the system says why it cannot.
    qint64 zapisane = 0;
    // Empty data skips the loop and still commits an empty file. With 100 bytes and a first write
    // of 60, the next one starts at 60 and asks for 40.
    while (zapisane < dane.size()) {
        const qint64 n = plik.write(dane.constData() + zapisane, dane.size() - zapisane);
        if (n <= 0) {
            // Taken before cancelWriting, so the message is that of the failed write; the
            // cancelled temporary file never replaces the target.
            const QString powod = plik.errorString();
            plik.cancelWriting();
            throw blad(powod);
        }
        zapisane += n;
    }
    // commit does the rename; until it succeeds the target keeps its old content.
    if (!plik.commit())
        throw blad(plik.errorString());
}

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
} // namespace

QString folderPoczatkowy()
{
    const QString ostatni = StanUzytkownika::wartosc(StanUzytkownika::kluczFolderu());
    // A folder since removed (a USB stick, a network drive) starts in the documents again.
    if (!ostatni.isEmpty() && QFileInfo(ostatni).isDir())
        return ostatni;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString zapytajOPlik(QWidget *rodzic, const QString &tytul, const QString &nazwa,
                     const QString &filtr)
{
    const QString proponowany = QDir(folderPoczatkowy()).filePath(nazwa);
    const QString wybrany = dialogPliku()
                                ? dialogPliku()(rodzic, tytul, proponowany, filtr)
                                : QFileDialog::getSaveFileName(rodzic, tytul, proponowany, filtr);
    // Saved only after a real choice, so cancelling keeps the earlier folder.
    if (!wybrany.isEmpty())
        StanUzytkownika::zapisz(StanUzytkownika::kluczFolderu(), QFileInfo(wybrany).absolutePath());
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
