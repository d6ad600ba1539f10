/*
 * Drives the real main window through its Katalog menu and checks what the lists, the card and the
 * find and compare windows then show, and which source the data came from. init() builds a fresh
 * set of windows for each test, connected to the test database through m_proxy, and cleanup()
 * takes everything down again. Most tests call save() first, because working from the disk needs a
 * snapshot, and then change the source with the BezPolaczenia1 and Polacz1 actions. Two things
 * tell the sources apart: the round trips counted by the proxy, and a price that cheaperOnDisk()
 * changes in the snapshot only. m_boxes records the message boxes, so a test can demand exactly
 * one or none.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/snapshot/migawka.h"
#include "catalogue/snapshot/sqlitefile.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "windows/common/errordisplay.h"
#include "windows/compare/PorownanieU.h"
#include "windows/export/dialogi.h"
#include "windows/find/SzukajU.h"
#include "windows/snapshot/PostepU.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

// The Katalog menu on the real windows: the catalogue saved to disk (and
// stopped), the lists filled from it when the server cannot be reached,
// working without a connection and back, find's box, matching machines
// online and from the disk, and what was read from the disk marked as such.
class TstMenuKatalogu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedCatalogueFillsTheListsWhenTheServerIsGone();
    void stoppedSaveLeavesNoFile();
    void workingWithoutAConnectionAndBack();
    void downloadOfAnotherDatabaseIsRefused();
    void greyedDownloadNamesTheSettingItNeeds();
    void matchingMachines_data();
    void matchingMachines();
    void findAsksWhereTheWindowBrowses();
    void dataFromTheDiskIsMarkedUntilReadAgain();

private:
    // Looked up on each call, because several tests destroy the windows and make them again; a
    // pointer kept across that would dangle.
    Glowne *win() { return glowne(); }
    // Finds the action by its object name under the main form. The result belongs to the present
    // windows and has to be fetched again after utworzOkna().
    QAction *action(const char *name) { return named<QAction>(win()->okno, name); }
    TPostepF *progress() { return named<TPostepF>(win()->okno, "PostepF"); }
    // "Zapisz katalog na dysku", declining the pictures.
    void save();
    QString snapshotFile() const;
    QString statusText() { return named<QLabel>(win()->okno, "ZrodloKatalogu1")->text(); }
    // The copy on disk and the server disagree: C-80 costs 12 there, 150 on the server.
    void cheaperOnDisk();
    static KluczMaszyny c80();
    static QString diskMark();
    static QStringList foundNames(TSzukajF *find);

    // The settings name this proxy's port. Resetting the pointer in the middle of a test is how
    // the server is made to disappear.
    std::unique_ptr<TcpProxy> m_proxy;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstMenuKatalogu::initTestCase()
{
    // Done before any window exists, since QLocale objects take the default that holds when they
    // are constructed.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

void TstMenuKatalogu::init()
{
    REQUIRE_TEST_DB();
    // The server is reached through a proxy the test can take away.
    m_proxy = std::make_unique<TcpProxy>(TestDb::host(), TestDb::port());
    // The proxy listens before its port goes into the settings, and the settings are applied
    // before the windows are made, so the window's first connection already goes through it.
    QVERIFY(m_proxy->listen());
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(m_proxy->port()));
    m_settings->apply();
    // The key "x" stands for no real database; it only serves to learn the folder where snapshots
    // are kept. Removing the folder means no test finds a copy saved by the one before.
    QDir(QFileInfo(Migawka::sciezkaDlaBazy(QStringLiteral("x"))).absolutePath())
        .removeRecursively();
    // Recording starts before the windows are made, because a failed connection shows its box
    // while they are being created.
    m_boxes = std::make_unique<BoxRecorder>();
    utworzOkna(false);
    win()->show();
    // CheckBox1 is ticked while the window works with the server. The tests read it as the sign of
    // the present mode and rely on starting connected.
    QVERIFY(win()->CheckBox1->isChecked());
}

void TstMenuKatalogu::cleanup()
{
    // The windows go first, while the proxy, the settings and the recorder they work with still
    // exist. The resets also do for a test that has dropped m_proxy itself, as resetting an empty
    // unique_ptr does nothing.
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
    m_proxy.reset();
}

QString TstMenuKatalogu::snapshotFile() const
{
    // The key is read from the live connection object, so the windows must exist when this is
    // called.
    return Migawka::sciezkaDlaBazy(
        named<Polaczenie>(glowne()->okno, "UniConnection1")->databaseKey());
}

void TstMenuKatalogu::save()
{
    // A failed QVERIFY returns from save() only: the test is marked as failed, but the calling
    // function goes on with its next line.
    QVERIFY(zapiszKatalogBezZdjec(glowne()->okno));
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(QFileInfo::exists(snapshotFile()));
    QVERIFY(!progress()->isVisible());
}

void TstMenuKatalogu::savedCatalogueFillsTheListsWhenTheServerIsGone()
{
    save();
    QVERIFY(win()->Komunikat1->text().startsWith(QStringLiteral("Katalog zapisany na dysku")));
    // The number of groups the server gave is kept as the expected value for the list filled from
    // the disk after the restart.
    const int groups = win()->DBLookupComboBox1->count();
    QVERIFY(statusText().isEmpty());

    // Started again with the server gone: the usual message, then the lists from the disk.
    zniszczOkna();
    // The windows are already gone here and the settings still name the old port, so the restarted
    // window tries a port where nobody listens. The boxes are cleared so that only those of the
    // restart are counted.
    m_proxy.reset();
    m_boxes->clear();
    utworzOkna(false);
    win()->show();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!win()->CheckBox1->isChecked());
    QCOMPARE(win()->DBLookupComboBox1->count(), groups);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(statusText(), QStringLiteral("Katalog z dysku, stan z ") + today);

    // Browsing works from the disk: the card of C-80 with its parameters.
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Ciągniki")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    const int row = findRow(win()->DBGrid1, 1, QStringLiteral("C-80"));
    QVERIFY(row >= 0);
    clickCell(win()->DBGrid1, row, 1);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("C-80"));
    QVERIFY(win()->DBGrid2->model()->rowCount() > 0);
    // Still the one box from starting up: choosing a group, a manufacturer and a machine from the
    // disk added none.
    QCOMPARE(m_boxes->boxes.size(), 1);

    // Find has the box, on.
    action("Szukaj1")->trigger();
    TSzukajF *find = okna().SzukajF();
    QVERIFY(find->CheckBox1->isVisible());
    QVERIFY(find->CheckBox1->isChecked());
    QCOMPARE(find->CheckBox1->text(),
             QStringLiteral("Szukaj w katalogu na dysku (stan z ") + today + u')');
    find->Edit1->setText(QStringLiteral("c-80"));
    // The typed text is in lower case and the machine is C-80, so finding its single row also
    // shows that case does not matter.
    find->Szukaj();
    QCOMPARE(find->DBGrid1->model()->rowCount(), 1);
}

void TstMenuKatalogu::stoppedSaveLeavesNoFile()
{
    // A far server, so the save is under way when "Przerwij" is clicked.
    m_proxy->delayMs = 40;
    // trigger() below comes back only when the save has ended, so the click has to come from a
    // timer that fires while the save is running.
    QTimer stop;
    connect(&stop, &QTimer::timeout, this, [this, &stop] {
        // Clicks only while the progress window is shown with Button1 enabled and Button2 hidden.
        // Otherwise nothing happens and the next tick, 150 ms later, looks again.
        if (progress()->isVisible() && progress()->Button1->isEnabled() &&
            !progress()->Button2->isVisible()) {
            QTest::mouseClick(progress()->Button1, Qt::LeftButton);
            stop.stop();
        }
    });
    stop.start(150);
    action("ZapiszKatalog1")->trigger();
    // The timer is stopped only by the click. If it were still running, the save would have ended
    // by itself and the checks below would say nothing about stopping.
    QVERIFY(!stop.isActive());
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(win()->Komunikat1->text().contains(QStringLiteral("przerwano")));
    const QDir folder = QFileInfo(snapshotFile()).absoluteDir();
    // The whole folder is listed, hidden files included, so a partly written file under another
    // name would fail the test too.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    // The window still answers the server afterwards.
    m_proxy->delayMs = 0;
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Ciągniki")));
    QCOMPARE(win()->DBLookupComboBox2->count(), 1);
}

void TstMenuKatalogu::workingWithoutAConnectionAndBack()
{
    // Without a snapshot there is nothing to work from.
    action("BezPolaczenia1")->trigger();
    // The refusal is one box, and the window stays connected.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QVERIFY(win()->CheckBox1->isChecked());
    m_boxes->clear();

    save();
    action("BezPolaczenia1")->trigger();
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(!win()->CheckBox1->isChecked());
    QVERIFY(statusText().startsWith(QStringLiteral("Katalog z dysku")));
    QVERIFY(win()->DBLookupComboBox1->count() > 0);
    // The server is not asked while working without it.
    m_proxy->resetCounts();
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    QVERIFY(win()->DBGrid1->model()->rowCount() > 0);
    // The counter was reset after the switch to the disk, so this covers exactly the two choices
    // and the filled grid above.
    QCOMPARE(m_proxy->roundTrips(), 0);

    action("Polacz1")->trigger();
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(win()->CheckBox1->isChecked());
    QVERIFY(statusText().isEmpty());
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
    QVERIFY(m_proxy->roundTrips() > 0);
}

void TstMenuKatalogu::downloadOfAnotherDatabaseIsRefused()
{
    // The server's address goes into web/snapshot, so it has to exist before the setting is
    // written. The windows are then made anew with that setting in place.
    TestHttpServer http;
    m_settings->set(QStringLiteral("web/snapshot"),
                    http.base() + QStringLiteral("/k/katalog.sqlite.json"));
    m_settings->apply();
    zniszczOkna();
    utworzOkna(false);
    win()->show();
    // This database's own file, published as another database's copy.
    save();
    QFile own(snapshotFile());
    QVERIFY(own.open(QIODevice::ReadOnly));
    const QByteArray bytes = own.readAll();
    own.close();
    const QString key = named<Polaczenie>(win()->okno, "UniConnection1")->databaseKey();
    // Everything up to the last slash is kept and the last part replaced: a key of the form a/b/c
    // becomes a/b/korvalo3.
    const QString other = key.section(u'/', 0, -2) + QStringLiteral("/korvalo3");
    TestHttpServer::Route manifest;
    // The size and the SHA-256 are the true ones of the bytes served, so neither can be the cause
    // of the refusal. The database is the only field that disagrees with the file.
    manifest.contentType = "application/json";
    manifest.body = "{\"format\": 1, \"file\": \"katalog.sqlite\", \"size\": " +
                    QByteArray::number(bytes.size()) + ", \"sha256\": \"" +
                    QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() +
                    "\", \"date\": \"2026-12-20T18:00:00Z\", \"database\": \"" + other.toUtf8() +
                    "\"}";
    http.route("/k/katalog.sqlite.json", manifest);
    TestHttpServer::Route file;
    file.body = bytes;
    http.route("/k/katalog.sqlite", file);

    action("PobierzKatalog1")->trigger();
    // When there is not exactly one box, the status line is printed, as it may hold the reason.
    QVERIFY2(m_boxes->texts().size() == 1, qPrintable(win()->Komunikat1->text()));
    const QString text = m_boxes->texts().first();
    // The first key is the one the manifest claims, the second the one found in the file itself.
    // Passing both to one arg() call fills them in a single pass, so a percent sign inside a key
    // is not taken for a place marker.
    QVERIFY2(text.contains(QStringLiteral("opis katalogu podaje bazę %1, a plik jest katalogiem "
                                          "bazy %2")
                               .arg(other, key)),
             qPrintable(text));
    // Neither copy replaced, no file of the other database made.
    QVERIFY(!QFileInfo::exists(Migawka::sciezkaDlaBazy(other)));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), bytes);
    // The folder holds the saved snapshot and nothing else, so the refused download left no file
    // of its own behind.
    QCOMPARE(QFileInfo(snapshotFile()).absoluteDir().entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(snapshotFile()).fileName()});
}

void TstMenuKatalogu::greyedDownloadNamesTheSettingItNeeds()
{
    // The windows made by init() have no web/snapshot setting, which is the state the first half
    // of the test needs.
    QAction *pobierz = action("PobierzKatalog1");
    QVERIFY(!pobierz->isEnabled());
    QVERIFY2(pobierz->toolTip().contains(QStringLiteral("web/snapshot")),
             qPrintable(pobierz->toolTip()));
    // A QMenu does not show its actions' tool tips unless this property is set, so without it the
    // explanation would exist but never appear.
    QVERIFY(named<QMenu>(win()->okno, "Katalog1")->toolTipsVisible());

    m_settings->set(QStringLiteral("web/snapshot"),
                    QStringLiteral("http://127.0.0.1:1/k/katalog.sqlite.json"));
    // The address only has to be present; nothing is downloaded here, so it does not matter
    // whether anything answers on that port.
    m_settings->apply();
    zniszczOkna();
    utworzOkna(false);
    // Fetched again, because the earlier pointer died with the old windows.
    pobierz = action("PobierzKatalog1");
    QVERIFY(pobierz->isEnabled());
    QVERIFY(!pobierz->toolTip().contains(QStringLiteral("web/snapshot")));
}

// The same three cases run against the server and against the disk with the same expected values,
// so both sources must give the same answer. Values follow the order of the columns, and "found"
// must be written in sorted order because the test sorts the names it reads.
void TstMenuKatalogu::matchingMachines_data()
{
    QTest::addColumn<bool>("fromDisk");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("findGroup");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("found");
    for (const bool disk : {false, true}) {
        const char *where = disk ? " (from the disk)" : " (from the server)";
        // A demand of 45 becomes the lower limit for the tractor's power with the upper one left
        // empty; C-60 and C-80 both pass.
        QTest::addRow("a plough: tractors strong enough%s", where)
            << disk << "Pługi"
            << "PL 300"
            << "Dobierz ciągnik"
            << "Ciągniki"
            << "moc [kW]"
            << "45"
            << "" << QStringList{"C-60", "C-80"};
        // The demand is a range and only its lower end, 65, is carried over. That is enough to
        // drop C-60, which passed at 45.
        QTest::addRow("a power demand given as a range: tractors from its lower end%s", where)
            << disk << "Agregaty"
            << "Agregat zestaw Z-2"
            << "Dobierz ciągnik"
            << "Ciągniki"
            << "moc [kW]"
            << "65"
            << "" << QStringList{"C-80"};
        // The opposite direction: C-60 gives an upper limit of 60 on the demand and no lower one.
        // PL 300, whose own search starts from 45, fits under it, while Z-2 with 65 does not.
        QTest::addRow("a tractor: what it can draw%s", where) << disk << "Ciągniki"
                                                              << "C-60"
                                                              << "Dobierz maszyny"
                                                              << "Wszystkie grupy"
                                                              << "zapotrz.mocy [kW]"
                                                              << ""
                                                              << "60" << QStringList{"PL 300"};
    }
}

void TstMenuKatalogu::matchingMachines()
{
    // Only the columns needed as variables are fetched. The others are compared through QTEST,
    // which looks the expected value up by column name; a local called action would also hide the
    // action() helper used below.
    QFETCH(bool, fromDisk);
    QFETCH(QString, group);
    QFETCH(QString, machine);
    QFETCH(QStringList, found);
    if (fromDisk) {
        save();
        action("BezPolaczenia1")->trigger();
    }
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, group));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    const int row = findRow(win()->DBGrid1, 1, machine);
    QVERIFY(row >= 0);
    clickCell(win()->DBGrid1, row, 1);

    QAction *dobierz = action("Dobierz1");
    QVERIFY(dobierz->isEnabled());
    // The ampersand marking the keyboard shortcut is taken out before comparing. text() returns a
    // copy, so the menu entry itself is unchanged.
    QTEST(dobierz->text().remove(u'&'), "action");
    dobierz->trigger();
    // The results are read without a call to Szukaj(), so the menu action must have filled in the
    // conditions and run the search by itself.
    TSzukajF *find = okna().SzukajF();
    QVERIFY(find->isVisible());
    // Ordinary conditions the user can change.
    QTEST(find->ComboBox1->currentText(), "findGroup");
    QTEST(find->ComboBoxParametr[0]->currentText(), "parameter");
    QTEST(find->EditOd[0]->text(), "from");
    QTEST(find->EditDo[0]->text(), "to");
    QStringList names;
    for (int r = 0; r < find->DBGrid1->model()->rowCount(); ++r)
        names << find->DBGrid1->model()->index(r, 0).data().toString();
    // Sorted, so the test depends on which machines were found and not on the order of the rows.
    names.sort();
    QCOMPARE(names, found);
    QVERIFY(m_boxes->boxes.isEmpty());
}

// Needs save() to have run, since it updates a row in the snapshot file. The server keeps its 150,
// so from then on a price of 12 can only have come from the disk.
void TstMenuKatalogu::cheaperOnDisk()
{
    SqliteFile::Database db;
    db.open(snapshotFile(), SqliteFile::Database::Mode::Create);
    db.exec(QStringLiteral("UPDATE Maszyna SET cena = 12 WHERE id = 11"));
}

KluczMaszyny TstMenuKatalogu::c80()
{
    // The first value is the id that cheaperOnDisk() updates, so the key and the changed price
    // belong to the same machine.
    return KluczMaszyny{QStringLiteral("11"),       QStringLiteral("1"),
                        QStringLiteral("1"),        QStringLiteral("Ciągniki"),
                        QStringLiteral("Przykład"), QStringLiteral("C-80"),
                        QStringLiteral("4x2")};
}

// The mark as find, the compare window and the files write it, with a small first letter; the
// status bar's text begins with a capital one and is checked separately.
QString TstMenuKatalogu::diskMark()
{
    return QStringLiteral("katalog z dysku, stan z ") +
           QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList TstMenuKatalogu::foundNames(TSzukajF *find)
{
    QStringList names;
    // Column 0 of the results holds the name. Sorting by character code puts "C-80" before
    // "Ładowacz Ł-1", the order the expected lists use.
    for (int r = 0; r < find->DBGrid1->model()->rowCount(); ++r)
        names << find->DBGrid1->model()->index(r, 0).data().toString();
    names.sort();
    return names;
}

namespace
{
QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, so a check that looks for the mark in it
    // fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a PDF, or a null string where pdftotext cannot run (under Wine).
QString pdfText(const QString &path)
{
    // The null result is a signal to the callers, which test isNull() and then leave out the check
    // of the text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // This text is not null, so a pdftotext that is installed but does not finish within 20
    // seconds fails the check instead of skipping it.
    if (!p.waitForFinished(20000))
        return QStringLiteral("(pdftotext failed)");
    // simplified() turns line breaks and runs of spaces into single spaces, so a mark broken over
    // two lines of the page is still found.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
} // namespace

void TstMenuKatalogu::findAsksWhereTheWindowBrowses()
{
    save();
    cheaperOnDisk();
    action("Szukaj1")->trigger();
    TSzukajF *find = okna().SzukajF();
    // Connected: the box offers the copy on disk, but the server answers.
    QVERIFY(find->CheckBox1->isVisible());
    QVERIFY(find->CheckBox1->isEnabled());
    QVERIFY(!find->CheckBox1->isChecked());
    // A lowest price of 90 makes the two sources give different answers: C-80 costs 150 on the
    // server and is found, but 12 on the disk and is left out.
    find->EditCenaOd->setText(QStringLiteral("90"));
    m_proxy->resetCounts();
    find->Szukaj();
    QVERIFY(m_proxy->roundTrips() > 0);
    QCOMPARE(foundNames(find),
             (QStringList{QStringLiteral("C-80"), QStringLiteral("Ładowacz Ł-1")}));
    QCOMPARE(find->Label1->text(), QStringLiteral("Znaleziono: 2"));

    // The copy on disk on purpose: its answer, marked with its date, in the
    // count line and under the rows of the CSV.
    find->CheckBox1->click();
    m_proxy->resetCounts();
    find->Szukaj();
    QCOMPARE(m_proxy->roundTrips(), 0);
    QCOMPARE(foundNames(find), QStringList{QStringLiteral("Ładowacz Ł-1")});
    QCOMPARE(find->Label1->text(), QStringLiteral("Znaleziono: 1 (") + diskMark() + u')');
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("wyniki.csv"));
    find->zapiszCsv(csv);
    // The mark is the last line of the file, ended with CR LF like the rows before it.
    QVERIFY(readFile(csv).endsWith("\r\n" + diskMark().toUtf8() + "\r\n"));

    // "Pokaż" puts the machine on the card from the source that answers now.
    find->EditCenaOd->clear();
    find->Edit1->setText(QStringLiteral("c-80"));
    find->Szukaj();
    QCOMPARE(foundNames(find), QStringList{QStringLiteral("C-80")});
    find->BitBtn1Click();
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("C-80"));
    // The box is still ticked, so find itself has read the disk, where the price is 12. The card
    // shows 150 because the main window is connected.
    QVERIFY2(win()->DBEdit5->text().startsWith(QStringLiteral("150")),
             qPrintable(win()->DBEdit5->text()));

    // Browsing the disk, find searches there and the box cannot say otherwise;
    // back on the server the box is as the user left it.
    action("BezPolaczenia1")->trigger();
    // The search is run again after each change of source, before the state of the box is checked.
    find->Szukaj();
    QVERIFY(find->CheckBox1->isChecked());
    QVERIFY(!find->CheckBox1->isEnabled());
    QVERIFY(find->Label1->text().endsWith(diskMark() + u')'));
    action("Polacz1")->trigger();
    find->Szukaj();
    QVERIFY(find->CheckBox1->isEnabled());
    QVERIFY(find->CheckBox1->isChecked());
    find->CheckBox1->click();
    find->Szukaj();
    // Unticked again, the server answers and the count line carries no date.
    QCOMPARE(find->Label1->text(), QStringLiteral("Znaleziono: 1"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstMenuKatalogu::dataFromTheDiskIsMarkedUntilReadAgain()
{
    save();
    cheaperOnDisk();
    action("BezPolaczenia1")->trigger();
    TPorownanieF *compare = okna().PorownanieF();
    QVERIFY(ErrorDisplay::guarded([&] { compare->dodaj(c80()); }));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("p.csv"));
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    const QString card = dir.filePath(QStringLiteral("karta.pdf"));
    // Stands in for the file dialog, so kartaDoPdf() gets its path without a user. The lambda
    // holds the local card by reference, which is why it has to be taken out again before the test
    // returns.
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &, const QString &) { return card; });
    // Finds the price row by its heading, so the position of the row does not matter; column 0 is
    // the one machine added. The model is read at each call, and a missing row gives an empty
    // string that matches neither price.
    const auto price = [compare] {
        QAbstractItemModel *m = compare->StringGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->headerData(r, Qt::Vertical).toString() == QStringLiteral("Cena (tys.zł)"))
                return m->index(r, 0).data().toString();
        }
        return QString();
    };
    const auto title = [compare] {
        return compare->StringGrid1->model()->headerData(0, Qt::Horizontal).toString();
    };

    // Read from the disk: the column, the CSV and both PDFs' footers say so.
    QCOMPARE(price(), QStringLiteral("12"));
    QVERIFY2(title().endsWith(u'\n' + diskMark()), qPrintable(title()));
    compare->zapiszCsv(csv);
    QVERIFY(readFile(csv).contains("\r\nŹródło danych;" + diskMark().toUtf8() + "\r\n"));
    compare->zapiszPdf(pdf);
    QVERIFY(ErrorDisplay::guarded([&] { win()->kartaDoPdf(c80()); }));
    for (const QString &f : {pdf, card}) {
        const QString text = pdfText(f);
        QVERIFY2(text.isNull() || text.contains(diskMark()), qPrintable(text));
    }

    // Connected again: the column is read from the server, and nothing is marked.
    action("Polacz1")->trigger();
    // Nothing is added to the comparison again: connecting alone must have read the existing
    // column anew, taking its price from 12 to 150.
    QCOMPARE(price(), QStringLiteral("150"));
    QVERIFY2(!title().contains(QStringLiteral("katalog z dysku")), qPrintable(title()));
    compare->zapiszCsv(csv);
    QVERIFY(!readFile(csv).contains("Źródło danych"));
    compare->zapiszPdf(pdf);
    QVERIFY(ErrorDisplay::guarded([&] { win()->kartaDoPdf(c80()); }));
    DialogiZapisu::ustawDialogPliku({});
    for (const QString &f : {pdf, card}) {
        const QString text = pdfText(f);
        // The missing mark counts only together with "Baza danych" being present, which shows that
        // the text was really read from the PDF.
        QVERIFY2(text.isNull() || (text.contains(QStringLiteral("Baza danych")) &&
                                   !text.contains(QStringLiteral("katalog z dysku"))),
                 qPrintable(text));
    }
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included below, after the
// declaration.
QTEST_MAIN(TstMenuKatalogu)
#include "tst_menukatalogu.moc"
