#include <QtTest>

#include "app/windows.h"
#include "catalogue/profiles.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/modal.h"
#include "privateserver.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

// The catalogue server failing under a running program: stopped, frozen, or
// not there at start-up. Each case must end in a message, with the program
// still usable and the catalogue back once "Opcje" reconnects.
class TstDatabaseFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stoppedServerIsReportedAndOptionsReconnect();
    void frozenServerIsBoundedByTheReadTimeout();
    void unreachableServerAtStartupIsReported_data();
    void unreachableServerAtStartupIsReported();

private:
    Glowne *win() { return glowne(); }
    // "Opcje" with the right password, the didactic profile and OK.
    void reconnect();
    // The browsing pass that works on a healthy server.
    void browseToTheMachineList();

    PrivateCatalogue m_server;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstDatabaseFaults::initTestCase()
{
    REQUIRE_TEST_DB();
    const QString error = m_server.start(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/faults.sql"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstDatabaseFaults::init()
{
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(m_server.port()));
    m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("2"));
    m_settings->apply();
    m_boxes = std::make_unique<BoxRecorder>();
    utworzOkna(false);
}

void TstDatabaseFaults::cleanup()
{
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
    m_server.resume();
}

void TstDatabaseFaults::reconnect()
{
    TPasswordDlg *p = okna().PasswordDlg();
    TOpcjeF *o = okna().OpcjeF();
    gdyModalne(this, p, [p] {
        QTest::keyClicks(p->Password, QStringLiteral("abcde"));
        p->OKBtn->click();
    });
    gdyModalne(this, o, [o] {
        QVERIFY(chooseEntry(o->ComboBox4, Profile::nazwy().at(Profile::Dydaktyczna)));
        o->BitBtn1->click();
    });
    win()->Opcje1->trigger();
    QVERIFY(!o->isVisible());
}

void TstDatabaseFaults::browseToTheMachineList()
{
    QVERIFY(chooseKey(win()->DBLookupComboBox1, 1));
    QVERIFY(chooseKey(win()->DBLookupComboBox2, 1));
    QVERIFY(clickKey(win()->DBGrid1, 100));
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("Zwykła"));
}

void TstDatabaseFaults::stoppedServerIsReportedAndOptionsReconnect()
{
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QCOMPARE(w->DBLookupComboBox2->count(), 1);

    m_server.stop();
    // The next action shows the server's error; the lists read before stay.
    QVERIFY(chooseKey(w->DBLookupComboBox2, 1));
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    // In Polish, as every common reason.
    QVERIFY2(m_boxes->boxes[0].text.startsWith(QLatin1String("Serwer katalogu")),
             qPrintable(m_boxes->boxes[0].text));
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(w->DBLookupComboBox1->count() > 0);
    // Every further action is reported the same way, none brings the program down.
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes[1].kind, MessageBoxes::Kind::Failure);

    // With the server down, "Opcje" reports the connection failure and keeps the lists empty.
    reconnect();
    QCOMPARE(m_boxes->texts().mid(2),
             QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!w->CheckBox1->isChecked());

    const QString error = m_server.restart();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_boxes->clear();
    reconnect();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    QVERIFY(w->CheckBox1->isChecked());
    QCOMPARE(w->DBLookupComboBox1->count(), 6);
    browseToTheMachineList();
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TstDatabaseFaults::frozenServerIsBoundedByTheReadTimeout()
{
    Glowne *w = win();
    QVERIFY(w->CheckBox1->isChecked());
    QVERIFY(m_server.pause());
    QElapsedTimer waited;
    waited.start();
    QVERIFY(chooseKey(w->DBLookupComboBox1, 1));
    const qint64 ms = waited.elapsed();
    m_server.resume();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    // Two seconds are set; the default of thirty would mean the setting was ignored.
    QVERIFY2(ms < 20000, qPrintable(QString::number(ms)));
    QCOMPARE(w->DBLookupComboBox2->count(), 0);

    m_boxes->clear();
    reconnect();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    browseToTheMachineList();
}

void TstDatabaseFaults::unreachableServerAtStartupIsReported_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("nothing listening") << false;
    QTest::newRow("accepts and never speaks") << true;
}

void TstDatabaseFaults::unreachableServerAtStartupIsReported()
{
    QFETCH(bool, listening);
    // The kernel completes the handshake for a listening socket even though
    // nothing here ever accepts or answers.
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
    const quint16 port = mute.serverPort();
    if (!listening)
        mute.close();

    zniszczOkna();
    m_boxes->clear();
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(port));
    // A long read time-out: only the connect time-out may end the wait.
    m_settings->set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("60"));
    m_settings->apply();
    QElapsedTimer waited;
    waited.start();
    utworzOkna(false);
    const qint64 ms = waited.elapsed();

    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY2(ms < 20000, qPrintable(QString::number(ms)));
    QVERIFY(!win()->CheckBox1->isChecked());
    QCOMPARE(win()->DBLookupComboBox1->count(), 0);

    // The program goes on: pointed at the working server, "Opcje" brings the catalogue.
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(m_server.port()));
    m_settings->apply();
    m_boxes->clear();
    reconnect();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    browseToTheMachineList();
}

QTEST_MAIN(TstDatabaseFaults)
#include "tst_database.moc"
