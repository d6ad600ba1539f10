/*
 * A dialog class whose two methods show their text through MessageBoxes, not in the dialog itself.
 */
#include "common/Alarmu.h"

#include "common/messagebox.h"
#include "common/platform.h"

TAlarmF::TAlarmF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AlarmF"));
    setWindowTitle(QStringLiteral("Alarm"));
}

void TAlarmF::alarm(const QByteArray &napis)
{
    // Stays false afterwards: neither method sets it back.
    NieMaError = false;
    MessageBoxes::error(Platform::fromAnsi(napis));
}

void TAlarmF::komunikat(const QString &napis)
{
    MessageBoxes::warning(napis);
}
