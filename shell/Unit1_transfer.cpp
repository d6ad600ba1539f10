// Transfer: the machine on the card handed to the cost-calculation program.
#include "shell/Unit1.h"

void TMainForm::BitBtn1Click() {}

double TMainForm::WybierzParametr(const QString &)
{
    return 0.0;
}

double TMainForm::WybierzParametrG1(const QString &)
{
    return 0.0;
}

bool TMainForm::CzySilnik()
{
    return false;
}
