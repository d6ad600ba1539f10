/*
 * Runs the real main window against a test database and a test HTTP server, with a temporary
 * folder standing in for the program's own. init() prepares these but makes no windows: each test
 * first puts its files into the folder and only then calls utworzOkna. showC80() drives the lists
 * to one machine, whose saved traces or lack of complaints are then checked, and notes() finds the
 * status bar's message. cleanup() takes everything down, so each case starts afresh.
 */
#include <QtTest>

#include "app/windows.h"
#include "base/folderstanu.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/snapshot/migawka.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/wine.h"
#include "windows/snapshot/PostepU.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

// A portable copy on the real windows: the catalogue saved on disk, the
// pictures and the recent machines all go to `dane` beside the program; where
// nothing can be written there, the status bar says so once.
class TstKopiaPrzenosna : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keepsEverythingBesideTheProgram();
    void readOnlyPlaceSaysOnceThatNothingIsKept_data();
    void readOnlyPlaceSaysOnceThatNothingIsKept();

private:
    Glowne *win() { return glowne(); }
    void showC80();
    // Labels are recognised by the start of their text. Hidden ones are found too, so visibility
    // has to be checked separately.
    QList<QLabel *> notes()
    {
        QList<QLabel *> found;
        for (QLabel *l : win()->okno->statusBar()->findChildren<QLabel *>()) {
            if (l->text().startsWith(QStringLiteral("Kopia przenośna")))
                found << l;
        }
        return found;
    }

    // One object serves all the cases, so these are made in init() and released in cleanup()
    // instead of living as long as the class.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TestHttpServer> m_http;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstKopiaPrzenosna::init()
{
    REQUIRE_TEST_DB();
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(m_program->isValid());
    m_http = std::make_unique<TestHttpServer>();
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg();
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_settings = std::make_unique<TestSettings>();
    // The server has to exist by now, since its address goes into the settings; the card's picture
    // is then fetched from the route above.
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    m_settings->apply();
    m_boxes = std::make_unique<BoxRecorder>();
    // Has to be set before a test calls utworzOkna, so that the windows start with the temporary
    // folder as the program's.
    FolderStanu::ustawFolderProgramu(m_program->path());
}

void TstKopiaPrzenosna::cleanup()
{
    // The windows go first, while the server and settings they were started with still exist.
    zniszczOkna();
    FolderStanu::ustawFolderProgramu(QString());
    m_boxes.reset();
    m_settings.reset();
    m_http.reset();
    if (m_program) {
        // Gives back the write permission that the read-only case takes away; without it the
        // temporary folder could not be emptied and removed. The pointer is null if init() ended
        // before making the folder.
        QFile::setPermissions(m_program->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_program.reset();
    }
}

// The order matters: the machine list depends on the chosen group and firm. The last check
// confirms that the card has followed the click.
void TstKopiaPrzenosna::showC80()
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Ciągniki")));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    const int row = findRow(win()->DBGrid1, 1, QStringLiteral("C-80"));
    QVERIFY(row >= 0);
    clickCell(win()->DBGrid1, row, 1);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("C-80"));
}

void TstKopiaPrzenosna::keepsEverythingBesideTheProgram()
{
    // The empty file `portable` is what sets a portable copy apart here; its presence counts, not
    // its contents. It is in place before the windows are made.
    QFile portable(QDir(m_program->path()).filePath(QStringLiteral("portable")));
    QVERIFY(portable.open(QIODevice::WriteOnly));
    portable.close();
    const QString dane = QDir(m_program->path()).filePath(QStringLiteral("dane"));
    utworzOkna(false);
    win()->show();
    QVERIFY(win()->CheckBox1->isChecked());
    QVERIFY(notes().isEmpty());

    // The card's picture is kept, and the machine is a recent one.
    showC80();
    // Polled, because the picture arrives over HTTP some time after the click.
    QTRY_VERIFY(!QDir(dane + QStringLiteral("/obrazki"))
                     .entryList(QDir::Files | QDir::NoDotAndDotDot)
                     .isEmpty());
    QTRY_VERIFY(QFileInfo(dane + QStringLiteral("/recent.ini")).isFile());

    // "Zapisz katalog na dysku", declining the pictures it then offers.
    QVERIFY(zapiszKatalogBezZdjec(win()->okno));
    QVERIFY(m_boxes->boxes.isEmpty());
    const QStringList saved = QDir(dane + QStringLiteral("/katalogi")).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    QVERIFY2(saved[0].endsWith(QStringLiteral(".sqlite")), qPrintable(saved[0]));
    // The name on disk must be the one the program itself works out for this database, or the
    // saved catalogue would not be found under it.
    QCOMPARE(Migawka::sciezkaDlaBazy(win()->UniConnection1->databaseKey()),
             dane + QStringLiteral("/katalogi/") + saved[0]);
    QVERIFY(notes().isEmpty());
}

void TstKopiaPrzenosna::readOnlyPlaceSaysOnceThatNothingIsKept_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("place"); // what stops the writing
    QTest::newRow("portable, dane is a file") << true << "file";
    QTest::newRow("portable, read-only folder") << true << "read-only";
    // The counterpart of the first row: the same obstacle without the `portable` file must bring
    // no message.
    QTest::newRow("installed copy, dane a file beside it") << false << "file";
}

void TstKopiaPrzenosna::readOnlyPlaceSaysOnceThatNothingIsKept()
{
    QFETCH(bool, portable);
    QFETCH(QString, place);
    const QDir program(m_program->path());
    if (portable) {
        QFile f(program.filePath(QStringLiteral("portable")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (place == QLatin1String("file")) {
        // A plain file called `dane` prevents a folder of that name from being made.
        QFile f(program.filePath(QStringLiteral("dane")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        if (underWine())
            QSKIP("Wine gives a folder no read-only state a write would meet");
        // The execute bit stays, so that `portable`, created before the folder is locked, can
        // still be reached.
        QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
        // Permission bits alone do not prove that writing fails, so a trial file decides whether
        // the case can run.
        QFile probe(program.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("the permissions do not stop this user (root) from writing");
        }
    }

    utworzOkna(false);
    win()->show();
    QVERIFY(win()->CheckBox1->isChecked());
    if (!portable) {
        // The user's own folder is elsewhere: nothing to say.
        QVERIFY(notes().isEmpty());
        return;
    }
    QCOMPARE(notes().size(), 1);
    QCOMPARE(notes()[0]->text(),
             QStringLiteral("Kopia przenośna w miejscu tylko do odczytu: nic nie jest zapisywane"));
    // Browsing, whose recent machine and picture cannot be kept, says nothing more.
    showC80();
    // Waiting for the picture gives a failed attempt to keep it time to show itself; the single
    // earlier note must then still be the only one, and visible.
    QTRY_VERIFY(!win()->Image1->isHidden());
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(notes().size(), 1);
    QVERIFY(!notes()[0]->isHidden());
}

QTEST_MAIN(TstKopiaPrzenosna)
#include "tst_kopiaprzenosna.moc"
