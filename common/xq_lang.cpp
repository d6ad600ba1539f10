#include "common/xq_lang.h"

QString PlikJezyka;
QString Kodowanie = QStringLiteral("win");

QString Tlumacz(const QString &klucz)
{
    // Placeholder until the language file reader lands: no file is ever set.
    return klucz;
}
