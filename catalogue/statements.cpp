#include "catalogue/statements.h"

#include "common/errors.h"

namespace Statements
{

bool isDecimalKey(const QString &key)
{
    qsizetype i = 0;
    if (key.startsWith(u'-'))
        i = 1;
    if (i >= key.size() || key.size() > 20)
        return false;
    for (; i < key.size(); ++i) {
        if (key[i] < u'0' || key[i] > u'9')
            return false;
    }
    return true;
}

QString checkedKey(const QString &key)
{
    if (!isDecimalKey(key))
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(key));
    return key;
}

QString S1()
{
    return QStringLiteral("SELECT Grupa.id, Grupa.nazwa as nazwa, TypGrupy.nazwa AS nazwa1, "
                          "TypGrupy.typ_tarnix7 AS typ_tarnix7, TypGrupy.silnik AS silnik \n"
                          "FROM Grupa,TypGrupy\n"
                          "WHERE Grupa.typ=TypGrupy.id AND Grupa.xi=0  \n"
                          "ORDER BY Grupa.nazwa");
}

QString S2(const QString &groupId)
{
    return QStringLiteral(" SELECT DISTINCT Firma.id AS id,Firma.nazwa AS nazwa  FROM "
                          "Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Mas_Fir.typ=1 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=") +
           checkedKey(groupId) + QStringLiteral(" ORDER BY Firma.nazwa");
}

QString S3(const QString &groupId, const QString &firmId)
{
    return QStringLiteral(" SELECT DISTINCT Maszyna.id,Maszyna.nazwa,Maszyna.typ  FROM "
                          "Grupa,Firma,Mas_Fir,Maszyna  WHERE Firma.id=Mas_Fir.firma AND "
                          "Maszyna.id=Mas_Fir.maszyna AND Maszyna.grupa=Grupa.id AND  "
                          "Maszyna.xi=0 AND Grupa.xi=0 AND Firma.xi=0 AND Mas_Fir.xi=0 AND  "
                          "Maszyna.grupa=") +
           checkedKey(groupId) + QStringLiteral(" AND ") + QStringLiteral(" Mas_Fir.firma=") +
           checkedKey(firmId) + QStringLiteral(" ORDER BY Maszyna.nazwa,Maszyna.typ;");
}

QString S4(const QString &machineId)
{
    return QStringLiteral(" SELECT *  FROM Maszyna  WHERE Maszyna.xi=0 AND  Maszyna.id=") +
           checkedKey(machineId) + QStringLiteral(" ;");
}

QString S5(const QString &machineId)
{
    return QStringLiteral(" SELECT Mas_Par.id,Parametry.nazwa as parametr,Mas_Par.par as "
                          "wartość,Mas_Par.par_min as min,Mas_Par.par_max as "
                          "max,Jednostki.nazwa as jednostka,Mas_Par.uwagi,Mas_Par.typ  FROM "
                          "Maszyna,Mas_Par,Parametry,Jednostki  WHERE "
                          "Mas_Par.maszyna=Maszyna.id AND Mas_Par.parametr=Parametry.id AND "
                          "Parametry.jednostka=Jednostki.id AND  Maszyna.id=") +
           checkedKey(machineId) +
           QStringLiteral(" AND Maszyna.xi=0 AND Parametry.xi=0 AND Mas_Par.xi=0 AND "
                          "Jednostki.xi=0;");
}

QString S6(const QString &sourceId)
{
    return QStringLiteral("SELECT nazwa FROM Zrudlo WHERE id=") + checkedKey(sourceId) +
           QStringLiteral(" AND xi=0");
}

QString S7(const QString &machineId)
{
    return QStringLiteral("SELECT id,nazwa,typ FROM Mas_Pli WHERE maszyna =") +
           checkedKey(machineId) + QStringLiteral(" AND xi=0 AND typ=1");
}

QString S9(const QString &groupId)
{
    return QStringLiteral(" SELECT Gru_Par.id,Parametry.nazwa as parametr,Gru_Par.par as "
                          "wartość,Jednostki.nazwa as jednostka  FROM "
                          "Gru_Par,Parametry,Jednostki  WHERE Gru_Par.Grupa=") +
           checkedKey(groupId) +
           QStringLiteral(" AND Gru_Par.parametr=Parametry.id AND "
                          "Parametry.jednostka=Jednostki.id ") +
           QStringLiteral(" AND Parametry.xi=0 AND Gru_Par.xi=0 AND Jednostki.xi=0;");
}

} // namespace Statements
