#pragma once

#include "catalogue/snapshot/migawkaschemat.h"
#include "catalogue/tabela.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class KorvaloError;
class Polaczenie;
namespace SqliteFile
{
struct Error;
}

// The catalogue on disk: one SQLite file holding the rows of every catalogue
// table the program reads, as the server sent them (field names and types
// included), the database it came from, the server that answered, when the
// rows were read, and a format version. KatalogMigawki answers from it.
//
// Rows kept: the live ones (xi = 0), and of the three tables whose deleted
// rows a statement still counts (TypGrupy in S1, Firma and Maszyna in S2)
// every row, a deleted one only with the fields that statement reads.
namespace Migawka
{

// The format this program writes and the newest it reads.
inline constexpr int format = 1;

struct Opis {
    QString plik;
    int format = 0;
    QString baza;         // "server:port/database" as configured
    QString nazwaBazy;    // the database's own name
    QString serwer;       // the server that answered, "host:port"
    QDateTime stan;       // when the rows were read (UTC)
    qint64 trwanieMs = 0; // how long reading them took
};

// Where the snapshot of a database lives: one file per database in the
// user's data folder (%LOCALAPPDATA%\korvalo, ~/.local/share/korvalo; the
// `dane` folder beside a portable copy).
QString sciezkaDlaBazy(const QString &kluczBazy);

// A snapshot an administrator placed (deployment setting catalogue/snapshot;
// a relative path is taken from the settings file's folder). The program only
// ever reads it. Empty when not set.
QString sciezkaWdrozenia();

// Checks that the file is a whole snapshot of a format this program reads,
// with exactly the schema the writer makes, and says what it holds. Otherwise
// throws KorvaloError (Io): "Nie można użyć katalogu z dysku <file>" with the
// reason (missing, not a catalogue file, another program's file, a newer
// format, cut short, damaged, another schema, a read past granicaOdczytuMs()).
// The file is never changed or removed.
Opis sprawdz(const QString &plik);

// How long one read of a snapshot may take (catalogue/read_timeout): a
// statement past it ends with an error.
qint64 granicaOdczytuMs();
// The reason a read of a snapshot failed, in Polish.
QString powodBledu(const SqliteFile::Error &e);

// The refusal of a snapshot of another database than the one it is used for:
// "Nie można użyć katalogu z dysku <file>", naming both databases.
KorvaloError innaBaza(const QString &plik, const QString &bazaPliku, const QString &baza);
// A downloaded file checked as sprawdz() does, and that it holds the database
// its manifest names: empty when it may be used, else why not.
QString sprawdzPobrany(const QString &plik, const QString &bazaOpisu);

struct Postep {
    enum class Etap { Tabele, Indeks };
    Etap etap = Etap::Tabele;
    QString tabela;       // the table being read
    int tabeleGotowe = 0; // tables read whole
    int tabele = 0;
    qint64 wiersze = 0;      // rows read so far, every table
    qint64 wierszeRazem = 0; // the server's estimate of all rows (may be off either way)
};
// Called after every chunk; returning false stops the save.
using Raport = std::function<bool(const Postep &)>;

enum class Wynik { Zapisano, Przerwano };

// What a save reads: every catalogue table in one state of the catalogue.
// Over the connection (zapisz() below) the reads are one consistent read on
// the server; a test may hand rows it has at hand.
class ZrodloZapisu
{
public:
    virtual ~ZrodloZapisu() = default;
    // Begins the one consistent read; returns the estimate of the rows of
    // every table (table name, rows), as far as the source knows it.
    virtual QList<std::pair<QString, qint64>> rozpocznij() = 0;
    // Ends it; `zatwierdz` false after a stop or a failure. Never throws.
    virtual void zakoncz(bool zatwierdz) = 0;
    // At most `ile` rows of the table by id, after `po` (none: from the first),
    // only live ones unless the table keeps its deleted rows: every field, in
    // the table's order, typed.
    virtual Tabela porcja(const Schemat::TabelaKatalogu &t, const QVariant &po, int ile) = 0;
    // The catalogue's order of a text column, one chunk: its distinct values
    // in that order as rows (UTF-8 bytes, rank, place), equal values under the
    // column's collation sharing a rank; at most `ile` rows after place `po`
    // (places count from 1). Read in chunks, so that no column sits in memory whole.
    virtual Tabela porcjaPorzadku(const QString &tabela, const QString &kolumna, qint64 po,
                                  int ile) = 0;
    // What the file names: "server:port/database", the database's own name,
    // the server that answered ("host:port").
    virtual QString kluczBazy() const = 0;
    virtual QString nazwaBazy() const = 0;
    virtual QString serwer() const = 0;
};

// Reads every catalogue table over the open connection in chunks of bounded
// size (by key) and writes the snapshot to `plik`, whole or not at all: a
// temporary file beside it is renamed over it only when complete and on disk.
// A stop through `raport`, an abandoned wait (Polaczenie::cutOff) or any
// failure leaves the old file as it was and no temporary file. Throws
// KorvaloError on a server error, a lost connection or a file that cannot be
// written (naming it); returns Przerwano when `raport` stopped it.
//
// The snapshot's own SQLite work runs between statements, on the caller's
// thread; the statements wait as every statement does, the window answering.
Wynik zapisz(Polaczenie &polaczenie, const QString &plik, const Raport &raport = {});
// The same from any source.
Wynik zapisz(ZrodloZapisu &zrodlo, const QString &plik, const Raport &raport = {});

} // namespace Migawka
