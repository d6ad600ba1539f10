// Korvalo4, the program's start-up: command line, version record, splash, windows, message loop.
#include "app/Korvalo4.h"

#include "app/windows.h"
#include "base/platform/files.h"
#include "base/platform/instance.h"
#include "base/tlumaczeniaqt.h"
#include "base/xq2014.h"
#include "catalogue/client/dbclient.h"
#include "catalogue/pozostalosci.h"
#include "catalogue/snapshot/migawka.h"
#include "windows/common/ikona.h"
#include "windows/common/messagebox.h"
#include "windows/info/About.h"
#include "windows/start/LaczenieU.h"
#include "windows/start/SplashU.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

void wypelnijWersje()
{
    WersjaBiezaca.Nazwa = QStringLiteral("Korvalo4");
    // Both from the build (the project's version and release date).
    WersjaBiezaca.Numer = QStringLiteral(KORVALO_VERSION).toDouble();
    WersjaBiezaca.Data = QDateTime(
        QDate::fromString(QStringLiteral(KORVALO_RELEASE_DATE), Qt::ISODate), QTime(0, 0));
}

void sekwencjaStartu(const FlagiStartu &flagi, const std::function<void()> &poSplashu)
{
    // A save past the file size limit fails as any other; the signal would end the program.
    Platform::ignoreFileSizeSignal();
    // A save or a download the last run did not finish: its temporary goes.
    Pozostalosci::usunStare(QFileInfo(Migawka::sciezkaDlaBazy({})).absolutePath());
    std::unique_ptr<TSplashForm> splash;
    if (flagi.splash) {
        splash = std::make_unique<TSplashForm>();
        splash->show();
        splash->repaint();
        // No message loop yet: paint once so the splash is there while windows are made.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    MessageBoxes::setApplicationTitle(QStringLiteral("Korvalo"));

    // Without the splash the connection is waited on with nothing on the
    // screen: the small window says so and takes Esc.
    std::unique_ptr<TLaczenieF> laczenie;
    if (!splash)
        laczenie = std::make_unique<TLaczenieF>();
    Okna &okna = utworzOkna(flagi.trybTransferu);
    laczenie.reset();

    if (splash) {
        if (poSplashu)
            poSplashu();
        okna.AboutBox()->exec();
        splash->hide();
        splash.reset();
    }
    okna.pokazGlowne();
}

int Korvalo4(int argc, char **argv)
{
    wypelnijWersje();
    Platform::markRunning();
    // Read before the application object takes Qt's own options out of argv, so
    // "-style nosplash" still clears the splash flag.
    const FlagiStartu flagi = czytajArgumenty(argumentyWiersza(argc, argv));
    // Before any thread: the client library's own set-up is not thread-safe.
    DbClient::initLibrary();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvalo"));
    QApplication::setWindowIcon(ikonaPng(QStringLiteral(":/icons/korvalo.png")));
    wczytajTlumaczeniaQt();
    sekwencjaStartu(flagi);
    const int rc = QApplication::exec();
    zniszczOkna();
    return rc;
}
