#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

// A whole answer of the catalogue: its field names and their Qt types, and
// every row's values in field order (NULL is a null value of the field's type).
// The server's client reads its results straight into it.
struct Tabela {
    QStringList names;
    QList<QMetaType> types;
    QList<QVariantList> rows;
};
