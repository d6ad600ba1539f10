#pragma once

#include <QString>

class Zapytanie;

// Address of a machine's picture as the card finds it: the source folder from
// S6 (the last live row) and the first named file of kind 1 from S7, both run
// on the scratch query by its protocol and closed again however the lookup
// ends. Empty when the machine has no picture. Throws on a server error.
QString adresObrazkaMaszyny(Zapytanie &pomocnicze, const QString &xz, const QString &maszynaId);
