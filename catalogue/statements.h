#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The statement texts, built piece by piece exactly as the catalogue has always
// received them. Every key is checked to be a decimal integer first; anything
// else throws and never reaches the server.
namespace Statements
{

bool isDecimalKey(const QString &key);
// Returns the key unchanged, or throws a conversion error naming it.
QString checkedKey(const QString &key);

QString S1();
QString S2(const QString &groupId);
QString S3(const QString &groupId, const QString &firmId);
QString S4(const QString &machineId);
QString S5(const QString &machineId);
QString S6(const QString &sourceId);
QString S7(const QString &machineId);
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
    QStringList words; // each must occur in the name, the type or the manufacturer
    QString groupId;   // empty: every group
    QList<FindRange> ranges;
};

// A LIKE pattern ("%word%") that matches the word literally, "%" and "_" included.
QString likeContains(const QString &word);

// Machines as the lists show them (live rows, manufacturer links), matched
// ignoring case and Polish diacritics, sorted by name and type (a
// machine's manufacturers in no set order), at most findShown + 1 rows. Fields: id, nazwa, typ,
// firma, producent, grupa, grupa_nazwa, cena, then w1_od, w1_do, ... per range (lowest and highest
// value).
Prepared findMachines(const FindCriteria &criteria);

// Parameters that live machines of the group (or of every group) have.
// Fields: id, nazwa, jednostka.
Prepared findParameters(const QString &groupId);

} // namespace Statements
