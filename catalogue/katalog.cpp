/*
 * Hands a request to the method that answers it, with as many keys as that takes: none for Grupy,
 * two for Maszyny, one for the others.
 */
#include "catalogue/katalog.h"

Tabela Katalog::odpowiedz(const Prosba &p)
{
    switch (p.co) {
    case Prosba::Co::Grupy:
        return grupy();
    case Prosba::Co::Firmy:
        return firmy(p.klucz);
    case Prosba::Co::Maszyny:
        return maszyny(p.klucz, p.klucz2);
    case Prosba::Co::Maszyna:
        return maszyna(p.klucz);
    case Prosba::Co::Parametry:
        return parametry(p.klucz);
    case Prosba::Co::ZrodloDanych:
        return zrodloDanych(p.klucz);
    case Prosba::Co::Pliki:
        return pliki(p.klucz);
    case Prosba::Co::ParametryGrupy:
        return parametryGrupy(p.klucz);
    }
    // A co that matches no case gets a default-made Tabela.
    return {};
}
