/*
 * Exercises the Options window, the password window in front of it, and the reconnection that
 * follows. The menu action blocks while a modal window is open, so opcje() first arms a watcher
 * for each window and then triggers the action; the watchers type, pick and close from inside.
 * What they saw is kept in members, because the windows are hidden again when opcje() returns. The
 * tests then compare the connection, the status check box, the group list and the recorded boxes.
 * Most cases need the test database, while those on layout and fields run without a server.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/profiles.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/modal.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

namespace
{
// Ok applies the picks; the other two leave the window without confirming and are expected to act
// alike.
enum class Zamkniecie { Ok, Anuluj, Esc };

// Gives the list in its shown order, so comparing it with a one-element list also proves that no
// old group is left.
QStringList grupy()
{
    QStringList g;
    QComboBox *c = glowne()->DBLookupComboBox1;
    for (int i = 0; i < c->count(); ++i)
        g << c->itemText(i);
    return g;
}

// Compared as whole texts with the recorded boxes, so any change of wording in the windows has to
// be repeated here.
const QString bladPolaczenia = QStringLiteral("Nie można połączyć sie z bazą danych");
const QString zleHaslo = QStringLiteral("Nieprawidłowe hasło");
} // namespace

class TstOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowsAtStart();
    void customProfileFieldsFollowThePick();
    void resizeKeepsButtonsInTheCorner_data();
    void resizeKeepsButtonsInTheCorner();

    void profilesRefillTheGroupList_data();
    void profilesRefillTheGroupList();
    void firstOkWithoutPickUsesInitialSettings_data();
    void firstOkWithoutPickUsesInitialSettings();
    void closingWithoutOkReconnectsUnchanged_data();
    void closingWithoutOkReconnectsUnchanged();
    void passwordCheck_data();
    void passwordCheck();
    void customProfile_data();
    void customProfile();
    void badPortStopsBeforeConnecting_data();
    void badPortStopsBeforeConnecting();
    void optionsWindowStandsUnderTheToolbar();
    void reconnectionEmptiesTheCardAndItsPicture();

private:
    // Acts on `okno` as soon as it is the active modal window. A window that
    // stays open because the action never came is closed at the deadline.
    // Runs "Opcje" from the menu: types `haslo` into the password window, then,
    // if the Options window opens, runs `wOknie` on it and closes it.
    void opcje(const QString &haslo, const std::function<void(TOpcjeF *)> &wOknie = {},
               Zamkniecie z = Zamkniecie::Ok, bool anulujHaslo = false);
    // `indeks` is a position in Profile::nazwy().
    void wybierzProfil(TOpcjeF *o, int indeks);

    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
    // Watchers of dialogs that never opened must not act on a later test's dialog.
    QList<QPointer<QTimer>> m_czekajace;
    // Set only by the watcher of the Options window. opcje() does not reset it, so after several
    // calls in one test it tells whether the window opened in any of them.
    bool m_opcjePokazane = false;
    // Taken while the window is open, for checks made after it has closed.
    QRect m_ramkaOpcji;
};

void TstOptions::init()
{
    m_settings = std::make_unique<TestSettings>();
    // The window's own layout and fields need no catalogue: no server is reached.
    // Every case that connects through the window has the server.
    static const QByteArrayList bezSerwera{"windowsAtStart", "customProfileFieldsFollowThePick",
                                           "resizeKeepsButtonsInTheCorner",
                                           "optionsWindowStandsUnderTheToolbar"};
    // The names are plain strings matched against the running slot, so renaming a slot means
    // changing the list too. The row tag is not part of the name, so one entry covers all rows of
    // a test. The settings must be changed here, before a test creates its windows.
    if (bezSerwera.contains(QByteArray(QTest::currentTestFunction())))
        FixtureSnapshot::withoutServer(*m_settings);
    m_boxes = std::make_unique<BoxRecorder>();
    m_opcjePokazane = false;
}

// opcje() normally clears the watchers itself; this catches any left over. A timer that is already
// gone reads as null through QPointer, and deleting null does nothing.
void TstOptions::cleanup()
{
    for (const QPointer<QTimer> &t : std::as_const(m_czekajace))
        delete t.data();
    m_czekajace.clear();
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

// Picks by the visible name, as a user would, so the list's own change handling runs.
void TstOptions::wybierzProfil(TOpcjeF *o, int indeks)
{
    QVERIFY(chooseEntry(o->ComboBox4, Profile::nazwy().at(indeks)));
}

// The defaults type the password, confirm it and leave the Options window with OK. The text is
// typed into the field as it stands, without clearing it here; passwordCheck() relies on that to
// show that the program empties it.
void TstOptions::opcje(const QString &haslo, const std::function<void(TOpcjeF *)> &wOknie,
                       Zamkniecie z, bool anulujHaslo)
{
    TPasswordDlg *p = okna().PasswordDlg();
    TOpcjeF *o = okna().OpcjeF();
    // Both watchers must be armed before the trigger below, which returns only after the modal
    // windows have closed.
    m_czekajace << gdyModalne(this, p, [p, haslo, anulujHaslo] {
        QTest::keyClicks(p->Password, haslo);
        (anulujHaslo ? p->CancelBtn : p->OKBtn)->click();
    });
    m_czekajace << gdyModalne(this, o, [this, o, wOknie, z] {
        m_opcjePokazane = true;
        m_ramkaOpcji = o->frameGeometry();
        // Calling an empty std::function would throw.
        if (wOknie)
            wOknie(o);
        switch (z) {
        case Zamkniecie::Ok:
            // With the mouse, so the focus leaves the profile list first.
            QTest::mousePress(o->BitBtn1, Qt::LeftButton);
            QTest::mouseRelease(o->BitBtn1, Qt::LeftButton);
            break;
        case Zamkniecie::Anuluj:
            o->BitBtn2->click();
            break;
        case Zamkniecie::Esc:
            QTest::keyClick(o, Qt::Key_Escape);
            break;
        }
    });
    glowne()->Opcje1->trigger();
    // After a refused password the Options window does not open, so its watcher is still waiting
    // and has to be removed here.
    for (const QPointer<QTimer> &t : std::as_const(m_czekajace))
        delete t.data();
    m_czekajace.clear();
    // Together with the next line this confirms that the whole dialogue is over before the caller
    // looks at the results.
    QVERIFY(!o->isVisible());
    QVERIFY(!p->isVisible());
}

// No profile is picked at first, so the index is -1 and the name in the list is only placeholder
// text. The settings in force are nevertheless the initial ones.
void TstOptions::windowsAtStart()
{
    utworzOkna(false);
    TOpcjeF *o = okna().OpcjeF();
    QCOMPARE(o->ComboBox4->currentIndex(), -1);
    QCOMPARE(o->ComboBox4->placeholderText(), QStringLiteral("Baza dydaktyczna"));
    QCOMPARE(o->PageControl1->currentWidget(), o->TabSheet1);
    QVERIFY(o->Panel1->isHidden());
    QCOMPARE(o->Edit1->text(), QStringLiteral("localhost")); // catalogue/host_name
    QCOMPARE(o->Edit2->text(), QStringLiteral("korvalo3a"));
    QCOMPARE(o->Edit5->text(), QStringLiteral("3306"));
    // Secrets are never shown.
    QCOMPARE(o->Edit4->echoMode(), QLineEdit::Password);
    QCOMPARE(okna().PasswordDlg()->Password->echoMode(), QLineEdit::Password);
    QVERIFY(biezaceUstawienia() == Profile::poczatkowe());
}

void TstOptions::customProfileFieldsFollowThePick()
{
    utworzOkna(false);
    TOpcjeF *o = okna().OpcjeF();
    // isVisible() is true only inside a shown window, so the panel can be judged only after this.
    o->show();
    wybierzProfil(o, Profile::Wlasne);
    QVERIFY(o->Panel1->isVisible());
    wybierzProfil(o, Profile::Vardena);
    QVERIFY(!o->Panel1->isVisible());
    o->hide();
}

void TstOptions::resizeKeepsButtonsInTheCorner_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed") << QSize(277, 259);
    QTest::newRow("larger") << QSize(431, 377);
    QTest::newRow("narrower and taller") << QSize(240, 300);
}

// The buttons keep a 2-pixel margin at the bottom right. For 277 x 259, OK (81 x 25) starts at x =
// 277 - 2 - 81 = 194 and y = 259 - 2 - 25 = 232. Cancel ends at 192, and the pages fill the full
// width down to a height of 230.
void TstOptions::resizeKeepsButtonsInTheCorner()
{
    QFETCH(QSize, size);
    utworzOkna(false);
    TOpcjeF *o = okna().OpcjeF();
    o->show();
    o->resize(size);
    // The window system may apply the new size later, so wait for it before reading the geometry.
    QTRY_COMPARE(o->size(), size);
    const QRect ok = o->BitBtn1->geometry();
    const QRect cancel = o->BitBtn2->geometry();
    QCOMPARE(ok.size(), QSize(81, 25));
    QCOMPARE(size.width() - (ok.x() + ok.width()), 2);
    QCOMPARE(size.height() - (ok.y() + ok.height()), 2);
    QCOMPARE(ok.x() - (cancel.x() + cancel.width()), 2);
    QCOMPARE(cancel.y(), ok.y());
    QCOMPARE(o->PageControl1->geometry(), QRect(0, 0, size.width(), ok.y() - 2));
    o->hide();
}

// The first column is the profile's position in the list, the second the database it must open,
// and the third a group that must then be listed.
void TstOptions::profilesRefillTheGroupList_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("group");
    QTest::newRow("standard") << 0 << "korvalo3" << QStringLiteral("Kombajny zbożowe");
    QTest::newRow("didactic") << 1 << "korvalo3a" << QStringLiteral("Ciągniki");
    QTest::newRow("varden") << 2 << "korvalo3-varden" << QStringLiteral("Siewniki Vardena");
}

void TstOptions::profilesRefillTheGroupList()
{
    REQUIRE_TEST_DB();
    QFETCH(int, profile);
    QFETCH(QString, database);
    QFETCH(QString, group);
    utworzOkna(false);
    Glowne *m = glowne();

    // Leave the start-up catalogue first, so the didactic row shows a refill too.
    opcje(QStringLiteral("abcde"),
          [this, profile](TOpcjeF *o) { wybierzProfil(o, profile == 1 ? 0 : 1); });
    opcje(QStringLiteral("abcde"), [this, profile](TOpcjeF *o) { wybierzProfil(o, profile); });

    // Joins the recorded texts into the failure message, so an unexpected box is readable in the
    // log.
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QCOMPARE(m->UniConnection1->database(), database);
    QVERIFY(m->CheckBox1->isChecked());
    const QStringList g = grupy();
    QVERIFY2(g.contains(group), qPrintable(g.join(u'|')));
    // The other two databases are expected to hold just this one group, so equality shows that the
    // previous list was emptied. The didactic one is checked only for containing its group.
    if (database != QStringLiteral("korvalo3a"))
        QCOMPARE(g, QStringList{group});
}

void TstOptions::firstOkWithoutPickUsesInitialSettings_data()
{
    QTest::addColumn<bool>("initialIsDidactic");
    QTest::newRow("initial password refused") << false;
    QTest::newRow("initial password is the didactic one") << true;
}

// Pressing OK with nothing picked applies the initial settings, so the result depends on the
// initial password alone. The first row leaves that password as it is and expects a refusal; the
// second replaces it with the didactic one and expects a connection.
void TstOptions::firstOkWithoutPickUsesInitialSettings()
{
    REQUIRE_TEST_DB();
    QFETCH(bool, initialIsDidactic);
    if (initialIsDidactic) {
        m_settings->set(QStringLiteral("profiles/initial_password"),
                        TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD"));
        m_settings->apply();
    }
    utworzOkna(false);
    Glowne *m = glowne();
    // Holds in both rows, so a refusal seen later comes from the Options window and not from the
    // start.
    QVERIFY(m->CheckBox1->isChecked()); // the start-up connection works
    QVERIFY(!grupy().isEmpty());

    // The profile list holds the focus and loses it to OK, as when the user clicks OK.
    opcje(QStringLiteral("abcde"), [](TOpcjeF *o) {
        o->activateWindow();
        o->ComboBox4->setFocus();
        QTRY_VERIFY(o->ComboBox4->hasFocus());
    });
    // Losing the focus must not select the profile that the placeholder names.
    QCOMPARE(okna().OpcjeF()->ComboBox4->currentIndex(), -1);

    QVERIFY(m_opcjePokazane);
    QCOMPARE(m->UniConnection1->user(), TestDb::env("KORVALO_TEST_DIDACTIC_USER"));
    QCOMPARE(m->UniConnection1->database(), QStringLiteral("korvalo3a"));
    QCOMPARE(m->UniConnection1->port(), TestDb::port());
    if (initialIsDidactic) {
        QVERIFY(m_boxes->boxes.isEmpty());
        QVERIFY(m->CheckBox1->isChecked());
        QVERIFY(grupy().contains(QStringLiteral("Ciągniki")));
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{bladPolaczenia});
        QCOMPARE(m_boxes->boxes.first().kind, MessageBoxes::Kind::Plain);
        // A refused reconnection leaves no old state behind: the connection is closed, the box
        // unchecked and the list empty.
        QVERIFY(!m->UniConnection1->isOpen());
        QVERIFY(!m->CheckBox1->isChecked());
        QVERIFY(grupy().isEmpty());
    }
}

void TstOptions::closingWithoutOkReconnectsUnchanged_data()
{
    QTest::addColumn<Zamkniecie>("z");
    QTest::newRow("Anuluj") << Zamkniecie::Anuluj;
    QTest::newRow("Esc") << Zamkniecie::Esc;
}

// Leaving without OK still closes and reopens the connection, but with the settings already in
// force.
void TstOptions::closingWithoutOkReconnectsUnchanged()
{
    REQUIRE_TEST_DB();
    QFETCH(Zamkniecie, z);
    utworzOkna(false);
    Glowne *m = glowne();
    // Moves away from the start-up profile first. Otherwise a return to the initial settings could
    // not be told from keeping the current ones.
    opcje(QStringLiteral("abcde"), [this](TOpcjeF *o) { wybierzProfil(o, Profile::Vardena); });
    QCOMPARE(grupy(), QStringList{QStringLiteral("Siewniki Vardena")});

    // The spies are created after the first visit, so they count only the reconnection under test.
    QSignalSpy closing(m->UniConnection1, &Polaczenie::closing);
    QSignalSpy opened(m->UniQuery1, &Zapytanie::opened);
    // A different pick that is not confirmed changes nothing.
    opcje(
        QStringLiteral("abcde"), [this](TOpcjeF *o) { wybierzProfil(o, Profile::Standardowa); }, z);

    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(closing.count() >= 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m->UniConnection1->database(), QStringLiteral("korvalo3-varden"));
    QVERIFY(m->CheckBox1->isChecked());
    QCOMPARE(grupy(), QStringList{QStringLiteral("Siewniki Vardena")});
    // The window keeps its state for the next showing.
    QCOMPARE(okna().OpcjeF()->ComboBox4->currentIndex(), int(Profile::Standardowa));
}

// The text alone decides, not the button: the right password opens the Options window even when
// cancelled, and an empty one is refused even when cancelled. Case and trailing blanks count.
void TstOptions::passwordCheck_data()
{
    QTest::addColumn<QString>("stale"); // left in the field from before
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << ""
                           << "abcde" << false << true;
    QTest::newRow("right, then cancelled") << ""
                                           << "abcde" << true << true;
    QTest::newRow("wrong") << ""
                           << "xyz" << false << false;
    QTest::newRow("case differs") << ""
                                  << "ABCDE" << false << false;
    QTest::newRow("trailing blank") << ""
                                    << "abcde " << false << false;
    QTest::newRow("empty and cancelled") << ""
                                         << "" << true << false;
    // Nothing is typed here, so the window could open only if the old "abcde" were still in the
    // field.
    QTest::newRow("old text is emptied first") << "abcde"
                                               << "" << false << false;
}

void TstOptions::passwordCheck()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, stale);
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(bool, opens);
    // So that reopening with the initial settings gives the same catalogue again.
    m_settings->set(QStringLiteral("profiles/initial_password"),
                    TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD"));
    m_settings->apply();
    utworzOkna(false);
    Glowne *m = glowne();
    QVERIFY(m->CheckBox1->isChecked());
    okna().PasswordDlg()->Password->setText(stale);
    QSignalSpy closing(m->UniConnection1, &Polaczenie::closing);

    // The Options window, if it opens, is cancelled, so a reconnection uses unchanged settings and
    // the final checks hold for both outcomes.
    opcje(typed, {}, Zamkniecie::Anuluj, cancel);

    QCOMPARE(m_opcjePokazane, opens);
    if (opens) {
        QVERIFY(m_boxes->boxes.isEmpty());
        // The right password leads to a reconnection even though Options was cancelled.
        QVERIFY(closing.count() >= 1);
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{zleHaslo});
        QCOMPARE(m_boxes->boxes.first().kind, MessageBoxes::Kind::Plain);
        // A refused password must not touch the running connection, which is why it is still open
        // below.
        QCOMPARE(closing.count(), 0);
    }
    QVERIFY(m->UniConnection1->isOpen());
    QVERIFY(m->CheckBox1->isChecked());
    QVERIFY(!grupy().isEmpty());
}

void TstOptions::customProfile_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("connects");
    QTest::newRow("didactic account typed in")
        << TestDb::env("KORVALO_TEST_DIDACTIC_USER")
        << TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD") << true;
    // An empty user is passed on as it is and the server refuses it; no other account takes its
    // place.
    QTest::newRow("empty user and password") << ""
                                             << "" << false;
    QTest::newRow("unknown account") << "nikt"
                                     << "x" << false;
}

void TstOptions::customProfile()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, connects);
    utworzOkna(false);
    Glowne *m = glowne();

    opcje(QStringLiteral("abcde"), [this, user, password](TOpcjeF *o) {
        wybierzProfil(o, Profile::Wlasne);
        QVERIFY(o->Panel1->isVisible());
        // Edit2 is left out on purpose of the check below: it keeps "korvalo3a" from the start,
        // and that is the database expected after OK.
        for (QLineEdit *e : {o->Edit1, o->Edit3, o->Edit4, o->Edit5})
            e->clear();
        QTest::keyClicks(o->Edit1, TestDb::host());
        QTest::keyClicks(o->Edit3, user);
        QTest::keyClicks(o->Edit4, password);
        QTest::keyClicks(o->Edit5, QString::number(TestDb::port()));
    });

    // Read after OK, so these are the settings the window stored. They are kept even when the
    // connection fails.
    const UstawieniaPolaczenia &u = biezaceUstawienia();
    QCOMPARE(u.uzytkownik, user);
    QCOMPARE(u.haslo, password);
    QCOMPARE(m->UniConnection1->user(), user);
    QCOMPARE(m->UniConnection1->server(), TestDb::host());
    QCOMPARE(m->UniConnection1->port(), TestDb::port());
    QCOMPARE(m->UniConnection1->database(), QStringLiteral("korvalo3a"));
    QCOMPARE(m->CheckBox1->isChecked(), connects);
    QCOMPARE(m->UniConnection1->isOpen(), connects);
    if (connects) {
        QVERIFY(m_boxes->boxes.isEmpty());
        QVERIFY(grupy().contains(QStringLiteral("Ciągniki")));
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{bladPolaczenia});
        QVERIFY(grupy().isEmpty());
    }
    // The Options window is hidden by now, so isVisible() would be false. isVisibleTo() asks
    // whether the panel would show along with its window.
    QVERIFY(okna().OpcjeF()->Panel1->isVisibleTo(okna().OpcjeF()));
}

void TstOptions::badPortStopsBeforeConnecting_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc"
                             << "'abc' is not a valid integer value";
    QTest::newRow("empty") << ""
                           << "'' is not a valid integer value";
    // Reads as a number but exceeds 65535, the highest port, so it gets a message of its own.
    QTest::newRow("beyond the port range") << "70000"
                                           << "'70000' is not a valid port number";
}

// Host, user and password are valid, so the port is the only possible cause of the failure.
void TstOptions::badPortStopsBeforeConnecting()
{
    REQUIRE_TEST_DB();
    QFETCH(QString, port);
    QFETCH(QString, message);
    utworzOkna(false);
    Glowne *m = glowne();
    QVERIFY(m->CheckBox1->isChecked());
    // Created after the start-up connection, so a count of 0 means that the group list was not
    // queried again.
    QSignalSpy opened(m->UniQuery1, &Zapytanie::opened);

    opcje(QStringLiteral("abcde"), [this, port](TOpcjeF *o) {
        wybierzProfil(o, Profile::Wlasne);
        o->Edit1->setText(TestDb::host());
        o->Edit3->setText(TestDb::env("KORVALO_TEST_DIDACTIC_USER"));
        o->Edit4->setText(TestDb::env("KORVALO_TEST_DIDACTIC_PASSWORD"));
        o->Edit5->clear();
        QTest::keyClicks(o->Edit5, port);
    });

    QCOMPARE(m_boxes->texts(), QStringList{message});
    QCOMPARE(m_boxes->boxes.first().kind, MessageBoxes::Kind::Failure);
    QCOMPARE(opened.count(), 0);
    // The earlier connection was working before the visit and is not restored after a bad port.
    QVERIFY(!m->UniConnection1->isOpen());
    // The status box tells the truth about the closed connection.
    QVERIFY(!m->CheckBox1->isChecked());
    QVERIFY(grupy().isEmpty());
}

void TstOptions::optionsWindowStandsUnderTheToolbar()
{
    utworzOkna(false);
    Glowne *m = glowne();
    m->show();
    // The frame's position and size are dependable only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m->okno));
    m->move(101, 57);
    QTRY_COMPARE(m->frameGeometry().topLeft(), QPoint(101, 57));

    opcje(QStringLiteral("abcde"), {}, Zamkniecie::Anuluj);

    QVERIFY(m_opcjePokazane);
    // Main top + (outer height - client height) + toolbar height: the client area
    // ends one frame border above the outer edge, so the window stands that much
    // below the toolbar's bottom edge.
    const QWidget *bar = m->ToolBar1;
    // Thickness of the lower frame border: the outer bottom edge minus the client area's.
    const int dolnaRamka = m->frameGeometry().bottom() - m->geometry().bottom();
    QVERIFY(dolnaRamka > 0); // the test platform draws frames
    QCOMPARE(m_ramkaOpcji.top(), bar->mapToGlobal(QPoint(0, bar->height())).y() + dolnaRamka);
    const QRect f = m->frameGeometry();
    const double middle = f.left() + f.width() / 2.0;
    // Widths may be odd while positions are whole pixels, so the centres may differ by up to one
    // pixel.
    QVERIFY(qAbs(m_ramkaOpcji.left() + m_ramkaOpcji.width() / 2.0 - middle) <= 1.0);
}

// Confirms the didactic profile while a machine with a picture is on the card. The card must be
// emptied even though the group just shown also exists in that catalogue.
void TstOptions::reconnectionEmptiesTheCardAndItsPicture()
{
    REQUIRE_TEST_DB();
    TestHttpServer http;
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg();
    http.route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_settings->set(QStringLiteral("web/pictures"), http.base());
    m_settings->apply();
    utworzOkna(true);
    Glowne *m = glowne();
    QVERIFY(chooseEntry(m->DBLookupComboBox1, QStringLiteral("Ciągniki")));
    QVERIFY(chooseEntry(m->DBLookupComboBox2, QStringLiteral("Przykład")));
    clickCell(m->DBGrid1, findRow(m->DBGrid1, 1, QStringLiteral("C-80")), 1);
    // Without an address at this point, the empty one checked at the end would prove nothing.
    QVERIFY(!m->adresObrazka().isEmpty());
    opcje(QStringLiteral("abcde"), [this](TOpcjeF *o) { wybierzProfil(o, Profile::Dydaktyczna); });
    QCOMPARE(m->DBEdit1->text(), QString());
    QVERIFY(m->Image1->isHidden());
    // A transfer now has no machine and can never carry the old picture address.
    QCOMPARE(m->adresObrazka(), QString());
}

QTEST_MAIN(TstOptions)
#include "tst_options.moc"
