#pragma once

#include "catalogue/findcriteria.h"
#include "catalogue/klucze.h"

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

// The catalogue's own key check (catalogue/klucze.h), by the name the statements use.
inline bool isDecimalKey(const QString &key)
{
    return Klucz::dziesietny(key);
}
inline QString checkedKey(const QString &key)
{
    return Klucz::sprawdzony(key);
}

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

// A LIKE pattern ("%word%") that matches the word literally, "%" and "_" included.
QString likeContains(const QString &word);

// Machines as the lists show them (live rows, manufacturer links), matched as
// catalogue/snapshot/slowaszukania.h says, sorted by name and type (a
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
