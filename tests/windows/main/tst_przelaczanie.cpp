/*
 * Moves the real main window between a private catalogue server and the snapshot on disk, and
 * checks that the card, the lists and the record put on the clipboard come from the source in use.
 * The server is started once for the whole class, while the windows, the settings and the snapshot
 * folder are renewed for each test. A price changed on the server after save() shows which source
 * was read: the disk keeps 12.5 and the server has 99. Freezing the server with pause() leads to
 * the time-out or to the wait that the user can end.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogprzelaczany.h"
#include "catalogue/snapshot/migawka.h"
#include "faults/privateserver.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/snapshot/PostepU.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

// Moving between the server and the catalogue on disk on the real windows,
// against a server of the test's own that it changes, freezes and resumes:
// the lists, the card and the transfer record are always the source's that
// answers now, and the user's place goes along.
class TstPrzelaczanie : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuSwitchesKeepThePlaceAndReadItAnew_data();
    void menuSwitchesKeepThePlaceAndReadItAnew();
    void fallBackStaysOnTheDiskUntilTheUserConnects_data();
    void fallBackStaysOnTheDiskUntilTheUserConnects();
    void waitOffersTheDisk_data();
    void waitOffersTheDisk();

private:
    Glowne *win() { return glowne(); }
    QAction *action(const char *name) { return named<QAction>(win()->okno, name); }
    KatalogPrzelaczany *katalog() { return named<KatalogPrzelaczany>(win()->okno, "Katalog"); }
    QString statusText() { return named<QLabel>(win()->okno, "ZrodloKatalogu1")->text(); }
    void startWindow();
    // "Zapisz katalog na dysku", declining the pictures.
    void save();
    void showMachine(const QString &machine);
    void setPrice(const QString &machine, const QString &price);
    // The card's group and manufacturer as the lists and the fields show them.
    QStringList place();
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Shared by all the tests, so a price changed or a pause made in one lasts until init() or
    // cleanup() puts it right.
    PrivateCatalogue m_server;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

namespace
{
// Put on the clipboard before each test, so a record left by an earlier one cannot satisfy a later
// check.
const QString kPrevious = QStringLiteral("the record from before");
// The names stand twice because place() gives the two lists first and then the two fields of the
// card; all four have to agree.
const QStringList kPlough = {QStringLiteral("Pługi"), QStringLiteral("Przykład"),
                             QStringLiteral("Pługi"), QStringLiteral("Przykład")};
} // namespace

void TstPrzelaczanie::initTestCase()
{
    REQUIRE_TEST_DB();
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString error =
        m_server.start(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/korvalo3a.sql"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstPrzelaczanie::init()
{
    // The tests raise this price to 99 on the shared server, so it is set back before the windows
    // read it.
    setPrice(QStringLiteral("PL 300"), QStringLiteral("12.5"));
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(m_server.port()));
    // Short time-outs keep the tests with a frozen server quick; waitOffersTheDisk() replaces the
    // read time-out with a long one.
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("2"));
    m_boxes = std::make_unique<BoxRecorder>();
    QGuiApplication::clipboard()->setText(kPrevious);
    QDir(QFileInfo(Migawka::sciezkaDlaBazy(QStringLiteral("x"))).absolutePath())
        .removeRecursively();
    startWindow();
}

void TstPrzelaczanie::startWindow()
{
    // Also serves to restart in the middle of a test: the old windows go, the changed settings are
    // applied, and only then are new windows made that can read them.
    zniszczOkna();
    m_settings->apply();
    utworzOkna(true);
    win()->show();
    QVERIFY(win()->CheckBox1->isChecked());
}

void TstPrzelaczanie::cleanup()
{
    // Comes first because a test may end with the server still frozen, as waitOffersTheDisk()
    // does, and the next init() has to send it SQL.
    m_server.resume();
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

void TstPrzelaczanie::save()
{
    zapiszKatalogBezZdjec(win()->okno);
    QVERIFY(m_boxes->boxes.isEmpty());
    // The catalogue object must know of the new snapshot, since the tests go over to the disk
    // without a restart.
    QVERIFY(katalog()->migawka());
}

void TstPrzelaczanie::showMachine(const QString &machine)
{
    // With the group already chosen the lists are left alone, so a later call is a single click in
    // the grid. The tests need this: they check that the place was kept, and that the click itself
    // is what meets the frozen server.
    if (win()->DBLookupComboBox1->currentText() != QStringLiteral("Pługi")) {
        QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
        QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    }
    const int row = findRow(win()->DBGrid1, 1, machine);
    QVERIFY2(row >= 0, qPrintable(machine));
    clickCell(win()->DBGrid1, row, 1);
}

void TstPrzelaczanie::setPrice(const QString &machine, const QString &price)
{
    // The price goes into the SQL as a bare number and so needs a decimal point: "12.5" here is
    // shown as "12,5" on the card.
    const QString error = m_server.sql(
        QStringLiteral("korvalo3a"),
        QStringLiteral("UPDATE Maszyna SET cena = %1 WHERE nazwa = '%2';").arg(price, machine));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QStringList TstPrzelaczanie::place()
{
    return {win()->DBLookupComboBox1->currentText(), win()->DBLookupComboBox2->currentText(),
            win()->DBEdit4->text(), win()->DBEdit3->text()};
}

void TstPrzelaczanie::menuSwitchesKeepThePlaceAndReadItAnew_data()
{
    QTest::addColumn<bool>("openAgain");
    // The second row opens the plough once more after the switch, so the way back to the server
    // also starts from a card the user opened on the disk.
    QTest::newRow("the place kept all the way") << false;
    QTest::newRow("the plough opened again on the disk") << true;
}

void TstPrzelaczanie::menuSwitchesKeepThePlaceAndReadItAnew()
{
    QFETCH(bool, openAgain);
    save();
    showMachine(QStringLiteral("PL 300"));
    QCOMPARE(win()->DBEdit5->text(), QStringLiteral("12,5"));

    // "Pracuj bez połączenia": the same plough, from the disk.
    action("BezPolaczenia1")->trigger();
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(statusText().startsWith(QStringLiteral("Katalog z dysku")));
    if (openAgain)
        showMachine(QStringLiteral("PL 300"));
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    QCOMPARE(place(), kPlough);

    // The price changes on the server; "Połącz z serwerem" shows the server's.
    setPrice(QStringLiteral("PL 300"), QStringLiteral("99"));
    // Only the server's row was changed, so the card on the disk keeps the old price until the
    // user connects.
    QCOMPARE(win()->DBEdit5->text(), QStringLiteral("12,5"));
    action("Polacz1")->trigger();
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(win()->CheckBox1->isChecked());
    QVERIFY(statusText().isEmpty());
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
    QCOMPARE(win()->DBEdit5->text(), QStringLiteral("99"));
    QCOMPARE(place(), kPlough);

    // The record is the server's: its price, the plough group's code and defaults.
    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
    // The card holds the price in thousands and the record in full, so 99 becomes 99000.00. Only
    // the beginning of the record is compared.
    QVERIFY2(clipboard().startsWith(
                 QStringLiteral("m#0|Pługi@Przykład-PL 300-3-skibowy|99000.00|45.00|0.80/0.00|0|"
                                "3.00|0.00|0.05|1|3|7|")),
             qPrintable(clipboard()));
}

void TstPrzelaczanie::fallBackStaysOnTheDiskUntilTheUserConnects_data()
{
    QTest::addColumn<bool>("connect");
    QTest::addColumn<QString>("price");
    // The disk's 12.5 gives 12500.00 and the server's 99 gives 99000.00, so the price in the
    // record names its source.
    QTest::newRow("transfer from the disk") << false << "12500.00";
    QTest::newRow("transfer after connecting again") << true << "99000.00";
}

void TstPrzelaczanie::fallBackStaysOnTheDiskUntilTheUserConnects()
{
    QFETCH(bool, connect);
    QFETCH(QString, price);
    save();
    // The server is looked at as often as can be.
    katalog()->ponowienieMs = 0;
    showMachine(QStringLiteral("PL 300"));
    setPrice(QStringLiteral("PL 300"), QStringLiteral("99"));

    // The server freezes under the next click: the time-out, then the disk's card.
    QVERIFY(m_server.pause());
    // The click waits for the frozen server until the read time-out of 2 seconds set in init(),
    // and then the one box appears.
    showMachine(QStringLiteral("PL 400"));
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie")});
    // Tried repeatedly with the event loop running, because the move to the disk is finished only
    // after the click has returned.
    QTRY_VERIFY(statusText().startsWith(QStringLiteral("Katalog z dysku")));
    // Once the action has ended, the place is the disk's, read in one step.
    QTRY_COMPARE(place(), kPlough);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 400"));
    QVERIFY(win()->DBGrid1->model()->rowCount() > 0);
    QVERIFY(action("Polacz1")->isEnabled());

    // Back: the disk goes on answering, the lists whole, and the status bar
    // says the server answers.
    m_server.resume();
    showMachine(QStringLiteral("PL 300"));
    // The server answers again and holds 99, yet the card shows the disk's 12,5: a server that is
    // back does not change the source by itself.
    QCOMPARE(win()->DBEdit5->text(), QStringLiteral("12,5"));
    QCOMPARE(place(), kPlough);
    QVERIFY(katalog()->zDysku());
    // Given 10 seconds instead of the usual 5, as the notice depends on the server being looked at
    // again in the background.
    QTRY_VERIFY_WITH_TIMEOUT(statusText().contains(QStringLiteral("znów odpowiada")), 10000);
    QVERIFY(action("Polacz1")->isEnabled());
    if (connect) {
        action("Polacz1")->trigger();
        QVERIFY(statusText().isEmpty());
        QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
        QCOMPARE(win()->DBEdit5->text(), QStringLiteral("99"));
        QCOMPARE(place(), kPlough);
    }
    // Counted before the transfer, which adds a box of its own: until here only the time-out has
    // been reported, with or without connecting again.
    QCOMPARE(m_boxes->boxes.size(), 1);

    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
    QVERIFY2(clipboard().startsWith(QStringLiteral("m#0|Pługi@Przykład-PL 300-3-skibowy|") + price +
                                    QStringLiteral("|45.00|0.80/0.00|0|3.00|0.00|0.05|1|3|7|")),
             qPrintable(clipboard()));
    QCOMPARE(m_boxes->texts().last(), QStringLiteral("Kopiowanie danych [ PL 300 ]"));
}

void TstPrzelaczanie::waitOffersTheDisk_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("a copy on disk") << true;
    QTest::newRow("no copy: only Przerwij") << false;
}

void TstPrzelaczanie::waitOffersTheDisk()
{
    QFETCH(bool, saved);
    // A long read time-out: only the user ends this wait.
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("60"));
    // init() has already made windows with the 2 second time-out, so they are made again to take
    // up the 60 seconds.
    startWindow();
    if (saved)
        save();
    showMachine(QStringLiteral("PL 300"));
    QVERIFY(m_server.pause());

    bool offered = false;
    // showMachine() below does not return while the server is frozen, so the click on the wait's
    // button has to come from a timer that fires during the wait. 700 ms is far below the 60
    // second time-out.
    QTimer::singleShot(700, this, [&] {
        auto *disk = win()->statusBar()->findChild<QPushButton *>(QStringLiteral("WaitDisk"));
        // A button that does not exist and one that is hidden both count as not offered;
        // WaitAbandon then ends the wait, or the test would sit out the full time-out.
        offered = disk && !disk->isHidden();
        if (offered)
            QTest::mouseClick(disk, Qt::LeftButton);
        else
            QTest::mouseClick(
                win()->statusBar()->findChild<QPushButton *>(QStringLiteral("WaitAbandon")),
                Qt::LeftButton);
    });
    showMachine(QStringLiteral("PL 400"));
    QCOMPARE(offered, saved);
    if (!saved) {
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral("Przerwano oczekiwanie na serwer katalogu")});
        // Giving up the wait leaves the card on the machine shown before the click.
        QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 300"));
        return;
    }
    // The disk answers at once, without a word, and the place is kept.
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    // Tried repeatedly for the same reason as after a time-out: the lists are read from the disk
    // once the click's action has ended.
    QTRY_COMPARE(place(), kPlough);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("PL 400"));
    QVERIFY(statusText().startsWith(QStringLiteral("Katalog z dysku")));
    QVERIFY(action("Polacz1")->isEnabled());
}

QTEST_MAIN(TstPrzelaczanie)
#include "tst_przelaczanie.moc"
