#pragma once

#include <QString>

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

} // namespace Statements
