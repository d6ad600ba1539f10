#pragma once

#include "logic/transfer/transferrecord.h"

#include <QString>

class Zapytanie;

// The values the transfer record reads, through the catalogue service: a
// parameter is the last of the machine's rows that names it, read afresh for
// every lookup with the parameter table's own request; a zero value takes the
// middle of the row's range, and a parameter still zero the group's default.
// The group's codes are the current row of the group list.
class WartosciTransferu final : public ZrodloRekordu
{
public:
    // `pomocnicze`: the scratch query the lookups run in, closed after each;
    // `parametryMaszyny`: the query whose request gives the machine's rows;
    // `grupy`: the group list, its current row the machine's group.
    WartosciTransferu(Zapytanie &pomocnicze, const Zapytanie &parametryMaszyny,
                      const Zapytanie &grupy);

    double parametr(const QString &nazwa) override;
    // The group's default value of the parameter; 0 when it has none.
    double parametrGrupy(const QString &nazwa);
    bool silnik() override;
    qint32 kodGrupy() override;

private:
    Zapytanie &m_pomocnicze;
    const Zapytanie &m_parametryMaszyny;
    const Zapytanie &m_grupy;
};
