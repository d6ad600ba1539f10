/*
 * Sets up an empty dialog with its object name and title.
 */
#include "update/AktualU.h"

TAktualF::TAktualF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AktualF"));
    setWindowTitle(QStringLiteral("Aktualizacje"));
}
