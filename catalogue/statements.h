#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The statement texts, built piece by piece exactly as the catalogue has always
// received them. Every key is checked to be a decimal integer first; anything
// else throws and never reaches the server. Every blank inside the texts,
// doubled and trailing ones included, belongs to them.
namespace Statements
{

bool isDecimalKey(const QString &key);
// Returns the key unchanged, or throws a conversion error naming it.
QString checkedKey(const QString &key);

// S1, group list (UniQuery1, the group drop-down), run at every connect: live groups
// that have a type, by name; id, nazwa, nazwa1, typ_tarnix7, silnik.
QString S1();
// S2, manufacturer list (UniQuery2, the manufacturer drop-down), run when a group is
// chosen: firms with a live type-1 link to a machine of the group, by name; id, nazwa.
QString S2(const QString &groupId);
// S3, machine list (UniQuery3, DBGrid1), run when a manufacturer is chosen: live
// machines of the group linked to the firm by any live link; id, nazwa, typ.
QString S3(const QString &groupId, const QString &firmId);
// S4, machine record (UniQuery4, the card's fields), run when a machine is clicked:
// every column of the live machine.
QString S4(const QString &machineId);
// S5, parameter table (UniQuery5, DBGrid2), run after S4: the machine's live values
// with parameter name and unit. The transfer's parameter lookup (S8) re-runs this
// text, copied whole from UniQuery5 into the scratch query UniQuery7.
QString S5(const QString &machineId);
// S6, source name (scratch query UniQuery7), after S5: the name of the machine's
// live data source, the folder of its pictures on the catalogue web server.
QString S6(const QString &sourceId);
// S7, picture files (scratch query UniQuery7), after S6: the machine's live files of
// kind 1; the first non-empty name is the picture shown on the card.
QString S7(const QString &machineId);
// S9, group parameters (scratch query UniQuery7), for the transfer record: the
// group's default values, taken where the machine lacks a parameter.
QString S9(const QString &groupId);

// A prepared statement: every value travels bound to a "?" of the text.
struct Prepared {
    QString sql;
    QVariantList values;
};

// The most rows a machine search fetches: one more than it shows, to know there are more.
constexpr int findShown = 500;

// One parameter condition of a machine search; a missing bound is open.
struct FindRange {
    QString parameterId;
    std::optional<double> from, to;
};

struct FindCriteria {
    // Each must begin a word of the name, the type, the manufacturer or the group
    // (catalogue/snapshot/szukanie.h: case and diacritics never count; a word typed with
    // punctuation in it is the words between).
    QStringList words;
    QString groupId; // empty: every group
    QString firmId;  // empty: every manufacturer
    QList<FindRange> ranges;
    // The machine's price (Maszyna.cena, thousands of złoty); a machine without one
    // does not match a price range.
    std::optional<double> priceFrom, priceTo;
    // The order the rows come in, so that the first rows are the first of the
    // order the user sees: -1 name and type; 0 name, 1 type, 2 manufacturer,
    // 3 group, 4 price, 5 + i the i-th range's lowest value. Empty values last.
    int orderColumn = -1;
    bool descending = false;
};

// A LIKE pattern ("%word%") that matches the word literally, "%" and "_" included.
QString likeContains(const QString &word);

// Machines as the lists show them (live rows, manufacturer links), matched as
// catalogue/snapshot/szukanie.h says, sorted by name and type (a
// machine's manufacturers in no set order), at most findShown + 1 rows. Fields: id, nazwa, typ,
// firma, producent, grupa, grupa_nazwa, cena, then w1_od, w1_do, ... per range (lowest and highest
// value).
Prepared findMachines(const FindCriteria &criteria);

// Whether the firm is on the group's manufacturer list (S2) and the machine on the
// group and firm's machine list (S3): one row, field "jest" 1 or 0. Asked before
// anything is chosen for the user, so a machine that is gone changes nothing.
Prepared machineListed(const QString &groupId, const QString &firmId, const QString &machineId);

// Parameters that live machines of the group (or of every group) have.
// Fields: id, nazwa, jednostka.
Prepared findParameters(const QString &groupId);

// Manufacturers as the manufacturer list names them (live firms with a live
// type-1 link to a live machine), of the group or of every group, by name.
// Fields: id, nazwa.
Prepared findFirms(const QString &groupId);

} // namespace Statements
