/*
 * Gives the dialog its object name and its window title.
 */
#include "info/zmianyU.h"

TZmianyF::TZmianyF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZmianyF"));
    setWindowTitle(QStringLiteral("Zmiany w programie"));
}
