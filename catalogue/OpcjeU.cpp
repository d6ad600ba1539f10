/*
 * Names and titles the dialog; its constructor creates no controls.
 */
#include "catalogue/OpcjeU.h"

TOpcjeF::TOpcjeF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OpcjeF"));
    setWindowTitle(QStringLiteral("Opcje"));
}
