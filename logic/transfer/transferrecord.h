#pragma once

#include <QString>

// What the transfer record reads besides the card: the machine's named
// parameters (with their range and group fallbacks) and its group's codes.
class ZrodloRekordu
{
public:
    virtual ~ZrodloRekordu() = default;
    // A named parameter; 0 when it is given nowhere.
    virtual double parametr(const QString &nazwa) = 0;
    // The group is a power unit.
    virtual bool silnik() = 0;
    // The group's own type code; 0 when it has none.
    virtual qint32 kodGrupy() = 0;
};

// What the card shows of the machine, as it was read for the card: the
// identity texts, the price in thousands of złoty (0 when there is none) and
// the address of the picture it shows.
struct KartaMaszyny {
    QString grupa;
    QString producent;
    QString nazwa;
    QString typ;
    double cena = 0.0;
    QString adresObrazka;
};

// The cost-calculation program's type code of the machine.
qint32 kodTypu(ZrodloRekordu &zrodlo);

// The one-line machine transfer record, before the code page pass. Asks the
// source for each value only when its piece needs it, in the record's order.
// A control character in a text (a line break, tab, NUL) is written as a blank.
QString rekordTransferu(const KartaMaszyny &karta, ZrodloRekordu &zrodlo);
