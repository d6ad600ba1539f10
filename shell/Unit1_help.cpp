// Help menu: help document, online help, viewer, update check, About box.
#include "shell/Unit1.h"

#include "info/About.h"
#include "shell/placement.h"
#include "shell/windows.h"

void TMainForm::Jakuywa1Click() {}

void TMainForm::Pomoconline1Click() {}

void TMainForm::Licencja1Click() {}

void TMainForm::Zmiany1Click() {}

void TMainForm::Sprawdwersj1Click() {}

void TMainForm::OProgramie1Click()
{
    TAboutBox *box = okna().AboutBox;
    box->ustawPozycje(wysrodkowanie(frameGeometry(), box->frameGeometry().size()));
    box->exec();
}
