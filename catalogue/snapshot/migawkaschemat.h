#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the catalogue on disk holds, shared by its writer and its reader.
namespace Migawka::Schemat
{

// SQLite's application_id of the file ("KoKa") and the program's mark in k_meta.
inline constexpr quint32 kIdentyfikator = 0x4b6f4b61;
inline constexpr char kProgram[] = "korvalo-katalog";

struct TabelaKatalogu {
    QString nazwa;
    // Only live rows (xi = 0): no statement reads a deleted row of the table.
    bool tylkoZywe = true;
    // The fields a deleted row keeps (the rest is NULL), where deleted rows are kept.
    QStringList usunieteZachowuja;
    // Text columns some statement sorts by: each gets the server's order as a number.
    QStringList porzadek;
};

inline const QList<TabelaKatalogu> &tabele()
{
    static const QList<TabelaKatalogu> t{
        // S1 does not look at a group type's deletion mark.
        {QStringLiteral("TypGrupy"), false, {}, {}},
        {QStringLiteral("Grupa"), true, {}, {QStringLiteral("nazwa")}},
        // S2 looks at neither the firm's nor the machine's deletion mark.
        {QStringLiteral("Firma"),
         false,
         {QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("xi")},
         {QStringLiteral("nazwa")}},
        {QStringLiteral("Zrudlo"), true, {}, {}},
        {QStringLiteral("Maszyna"),
         false,
         {QStringLiteral("id"), QStringLiteral("grupa"), QStringLiteral("xi")},
         {QStringLiteral("nazwa"), QStringLiteral("typ")}},
        {QStringLiteral("Mas_Fir"), true, {}, {}},
        {QStringLiteral("Jednostki"), true, {}, {}},
        {QStringLiteral("Parametry"), true, {}, {QStringLiteral("nazwa")}},
        {QStringLiteral("Mas_Par"), true, {}, {}},
        {QStringLiteral("Gru_Par"), true, {}, {}},
        {QStringLiteral("Mas_Pli"), true, {}, {}},
    };
    return t;
}

// The column that holds the server's order of a text column.
inline QString ranga(const QString &kolumna)
{
    return QStringLiteral("_r_") + kolumna;
}

} // namespace Migawka::Schemat
