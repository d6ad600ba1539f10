// Options: password check, the Options window and reconnection.
#include "shell/Unit1.h"

void TMainForm::Opcje1Click() {}
