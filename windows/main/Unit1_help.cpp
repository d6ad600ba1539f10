// Help menu: help document, online help, viewer, update check, About box.
#include "windows/main/Unit1.h"

#include "base/xq2014.h"
#include "catalogue/settings.h"
#include "logic/info/dokumentyprogramu.h"
#include "logic/update/updatepage.h"
#include "windows/common/Alarmu.h"
#include "windows/common/placement.h"
#include "windows/common/przegladarka.h"
#include "windows/info/About.h"
#include "windows/info/zmianyU.h"
#include "windows/platform/shellopen.h"
#include "windows/update/AktualU.h"

#include <QUrl>

namespace
{
// Carries out the entries of the Help menu. The help document goes to the system's viewer and the
// product page to the browser, while the licence, the change list, the update check and the About
// box are windows run with exec. As exec returns only when the window closes, position and
// contents are set before it.
const QString plikPomocy = QStringLiteral("korvalo4_help.pdf");

// One window serves both the licence and the change list, so title and file are set anew on each
// call.
void pokazDokument(TZmianyF *okno, TMainForm *glowne, const QString &tytul, const QString &plik)
{
    wysrodkujNad(okno, glowne);
    okno->setWindowTitle(tytul);
    okno->NazwaPliku = plik;
    okno->exec();
}
} // namespace

void TMainForm::Jakuywa1Click()
{
    const QString sciezka = znajdzDokument(plikPomocy);
    // When the search finds nothing the bare file name is tried, so a missing file is reported by
    // the first case below.
    switch (Platform::openDocument(sciezka.isEmpty() ? plikPomocy : sciezka)) {
    case Platform::ShellFileNotFound:
        m_okna.AlarmF()->komunikat(QStringLiteral("Brak pliku pomocy \"%1\"").arg(plikPomocy));
        break;
    case Platform::ShellNoAssociation:
        m_okna.AlarmF()->komunikat(QStringLiteral("Proszę zainstalowac Acrobat Reader"));
        break;
    default:
        break;
    }
}

void TMainForm::Pomoconline1Click()
{
    otworzWPrzegladarce(
        QUrl(adresStronyProduktu(DeploymentSettings::value(QStringLiteral("web/makers")))));
}

void TMainForm::Licencja1Click()
{
    pokazDokument(m_okna.ZmianyF(), this, QStringLiteral("Licencja"),
                  QStringLiteral("korvalo4_licencja.txt"));
}

void TMainForm::Zmiany1Click()
{
    pokazDokument(m_okna.ZmianyF(), this, QStringLiteral("Zmiany w programie"),
                  QStringLiteral("korvalo4_ver.txt"));
}

void TMainForm::Sprawdwersj1Click()
{
    TAktualF *okno = m_okna.AktualF();
    wysrodkujNad(okno, this);
    // The same address that Pomoconline1Click opens, both made from "web/makers".
    okno->AdresURL = adresStronyProduktu(DeploymentSettings::value(QStringLiteral("web/makers")));
    okno->NazwaProgramu = WersjaBiezaca.Nazwa;
    okno->WersjaProgramu = LiczbaNaTekstLokalnie(WersjaBiezaca.Numer);
    okno->DataProgramu = tekstDatyWersji(WersjaBiezaca.Data);
    okno->exec();
}

void TMainForm::OProgramie1Click()
{
    TAboutBox *box = m_okna.AboutBox();
    box->ustawPozycje(wysrodkowanie(frameGeometry(), rozmiarZRamka(box, this)));
    box->exec();
}
