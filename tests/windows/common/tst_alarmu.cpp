/*
 * Drives one TAlarmF window through its three modal operations (informacja, TAKczyNIE, PodajNapis)
 * and its box and cursor calls, and checks captions, layout, answers and the countdown. Each modal
 * operation blocks its caller, so a case first queues a step with poPokazaniu, then calls the
 * operation; the step runs inside the modal loop, inspects the open window and presses something.
 * The step leaves what it saw in the case's local variables, which are compared once the operation
 * has returned. The global PlikJezyka is the one piece of state shared between cases, and
 * cleanup() empties it.
 */
#include <QtTest>

#include "base/errors.h"
#include "base/xq_lang.h"
#include "harness/harness.h"
#include "windows/common/Alarmu.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

// Lets TcN1 travel through QVariant, which addColumn<TcN1> and QFETCH(TcN1, ...) in
// buttonsSetTheAnswer need.
Q_DECLARE_METATYPE(TcN1)

namespace
{
// Runs `krok` from inside the window's modal loop once it shows (not at all
// when it never shows). A window the
// step leaves open is closed, so a failing check cannot leave the test waiting.
template <typename F> void poPokazaniu(TAlarmF &w, F krok)
{
    // Must be called before the modal operation: the zero timer fires when that operation's event
    // loop starts. The step is copied into the lambda, but the references it holds still point at
    // the caller's locals. A QVERIFY that fails inside the step returns from the step alone, so
    // control still reaches the closing check below. With the window as context object, the timer
    // dies with the window.
    QTimer::singleShot(0, &w, [&w, krok] {
        if (!w.isVisible())
            return;
        krok();
        if (w.isVisible())
            w.reject();
    });
}

void klawisz(TAlarmF &w, Qt::Key k)
{
    // The key goes to the child holding the focus, as a real key press would, so Enter in the edit
    // field and Enter on a button take their own routes. With no focused child the window itself
    // gets it.
    QWidget *cel = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(cel, k);
}

QString tekstOk()
{
    // Qt takes the text of a standard button from the platform and the loaded translations, so the
    // expected caption is asked of Qt here and not written out as a constant.
    QDialogButtonBox box(QDialogButtonBox::Ok);
    return box.button(QDialogButtonBox::Ok)->text();
}
} // namespace

class TstAlarmu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void createdInItsDesignedState();
    void informacjaClosesAfterTicks_data();
    void informacjaClosesAfterTicks();
    void informacjaClosesByItself();
    void informacjaShowsMessageAndGauge();
    void informacjaRefusesStepAbove255_data();
    void informacjaRefusesStepAbove255();
    void buttonsSetTheAnswer_data();
    void buttonsSetTheAnswer();
    void podajNapisKeepsItsText();
    void captionsCarryOverBetweenOperations();
    void captionsGoThroughTheLookup();
    void activationLaysOutButtons_data();
    void activationLaysOutButtons();
    void reactivationFollowsAResize();
    void boxesLeaveTheWindowAlone();
};

void TstAlarmu::cleanup()
{
    // Runs after each case and data row, also after one that failed halfway, so a language file
    // set by captionsGoThroughTheLookup cannot change the Polish captions the other cases expect.
    PlikJezyka.clear();
}

void TstAlarmu::createdInItsDesignedState()
{
    TAlarmF w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Alarm"));
    QCOMPARE(w.size(), QSize(223, 86));
    QCOMPARE(w.pos(), QPoint(432, 136));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QVERIFY(w.NieMaError);
    QCOMPARE(w.TcN, TcN1::tn_nic);

    for (const char *name : {"Memo1", "Gauge1", "BitBtn2", "BitBtn1", "Edit1", "StaticText1"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
    // The window has not been shown, so isVisible() would be false for its children regardless of
    // design. isVisibleTo(&w) tells whether a child would appear once the window does.
    QVERIFY(w.BitBtn1->isVisibleTo(&w));
    for (QWidget *hidden : {static_cast<QWidget *>(w.Memo1), static_cast<QWidget *>(w.Gauge1),
                            static_cast<QWidget *>(w.BitBtn2), static_cast<QWidget *>(w.Edit1),
                            static_cast<QWidget *>(w.StaticText1)})
        QVERIFY2(!hidden->isVisibleTo(&w), qPrintable(hidden->objectName()));
    QVERIFY(w.BitBtn1->isDefault());
    QCOMPARE(w.BitBtn1->text(), tekstOk());
    QCOMPARE(w.StaticText1->text(), QStringLiteral("-"));
    QCOMPARE(w.Gauge1->minimum(), 0);
    QCOMPARE(w.Gauge1->maximum(), 100);
    QCOMPARE(w.Gauge1->value(), 0);
    QVERIFY(!w.Gauge1->isTextVisible());
    QCOMPARE(w.Timer1->interval(), 25);
    QVERIFY(!w.Timer1->isActive());

    // Tab order: BitBtn2, BitBtn1, Memo1, Edit1.
    QCOMPARE(w.BitBtn2->nextInFocusChain(), w.BitBtn1);
    QCOMPARE(w.BitBtn1->nextInFocusChain(), w.Memo1);
    QWidget *poMemo = w.Memo1->nextInFocusChain();
    // A QTextEdit brings its own child widgets, which stand in the focus chain behind it. They are
    // skipped, so the comparison is between the memo and the next control of the form.
    while (poMemo && w.Memo1->isAncestorOf(poMemo)) // the memo's own viewport
        poMemo = poMemo->nextInFocusChain();
    QCOMPARE(poMemo, w.Edit1);
}

void TstAlarmu::informacjaClosesAfterTicks_data()
{
    QTest::addColumn<int>("krok");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("interwalPoPierwszym");
    // Ticks are the steps needed to reach 100, rounded up, plus one more tick that closes the
    // window. Step 3: 34 ticks give 102, held at 100, and the 35th closes, so 35. Step 10: 10 + 1
    // = 11. Step 1: 100 + 1 = 101.
    QTest::newRow("step 0 acts as 1") << 0 << 101 << 1;
    QTest::newRow("step 1") << 1 << 101 << 1;
    QTest::newRow("step 3 stops at the maximum") << 3 << 35 << 3;
    QTest::newRow("step 5") << 5 << 21 << 5;
    QTest::newRow("step 10") << 10 << 11 << 10;
    QTest::newRow("step 50 acts as 10") << 50 << 11 << 10;
}

void TstAlarmu::informacjaClosesAfterTicks()
{
    QFETCH(int, krok);
    QFETCH(int, ticks);
    QFETCH(int, interwalPoPierwszym);
    TAlarmF w;
    int licznik = 0;
    int interwal = -1;
    poPokazaniu(w, [&] {
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 25);
        QCOMPARE(w.Gauge1->value(), 0);
        // The ticks are driven here, not by the clock.
        w.Timer1->stop();
        // The bound of 1000 ends the loop if the window never closes by itself. The longest row
        // needs 101 ticks, so reaching the bound shows up as a wrong count afterwards.
        while (w.isVisible() && licznik < 1000) {
            w.Timer1Timer();
            ++licznik;
            // The step is read after the first tick because that is where 0 becomes 1 and 50
            // becomes 10. Before a tick the field still holds the number as it was passed, which
            // informacjaRefusesStepAbove255 checks with 255.
            if (licznik == 1)
                interwal = w.interwal;
            QVERIFY(w.Gauge1->value() <= 100);
        }
    });
    w.informacja(QStringLiteral("Proszę czekać"), krok);
    QCOMPARE(licznik, ticks);
    QCOMPARE(interwal, interwalPoPierwszym);
    QCOMPARE(w.Gauge1->value(), 100);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // A window that closed by its countdown was not answered, so TcN stays tn_nic although the
    // dialog result is Accepted. A click on the button gives tn_tak instead, as the next but one
    // case shows.
    QCOMPARE(w.TcN, TcN1::tn_nic);
    QVERIFY(!w.Timer1->isActive());
}

void TstAlarmu::informacjaClosesByItself()
{
    TAlarmF w;
    bool zaDlugo = false;
    // The real timer runs here. Step 50 counts as 10, so 11 ticks of 25 ms close the window after
    // about 275 ms. The 30 second timer is there to end a countdown that hangs, and zaDlugo
    // records that it had to.
    QTimer::singleShot(30000, &w, [&] {
        zaDlugo = w.isVisible();
        w.reject();
    });
    w.informacja(QStringLiteral("Gotowe"), 50);
    QVERIFY(!zaDlugo);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.Gauge1->value(), 100);
    QCOMPARE(w.TcN, TcN1::tn_nic);
    QVERIFY(!w.Timer1->isActive());
}

void TstAlarmu::informacjaShowsMessageAndGauge()
{
    TAlarmF w;
    poPokazaniu(w, [&] {
        QCOMPARE(w.windowTitle(), QStringLiteral("Informacja"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zrozumiałem"));
        QVERIFY(w.Memo1->isVisible());
        QVERIFY(w.Gauge1->isVisible());
        QVERIFY(!w.BitBtn2->isVisible());
        QVERIFY(!w.Edit1->isVisible());
        // The gauge fills the strip between the memo, 49 high, and the buttons, which start at 49
        // + 10 = 59.
        QCOMPARE(w.Gauge1->geometry(), QRect(0, 49, 223, 10));
        QTextDocument *d = w.Memo1->document();
        // The message's "\r\n" must count as one line break. Taken as two breaks it would leave an
        // empty block between the lines and give three.
        QCOMPARE(d->blockCount(), 2);
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(d->firstBlock().text(), QStringLiteral("Pierwsza linia"));
        QCOMPARE(d->lastBlock().text(), QStringLiteral("druga"));
        // Esc has no button to press here.
        klawisz(w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.informacja(QStringLiteral("Pierwsza linia\r\ndruga"), 1);
    QCOMPARE(w.TcN, TcN1::tn_tak);
    // Closing early ends the countdown: a later operation never inherits it.
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(w.Gauge1->value() < 100);
}

void TstAlarmu::informacjaRefusesStepAbove255_data()
{
    QTest::addColumn<int>("krok");
    QTest::addColumn<bool>("odrzucony");
    QTest::newRow("256") << 256 << true;
    QTest::newRow("negative") << -1 << true;
    QTest::newRow("255 is allowed") << 255 << false;
}

void TstAlarmu::informacjaRefusesStepAbove255()
{
    QFETCH(int, krok);
    QFETCH(bool, odrzucony);
    TAlarmF w;
    bool pokazany = false;
    poPokazaniu(w, [&] {
        pokazany = true;
        // The step is queued with no delay and so runs before the first 25 ms tick, while the
        // field still holds 255 unchanged. The limit of 10 applies from the first tick on.
        QCOMPARE(int(w.interwal), krok);
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    bool blad = false;
    try {
        w.informacja(QStringLiteral("x"), krok);
    } catch (const KorvaloError &e) {
        blad = e.kind() == KorvaloError::Kind::Range;
    }
    QCOMPARE(blad, odrzucony);
    if (odrzucony) {
        // Refused after the captions are set and before anything shows or runs.
        QCoreApplication::processEvents();
        // The queued step has now been delivered and found the window hidden, so it returned
        // without setting pokazany. Without processEvents() before this line the check would hold
        // merely because the step had not run yet.
        QVERIFY(!pokazany);
        QCOMPARE(w.windowTitle(), QStringLiteral("Informacja"));
        QVERIFY(!w.Timer1->isActive());
    } else {
        QVERIFY(pokazany);
    }
}

void TstAlarmu::buttonsSetTheAnswer_data()
{
    QTest::addColumn<QString>("operacja");
    QTest::addColumn<QString>("akcja");
    QTest::addColumn<bool>("wynik");
    QTest::addColumn<TcN1>("tcn");
    QTest::newRow("question, TAK") << "pytanie"
                                   << "tak" << true << TcN1::tn_tak;
    QTest::newRow("question, NIE") << "pytanie"
                                   << "nie" << false << TcN1::tn_nie;
    QTest::newRow("question, Esc") << "pytanie"
                                   << "esc" << false << TcN1::tn_nie;
    QTest::newRow("question, Enter") << "pytanie"
                                     << "enter" << true << TcN1::tn_tak;
    QTest::newRow("input, OK") << "napis"
                               << "tak" << true << TcN1::tn_tak;
    QTest::newRow("input, Anuluj") << "napis"
                                   << "nie" << false << TcN1::tn_nie;
    QTest::newRow("input, Esc") << "napis"
                                << "esc" << false << TcN1::tn_nie;
    QTest::newRow("input, Enter in the edit") << "napis"
                                              << "enter" << true << TcN1::tn_tak;
}

void TstAlarmu::buttonsSetTheAnswer()
{
    QFETCH(QString, operacja);
    QFETCH(QString, akcja);
    QFETCH(bool, wynik);
    QFETCH(TcN1, tcn);
    TAlarmF w;
    // A stale answer is planted so the step can see that the operation resets TcN to tn_nic before
    // it shows the window, and not only when a button is pressed.
    w.TcN = TcN1::tn_tak; // left from an earlier call
    poPokazaniu(w, [&] {
        QCOMPARE(w.TcN, TcN1::tn_nic);
        if (akcja == QLatin1String("tak"))
            QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        else if (akcja == QLatin1String("nie"))
            QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        else
            klawisz(w, akcja == QLatin1String("esc") ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(!w.isVisible());
    });
    const bool odp = operacja == QLatin1String("pytanie") ? w.TAKczyNIE(QStringLiteral("Na pewno?"))
                                                          : w.PodajNapis(QStringLiteral("Nazwa"));
    // The return value and TcN must tell the same story: true goes with tn_tak, false with tn_nie,
    // and Esc counts as the second button.
    QCOMPARE(odp, wynik);
    QCOMPARE(w.TcN, tcn);
}

void TstAlarmu::podajNapisKeepsItsText()
{
    TAlarmF w;
    w.JakiNapis = QStringLiteral("początek");
    poPokazaniu(w, [&] {
        QCOMPARE(w.StaticText1->text(), QStringLiteral("Podaj nazwę"));
        QVERIFY(w.StaticText1->isVisible());
        QVERIFY(!w.Memo1->isVisible());
        QCOMPARE(w.Edit1->text(), QStringLiteral("początek"));
        QCOMPARE(w.focusWidget(), w.Edit1);
        QTest::keyClicks(w.Edit1, QStringLiteral("siewnik")); // replaces the selected text
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    });
    // The call is cancelled, yet JakiNapis takes over what was typed. A caller has to look at the
    // returned bool, as the text alone does not tell OK from Anuluj.
    QVERIFY(!w.PodajNapis(QStringLiteral("Podaj nazwę")));
    QCOMPARE(w.JakiNapis, QStringLiteral("siewnik"));

    QString widziany;
    poPokazaniu(w, [&] {
        widziany = w.Edit1->text();
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    QVERIFY(w.PodajNapis(QStringLiteral("Podaj nazwę")));
    QCOMPARE(widziany, QStringLiteral("siewnik"));
    QCOMPARE(w.JakiNapis, QStringLiteral("siewnik"));
}

void TstAlarmu::captionsCarryOverBetweenOperations()
{
    TAlarmF w;
    QStringList widziane;
    // One step serves four calls: poPokazaniu copies the lambda, and each copy writes through its
    // reference into the same widziane, which the next call overwrites.
    auto zapamietaj = [&] {
        widziane = {w.windowTitle(), w.BitBtn1->text(), w.BitBtn2->text()};
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    };

    poPokazaniu(w, zapamietaj);
    w.PodajNapis(QStringLiteral("?"));
    QCOMPARE(widziane, (QStringList{"Alarm", tekstOk(), "Anuluj"}));

    poPokazaniu(w, zapamietaj);
    w.TAKczyNIE(QStringLiteral("?"));
    QCOMPARE(widziane, (QStringList{"Pytanie", "TAK", "NIE"}));

    poPokazaniu(w, zapamietaj);
    w.PodajNapis(QStringLiteral("?"));
    // PodajNapis sets the second button's caption and leaves the title and the first button as the
    // previous operation had them. So after a question it shows "Pytanie" and "TAK", while in a
    // new window it shows the designed "Alarm" and OK.
    QCOMPARE(widziane, (QStringList{"Pytanie", "TAK", "Anuluj"}));

    poPokazaniu(w, zapamietaj);
    w.informacja(QStringLiteral("?"), 10);
    QCOMPARE(widziane.mid(0, 2), (QStringList{"Informacja", "Zrozumiałem"}));
}

void TstAlarmu::captionsGoThroughTheLookup()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("en.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The keys and values are in lower case and the captions are expected with a capital:
    // "pytanie" gives "question" and is shown as "Question".
    f.write("pytanie=question\ntak=yes\nnie=no\nanuluj=cancel\n");
    f.close();
    PlikJezyka = f.fileName();
    TAlarmF w;
    QStringList widziane;
    poPokazaniu(w, [&] {
        widziane = {w.windowTitle(), w.BitBtn1->text(), w.BitBtn2->text()};
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.TAKczyNIE(QStringLiteral("?"));
    QCOMPARE(widziane, (QStringList{"Question", "Yes", "No"}));
}

void TstAlarmu::activationLaysOutButtons_data()
{
    QTest::addColumn<int>("szerokosc");
    QTest::addColumn<int>("przycisk");
    QTest::addColumn<int>("lewyBitBtn1");
    // The rows fit half the width, rounded with halves to the even number, less 6. 223 gives
    // 111.5, so 112 - 6 = 106; 225 gives 112.5, so 112 - 6 = 106 again; 300 gives 150 - 6 = 144.
    // The first button starts at 2 + 106 + 2 = 110.
    QTest::newRow("designed width") << 223 << 106 << 110;
    QTest::newRow("widened to 300") << 300 << 144 << 148;
    QTest::newRow("exact half goes to even") << 225 << 106 << 110;
}

void TstAlarmu::activationLaysOutButtons()
{
    QFETCH(int, szerokosc);
    QFETCH(int, przycisk);
    QFETCH(int, lewyBitBtn1);
    TAlarmF w;
    // The user widens the window while it shows; the next activation follows.
    poPokazaniu(w, [&] {
        w.resize(szerokosc, w.height());
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.TAKczyNIE(QStringLiteral("?"));

    QRect memo, b1, b2;
    poPokazaniu(w, [&] {
        memo = w.Memo1->geometry();
        b1 = w.BitBtn1->geometry();
        b2 = w.BitBtn2->geometry();
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.TAKczyNIE(QStringLiteral("?"));
    QCOMPARE(memo, QRect(0, 0, szerokosc, 49));
    QCOMPARE(b2, QRect(2, 59, przycisk, 25));
    QCOMPARE(b1, QRect(lewyBitBtn1, 59, przycisk, 25));
}

void TstAlarmu::reactivationFollowsAResize()
{
    TAlarmF w;
    QWidget inny;
    inny.setGeometry(0, 0, 50, 50);
    int szerokosc = 0;
    poPokazaniu(w, [&] {
        // The resize must happen while the window is active, and the window must really lose
        // activation to the other one first. Otherwise no new activation would follow and the
        // buttons would keep the old width.
        QTRY_VERIFY(w.isActiveWindow());
        w.resize(300, w.height());
        inny.show();
        inny.activateWindow();
        QTRY_VERIFY(!w.isActiveWindow());
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        szerokosc = w.BitBtn1->width();
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.TAKczyNIE(QStringLiteral("?"));
    QCOMPARE(szerokosc, 144);
    QCOMPARE(w.TcN, TcN1::tn_tak);
}

void TstAlarmu::boxesLeaveTheWindowAlone()
{
    // The recorder has to exist before the first call, as it collects the boxes that are compared
    // at the end of the case.
    BoxRecorder boxes;
    TAlarmF w;
    w.komunikat(QStringLiteral("Brak pliku pomocy"));
    QVERIFY(w.NieMaError);
    // The bytes are Windows-1250, where B3 is ł and B9 is ą. The literal is split because a hex
    // escape takes in every hex digit that follows, and "d" is one.
    w.alarm(QByteArray("b\xb3\xb9"
                       "d"));
    QVERIFY(!w.NieMaError);
    w.komunikat(QStringLiteral("znowu"));
    // Once alarm() has cleared NieMaError, a later komunikat does not set it again, so the flag
    // keeps the fact that an error occurred.
    QVERIFY(!w.NieMaError);
    w.Klepsydra(QStringLiteral("czekaj"));
    w.KursorOff();

    // Three boxes for five calls: Klepsydra and KursorOff touch the cursor and must not add a box.
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(boxes.boxes[0].kind, MessageBoxes::Kind::Warning);
    QCOMPARE(boxes.boxes[1].kind, MessageBoxes::Kind::Error);
    for (const MessageBoxes::Shown &b : boxes.boxes) // the platform's default position
        QCOMPARE(b.placement, MessageBoxes::Placement::Default);
    QCOMPARE(boxes.texts(), (QStringList{"Brak pliku pomocy", "błąd", "znowu"}));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Alarm"));
}

QTEST_MAIN(TstAlarmu)
#include "tst_alarmu.moc"
