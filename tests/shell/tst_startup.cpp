/*
 * Runs the start-up sequence with real windows and checks what is on screen at each stage: the
 * splash beneath the About box and the main window after it, or the main window at once when there
 * is no splash. The windows are reached through okna(), which outlives a single test, so cleanup()
 * destroys them after each one. Checks that must happen while the sequence is still running are
 * passed into it as a callback.
 */
#include <QtTest>

#include "common/Alarmu.h"
#include "harness/harness.h"
#include "info/About.h"
#include "shell/Korvalo4.h"
#include "shell/SplashU.h"
#include "shell/Unit1.h"
#include "shell/windows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "catalogue/Haslou.h"
#include "catalogue/OpcjeU.h"
#include "info/zmianyU.h"
#include "update/AktualU.h"

// The start-up sequence: splash, windows, About box over the splash, main window.
class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void withSplashTheAboutBoxComesFirst();
    void nosplashGoesStraightToTheMainWindow();
    void connectionMessageAppearsOverTheSplashBeforeTheAboutBox();
    void windowsAreCreatedOnceInOrder();

private:
    static TSplashForm *visibleSplash();
    std::unique_ptr<TestSettings> m_settings;
};

void TstStartup::init()
{
    wypelnijWersje();
    m_settings = std::make_unique<TestSettings>();
}

void TstStartup::cleanup()
{
    // The windows go before the settings, so the settings still exist while the windows are being
    // destroyed.
    zniszczOkna();
    m_settings.reset();
}

// Looks through the application's top-level widgets; a hidden splash does not count, so null means
// that none is on screen.
TSplashForm *TstStartup::visibleSplash()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = qobject_cast<TSplashForm *>(w); s && s->isVisible())
            return s;
    }
    return nullptr;
}

void TstStartup::withSplashTheAboutBoxComesFirst()
{
    REQUIRE_TEST_DB();
    bool splashUnderAbout = false;
    // Both flags start false, so the checks after the sequence fail if onAbout never runs.
    bool mainHidden = false;
    QSize splashSize;
    auto onAbout = [&] {
        TAboutBox *box = okna().AboutBox;
        QVERIFY(box && box->isVisible());
        TSplashForm *s = visibleSplash();
        splashUnderAbout = s != nullptr;
        if (s)
            splashSize = s->size();
        mainHidden = !okna().MainForm->isVisible();
        QCOMPARE(box->ProductName->text(), QStringLiteral("Korvalo4"));
        box->OKButton->click();
    };
    // The zero timer holds onAbout back until an event loop turns, by which time the box must be
    // visible. Its click on OK lets the sequence go on to the main window.
    sekwencjaStartu(FlagiStartu{true, false}, [&] { QTimer::singleShot(0, onAbout); });
    QVERIFY(splashUnderAbout);
    QCOMPARE(splashSize, QSize(688, 422));
    QVERIFY(mainHidden);
    QVERIFY(okna().MainForm->isVisible());
    QVERIFY(!visibleSplash());
    QCOMPARE(MessageBoxes::applicationTitle(), QStringLiteral("Korvalo"));
}

void TstStartup::nosplashGoesStraightToTheMainWindow()
{
    REQUIRE_TEST_DB();
    sekwencjaStartu(FlagiStartu{false, true});
    QVERIFY(okna().MainForm->isVisible());
    QVERIFY(!okna().AboutBox->isVisible());
    QVERIFY(!okna().MainForm->BitBtn1->isHidden());
}

void TstStartup::connectionMessageAppearsOverTheSplashBeforeTheAboutBox()
{
    m_settings->set(QStringLiteral("catalogue/port"), QStringLiteral("9"));
    m_settings->apply();
    QStringList order;
    MessageBoxes::setHook([&](const MessageBoxes::Shown &b) {
        order << b.text + (visibleSplash() ? QStringLiteral(" (splash)") : QString());
    });
    auto onAbout = [&] {
        order << QStringLiteral("about");
        okna().AboutBox->OKButton->click();
    };
    sekwencjaStartu(FlagiStartu{true, false}, [&] { QTimer::singleShot(0, onAbout); });
    // The hook writes to the local list, so it must be gone before this test returns.
    MessageBoxes::setHook({});
    QCOMPARE(order, (QStringList{"Nie można połączyć sie z bazą danych (splash)", "about"}));
    QVERIFY(okna().MainForm->isVisible());
}

void TstStartup::windowsAreCreatedOnceInOrder()
{
    utworzOkna(false);
    const Okna &o = okna();
    QObjectList children = o.MainForm->children();
    QList<int> at;
    for (QObject *w : {static_cast<QObject *>(o.OpcjeF), static_cast<QObject *>(o.AboutBox),
                       static_cast<QObject *>(o.ZmianyF), static_cast<QObject *>(o.AlarmF),
                       static_cast<QObject *>(o.AktualF), static_cast<QObject *>(o.PasswordDlg)}) {
        QVERIFY(w);
        // QObject appends a new child to its parent's list, so windows created in this order have
        // rising indexes, which sorting leaves unchanged.
        at << int(children.indexOf(w));
    }
    QList<int> sorted = at;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(at, sorted);
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
