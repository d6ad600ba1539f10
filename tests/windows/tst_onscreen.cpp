#include <QtTest>

#include "app/windows.h"
#include "base/stanuzytkownika.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "logic/find/ostatnie.h"
#include "windows/common/messagebox.h"
#include "windows/compare/PorownanieU.h"
#include "windows/find/SzukajU.h"
#include "windows/info/About.h"
#include "windows/info/zmianyU.h"
#include "windows/update/AktualU.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace
{
// The screen this process runs on, as "1366x768"; set before the application starts.
QByteArray rozmiarEkranu()
{
    const QByteArray r = qgetenv("KORVALO_TEST_SCREEN");
    return r.isEmpty() ? QByteArray("1366x768") : r;
}

// Run on an X server (1366x768, no window manager) rather than offscreen.
bool naSerwerzeX()
{
    return qEnvironmentVariableIsSet("KORVALO_TEST_ON_X");
}

// The part of `w` that shows inside the main window, in its coordinates.
QRect widac(const QWidget *w, const QWidget *okno)
{
    QRect r = w->rect();
    for (const QWidget *p = w; p && p != okno; p = p->parentWidget()) {
        r.translate(p->pos());
        if (p->parentWidget())
            r &= p->parentWidget()->rect();
    }
    return r;
}

// The status bar in sight, the card's remarks at the foot of the card in
// sight or brought there by its scroll bar; where the window has its
// designed size, the card as designed with nothing to scroll.
void sprawdzKarte(const QRect &ekran)
{
    Glowne *w = glowne();
    QMainWindow *okno = w->okno;
    QStatusBar *pasek = okno->statusBar();
    QVERIFY(ekran.contains(QRect(pasek->mapToGlobal(QPoint()), pasek->size())));
    QScrollArea *przewijanie = nullptr;
    for (QWidget *p = w->Panel2->parentWidget(); p && !przewijanie; p = p->parentWidget())
        przewijanie = qobject_cast<QScrollArea *>(p);
    // Scrolled to its foot and right edge once the card's new size has
    // reached the scroll bars.
    QTRY_VERIFY([&] {
        if (przewijanie) {
            for (QScrollBar *b :
                 {przewijanie->verticalScrollBar(), przewijanie->horizontalScrollBar()})
                b->setValue(b->maximum());
        }
        return widac(w->DBEdit6, okno).size() == w->DBEdit6->size();
    }());
    if (okno->width() >= 794 && okno->height() >= 529 + okno->menuBar()->height()) {
        // The pane's height is the style's (a toolbar a pixel or two taller
        // under Windows): the card fills it, its fields where designed.
        QVERIFY(przewijanie);
        QVERIFY(!przewijanie->verticalScrollBar()->isVisible());
        QVERIFY(!przewijanie->horizontalScrollBar()->isVisible());
        QCOMPARE(w->Panel2->size(), przewijanie->viewport()->size());
        QCOMPARE(w->Panel2->width(), 516);
        QCOMPARE(w->DBEdit6->geometry(), QRect(89, 431, 416, 21));
        QCOMPARE(widac(w->Panel2, okno).size(), w->Panel2->size());
    }
}
} // namespace

// Every window opens inside the available area of the main window's screen,
// shrunk to fit where needed: on a 1366x768 screen and, in further runs of
// this program, at 150 % on 1280x1000 and 1366x768 ones and on a 1024x600 one.
class TstOnScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyWindowOpensInsideTheScreen_data();
    void everyWindowOpensInsideTheScreen();
    void theFindWindowLeavesTheCardInSight();
    void onScaledAndSmallerScreens_data();
    void onScaledAndSmallerScreens();
    void theMainWindowsPlaceIsKept_data();
    void theMainWindowsPlaceIsKept();
    void aPlaceKeptOutlivesTheProgram();

private:
    Glowne *win() { return glowne(); }
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstOnScreen::init()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Ostatnie::domyslnaSciezka());
    m_settings = std::make_unique<TestSettings>();
    FixtureSnapshot::withoutServer(*m_settings);
    m_boxes = std::make_unique<BoxRecorder>();
    utworzOkna(false);
    // No server answers: the start-up connection's one message, set aside.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    m_boxes->clear();
}

void TstOnScreen::cleanup()
{
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

void TstOnScreen::everyWindowOpensInsideTheScreen_data()
{
    QTest::addColumn<QString>("okno");
    QTest::newRow("main window at its designed place") << "main";
    QTest::newRow("find window beside a main window at the right edge") << "find";
    // As with a larger system font: the layout wants more than the window's size.
    QTest::newRow("find window whose text needs more room") << "find, larger text";
    QTest::newRow("comparison kept from a larger screen") << "comparison";
    QTest::newRow("change log viewer") << "viewer";
    QTest::newRow("update check") << "update";
    QTest::newRow("About box") << "about";
    QTest::newRow("message box") << "box";
}

void TstOnScreen::everyWindowOpensInsideTheScreen()
{
    QFETCH(QString, okno);
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(!ekran.isEmpty());
    win()->okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    if (okno != QLatin1String("main")) {
        // Low and right: a window placed by the main window's place alone runs off.
        win()->move(ekran.right() - win()->okno->frameGeometry().width() + 1,
                    ekran.bottom() - win()->okno->frameGeometry().height() + 1);
    }
    QRect ramka;
    // A modal window is measured while it is up, then closed.
    auto zmierz = [&ramka] {
        QTimer::singleShot(0, [&ramka] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m)
                return;
            ramka = m->frameGeometry();
            m->close();
        });
    };
    if (okno == QLatin1String("main")) {
        ramka = win()->okno->frameGeometry();
        sprawdzKarte(ekran);
        if (QTest::currentTestFailed())
            return;
    } else if (okno.startsWith(QLatin1String("find"))) {
        if (okno.endsWith(QLatin1String("larger text"))) {
            QFont f = okna().SzukajF()->font();
            f.setPointSizeF(f.pointSizeF() * 2);
            okna().SzukajF()->setFont(f);
        }
        named<QAction>(win()->okno, "Szukaj1")->trigger();
        ramka = okna().SzukajF()->frameGeometry();
    } else if (okno == QLatin1String("comparison")) {
        StanUzytkownika::zapiszRozmiar(QStringLiteral("porownanie/rozmiar"), QSize(1900, 1060));
        okna().PorownanieF()->pokaz(win()->okno);
        QVERIFY(QTest::qWaitForWindowExposed(okna().PorownanieF()));
        ramka = okna().PorownanieF()->frameGeometry();
    } else if (okno == QLatin1String("viewer")) {
        zmierz();
        win()->Zmiany1->trigger();
    } else if (okno == QLatin1String("update")) {
        zmierz();
        win()->Sprawdwersj1->trigger();
    } else if (okno == QLatin1String("about")) {
        zmierz();
        win()->OProgramie1->trigger();
    } else {
        m_boxes.reset(); // a real box this time
        zmierz();
        MessageBoxes::plain(QStringLiteral("Wybierz maszynę ").repeated(20));
    }
    QVERIFY(!ramka.isNull());
    QVERIFY2(ekran.contains(ramka), qPrintable(QStringLiteral("%1,%2 %3x%4 not inside %5,%6 %7x%8")
                                                   .arg(ramka.x())
                                                   .arg(ramka.y())
                                                   .arg(ramka.width())
                                                   .arg(ramka.height())
                                                   .arg(ekran.x())
                                                   .arg(ekran.y())
                                                   .arg(ekran.width())
                                                   .arg(ekran.height())));
}

void TstOnScreen::theFindWindowLeavesTheCardInSight()
{
    // With no room beside the main window at its designed place, the find
    // window stands under the card and leaves its name and type in sight.
    win()->okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    named<QAction>(win()->okno, "Szukaj1")->trigger();
    const QRect ramka = okna().SzukajF()->frameGeometry();
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(ramka));
    for (const QLineEdit *pole : {win()->DBEdit1, win()->DBEdit2}) {
        const QRect r(pole->mapToGlobal(QPoint()), pole->size());
        QVERIFY2(!ramka.intersects(r), qPrintable(pole->objectName()));
    }
}

void TstOnScreen::onScaledAndSmallerScreens_data()
{
    QTest::addColumn<QString>("skala");
    QTest::addColumn<QString>("ekran");
    QTest::newRow("150 % on 1280x1000") << "1.5"
                                        << "1280x1000";
    // 911x512 as the program sees it: lower than the designed window.
    QTest::newRow("150 % on 1366x768") << "1.5"
                                       << "1366x768";
    // A 1024x600 screen less a panel and a title bar.
    QTest::newRow("100 % on 1024x600") << "1"
                                       << "1024x530";
}

void TstOnScreen::onScaledAndSmallerScreens()
{
    QFETCH(QString, skala);
    QFETCH(QString, ekran);
    if (qEnvironmentVariableIsSet("KORVALO_TEST_SCREEN"))
        QSKIP("this is one of the runs on another screen");
    if (naSerwerzeX())
        QSKIP("the X server's screen is its own; the other screens are offscreen");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), skala);
    env.insert(QStringLiteral("KORVALO_TEST_SCREEN"), ekran);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("everyWindowOpensInsideTheScreen")});
    QVERIFY(p.waitForFinished(120000));
    const QByteArray out = p.readAll();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, out.constData());
}

void TstOnScreen::theMainWindowsPlaceIsKept_data()
{
    QTest::addColumn<QString>("zapisane");
    QTest::addColumn<QRect>("miejsce"); // frame position and size; null: the designed place
    QTest::addColumn<bool>("maksymalne");
    QTest::newRow("nothing kept: the designed place") << "" << QRect() << false;
    QTest::newRow("kept on the screen")
        << "200,150,1000,560,0" << QRect(200, 150, 1000, 560) << false;
    QTest::newRow("kept maximised") << "200,150,1000,560,1" << QRect(200, 150, 1000, 560) << true;
    QTest::newRow("past the right edge: moved onto the screen")
        << "900,100,800,560,0" << QRect(566, 100, 800, 560) << false; // frame aside
    QTest::newRow("larger than this screen: the designed place")
        << "0,0,2500,1400,0" << QRect() << false;
    QTest::newRow("on a screen that is gone: the designed place")
        << "3000,200,800,560,0" << QRect() << false;
    QTest::newRow("damaged: the designed place") << "200,x,1000,560,0" << QRect() << false;
    QTest::newRow("smaller than designed: the designed place")
        << "200,150,300,200,0" << QRect() << false;
}

void TstOnScreen::theMainWindowsPlaceIsKept()
{
    QFETCH(QString, zapisane);
    QFETCH(QRect, miejsce);
    QFETCH(bool, maksymalne);
    if (QGuiApplication::primaryScreen()->availableGeometry().width() != 1366)
        QSKIP("the places are worked out for the 1366x768 screen");
    const QSize projekt = win()->okno->size();
    zniszczOkna();
    Ostatnie::Plik(Ostatnie::domyslnaSciezka())
        .zapiszUstawienie(QStringLiteral("okno/glowne"), zapisane);
    utworzOkna(false);
    win()->okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    if (maksymalne) {
        QTRY_VERIFY(win()->okno->isMaximized());
        return;
    }
    QVERIFY(!win()->okno->isMaximized());
    QTRY_VERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        win()->okno->frameGeometry()));
    if (miejsce.right() >= 1366 - 1) {
        // Against the right edge, frame and all.
        QCOMPARE(win()->okno->size(), miejsce.size());
        QCOMPARE(win()->okno->frameGeometry().right(), 1366 - 1);
        QCOMPARE(win()->y(), miejsce.y());
        return;
    }
    QCOMPARE(QRect(win()->okno->pos(), win()->okno->size()),
             miejsce.isNull() ? QRect(QPoint(66, 103), projekt) : miejsce);
}

void TstOnScreen::aPlaceKeptOutlivesTheProgram()
{
    win()->okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    win()->okno->resize(900, 600);
    win()->move(120, 60);
    const QRect miejsce(win()->okno->pos(), win()->okno->size());
    QCOMPARE(miejsce, QRect(120, 60, 900, 600));
    win()->okno->close();
    zniszczOkna();
    utworzOkna(false);
    win()->okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(win()->okno));
    QCOMPARE(QRect(win()->okno->pos(), win()->okno->size()), miejsce);
    // Maximised, it opens maximised, and goes back to where it was before.
    win()->okno->showMaximized();
    QTRY_VERIFY(win()->okno->isMaximized());
    win()->okno->close();
    zniszczOkna();
    utworzOkna(false);
    win()->okno->show();
    QTRY_VERIFY(win()->okno->isMaximized());
    win()->okno->showNormal();
    QTRY_COMPARE(QRect(win()->okno->pos(), win()->okno->size()), miejsce);
}

int main(int argc, char **argv)
{
    // Once more on a real X server (x11/tst_onscreen), whose screen and
    // placing of windows are the system's own.
    if (naSerwerzeX()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        TstOnScreen t;
        return QTest::qExec(&t, argc, argv);
    }
    // The offscreen platform's one screen, as the environment asks.
    const QList<QByteArray> r = rozmiarEkranu().split('x');
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("ekran.json"));
    QFile f(plik);
    if (!katalog.isValid() || r.size() != 2 || !f.open(QIODevice::WriteOnly))
        return 2;
    f.write("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"ekran\", \"x\": 0, "
            "\"y\": 0, \"width\": " +
            r[0] + ", \"height\": " + r[1] +
            ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    f.close();
    // The platform's arguments are split at ':', so the file is named from
    // its own folder: a Windows path's drive letter would end the name.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=ekran.json");
    const QString poprzedni = QDir::currentPath();
    QDir::setCurrent(katalog.path());
    QApplication app(argc, argv);
    QDir::setCurrent(poprzedni);
    TstOnScreen t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_onscreen.moc"
