// Help menu: help document, online help, viewer, update check, About box.
#include "shell/Unit1.h"

#include "catalogue/settings.h"
#include "common/Alarmu.h"
#include "common/placement.h"
#include "common/platform.h"
#include "common/xq2014.h"
#include "info/About.h"
#include "info/documents.h"
#include "info/zmianyU.h"
#include "shell/windows.h"
#include "update/AktualU.h"
#include "update/updatepage.h"

#include <QUrl>

namespace
{
const QString plikPomocy = QStringLiteral("korvalo4_help.pdf");

// The licence and the list of changes share one window that is kept between showings, so title and
// file are set anew each time. This must come before exec(), which returns only once the window is
// closed.
void pokazDokument(TMainForm *glowne, const QString &tytul, const QString &plik)
{
    TZmianyF *okno = okna().ZmianyF();
    wysrodkujNad(okno, glowne);
    okno->setWindowTitle(tytul);
    okno->NazwaPliku = plik;
    okno->exec();
}
} // namespace

void TMainForm::Jakuywa1Click()
{
    const QString sciezka = znajdzDokument(plikPomocy);
    // When the document is not found, the bare file name is tried all the same, and the result of
    // that attempt chooses the message.
    switch (Platform::openDocument(sciezka.isEmpty() ? plikPomocy : sciezka)) {
    case Platform::ShellFileNotFound:
        okna().AlarmF()->komunikat(QStringLiteral("Brak pliku pomocy \"%1\"").arg(plikPomocy));
        break;
    case Platform::ShellNoAssociation:
        okna().AlarmF()->komunikat(QStringLiteral("Proszę zainstalowac Acrobat Reader"));
        break;
    // Any other result, success included, passes without a message.
    default:
        break;
    }
}

void TMainForm::Pomoconline1Click()
{
    Platform::openUrl(
        QUrl(adresStronyProduktu(DeploymentSettings::value(QStringLiteral("web/makers")))));
}

void TMainForm::Licencja1Click()
{
    pokazDokument(this, QStringLiteral("Licencja"), QStringLiteral("korvalo4_licencja.txt"));
}

void TMainForm::Zmiany1Click()
{
    pokazDokument(this, QStringLiteral("Zmiany w programie"), QStringLiteral("korvalo4_ver.txt"));
}

void TMainForm::Sprawdwersj1Click()
{
    TAktualF *okno = okna().AktualF();
    wysrodkujNad(okno, this);
    // The window is reused, and exec() blocks until it closes, so the address and the current
    // version's details are filled in beforehand on each call.
    okno->AdresURL = adresStronyProduktu(DeploymentSettings::value(QStringLiteral("web/makers")));
    okno->NazwaProgramu = WersjaBiezaca.Nazwa;
    okno->WersjaProgramu = LiczbaNaTekstLokalnie(WersjaBiezaca.Numer);
    okno->DataProgramu = tekstDatyWersji(WersjaBiezaca.Data);
    okno->exec();
}

void TMainForm::OProgramie1Click()
{
    TAboutBox *box = okna().AboutBox();
    // Worked out at each showing, because the main window may have moved since the last one.
    box->ustawPozycje(wysrodkowanie(frameGeometry(), rozmiarZRamka(box, this)));
    box->exec();
}
