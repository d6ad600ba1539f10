/*
 * Takes the program from its arguments to its exit code by filling the version record, optionally
 * showing a splash window, and using the windows only between utworzOkna and zniszczOkna, with the
 * message loop in between.
 */
#include "shell/Korvalo4.h"

#include "common/xq2014.h"
#include "info/About.h"
#include "shell/SplashU.h"
#include "shell/Unit1.h"
#include "shell/startflags.h"
#include "shell/windows.h"

#include <QApplication>
#include <memory>

void wypelnijWersje()
{
    WersjaBiezaca.Nazwa = QStringLiteral("Korvalo4");
    WersjaBiezaca.Numer = 1.12;
    WersjaBiezaca.Data = QDateTime(QDate(2021, 10, 5), QTime(0, 0));
}

int Korvalo4(int argc, char **argv)
{
    QApplication app(argc, argv);
    wypelnijWersje();
    const FlagiStartu flagi = czytajArgumenty(app.arguments().mid(1));

    std::unique_ptr<TSplashForm> splash;
    if (flagi.splash) {
        splash = std::make_unique<TSplashForm>();
        splash->show();
        splash->repaint();
        // The message loop has not started, so waiting events are handled here to get the splash
        // painted; user input stays queued.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QApplication::setApplicationName(QStringLiteral("korvalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvalo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/korvalo.png")));

    utworzOkna(flagi.trybTransferu);
    okna().AboutBox->wypelnijEtykiety();

    if (splash) {
        // exec() blocks, so the main window appears only after the About box is closed.
        okna().AboutBox->exec();
        splash->hide();
        splash.reset();
    }

    okna().MainForm->show();
    const int rc = app.exec();
    zniszczOkna();
    return rc;
}
