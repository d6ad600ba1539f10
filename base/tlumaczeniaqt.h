#pragma once

// Qt's own texts (file and print dialogs, standard buttons, the overwrite
// question) in Polish whatever the system's language: Qt's Polish catalogue
// qtbase_pl.qm from its translations folder. Call once the application
// object exists; false when the catalogue is missing.
bool wczytajTlumaczeniaQt();
