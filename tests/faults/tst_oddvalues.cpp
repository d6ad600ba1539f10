/*
 * Puts NULLs, overlong or quoted texts, malformed keys and out-of-range numbers in front of the
 * main window and the query class. Tests choose a group, a firm and a machine as a user would,
 * then look at the fields, the recorded messages or the clipboard. Expected texts are read from
 * the server by a separate path, so a fault in the program's own reading cannot hide itself. The
 * server is shared by all tests, while init() gives each one new settings, a new recorder and a
 * connected window. The two transfer tests drop that window and build another with
 * utworzOkna(true).
 */
#include <QtTest>

#include "app/windows.h"
#include "base/errors.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/zapytanieinstrukcji.h"
#include "privateserver.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <memory>

// Catalogue values nobody planned for, read from a private copy of the
// catalogue (tests/fixtures/faults.sql): every text must reach the window as
// stored, bad keys must stop before the server, and nothing may bring the
// program down.
class TstOddValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textsAreShownAsStored_data();
    void textsAreShownAsStored();
    void keyThatIsNotAnIntegerNeverReachesTheServer();
    void nullParameterRowShowsEmptyCells();
    void parameterValueThatIsNotANumberStopsTheTransfer();
    void machineOfNullsTransfersAsZeros();
    void pictureKindThatIsNoIntegerLeavesTheScratchQueryClosed();
    void integerFromAnyColumnType_data();
    void integerFromAnyColumnType();

private:
    Glowne *win() { return glowne(); }
    void showMachine(int group, int firm, int machine);
    // A text column as stored on the server, NULL as a null string.
    QString stored(const QString &table, const QString &column, int id);

    PrivateCatalogue m_server;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

void TstOddValues::initTestCase()
{
    REQUIRE_TEST_DB();
    const QString error = m_server.start(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/faults.sql"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstOddValues::init()
{
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(m_server.port()));
    m_settings->apply();
    // Made before the window, so that a message shown while the window is being built is recorded
    // too.
    m_boxes = std::make_unique<BoxRecorder>();
    utworzOkna(false);
    // A failure in init() makes Qt Test skip the test function, so no test runs without a
    // connection.
    QVERIFY(win()->CheckBox1->isChecked());
}

void TstOddValues::cleanup()
{
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

// The order is fixed: the firms offered depend on the chosen group, and the grid on both. A failed
// QVERIFY leaves only this helper; the caller goes on, with the test already marked as failed.
void TstOddValues::showMachine(int group, int firm, int machine)
{
    QVERIFY(chooseKey(win()->DBLookupComboBox1, group));
    QVERIFY(chooseKey(win()->DBLookupComboBox2, firm));
    QVERIFY(clickKey(win()->DBGrid1, machine));
}

// Fetches the text as hexadecimal digits, so that tabs, line ends and backslashes pass unchanged
// through the client's text output: "Z-1" travels as 5A2D31 and is decoded here. NULL arrives as
// the word NULL, which cannot be mistaken for data because N, U and L are not hexadecimal digits.
QString TstOddValues::stored(const QString &table, const QString &column, int id)
{
    QString out;
    const QString error = m_server.sql(
        QStringLiteral("korvalo3a"),
        QStringLiteral("SELECT HEX(%1) FROM %2 WHERE id=%3;").arg(column, table).arg(id), &out);
    if (!error.isEmpty())
        qWarning() << error;
    out = out.trimmed();
    if (out == QLatin1String("NULL"))
        return QString();
    return QString::fromUtf8(QByteArray::fromHex(out.toLatin1()));
}

void TstOddValues::textsAreShownAsStored_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("firm");
    QTest::addColumn<int>("machine");
    QTest::addColumn<QString>("failure"); // the message of a click that stops early
    QTest::newRow("NULL everywhere") << 2 << 2 << 101 << QString();
    QTest::newRow("long texts, quotes, backslashes") << 6 << 3 << 102 << QString();
    QTest::newRow("SQL text, key '1 OR 1=1'")
        << 4 << 1 << 103 << QStringLiteral("'1 OR 1=1' is not a valid integer value");
    QTest::newRow("control characters, key 'abc'")
        << 5 << 1 << 104 << QStringLiteral("'abc' is not a valid integer value");
}

// Compares the lists, the grid and the card with what the server holds. In two rows the click
// stops at a bad key with one message, yet the card must be complete by then. In the remarks
// "\r\n" is replaced before a lone "\r", so "a\r\nb\rc" is expected as three lines; the other
// order would expect an empty line after "a".
void TstOddValues::textsAreShownAsStored()
{
    QFETCH(int, group);
    QFETCH(int, firm);
    QFETCH(int, machine);
    QFETCH(QString, failure);
    showMachine(group, firm, machine);
    Glowne *w = win();

    if (failure.isEmpty()) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(u'|')));
    } else {
        QCOMPARE(m_boxes->texts(), QStringList{failure});
        QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Failure);
    }
    const QString grupa = stored(QStringLiteral("Grupa"), QStringLiteral("nazwa"), group);
    const QString firma = stored(QStringLiteral("Firma"), QStringLiteral("nazwa"), firm);
    QCOMPARE(w->DBLookupComboBox1->currentText(), grupa);
    QCOMPARE(w->DBLookupComboBox2->currentText(), firma);
    const QString nazwa = stored(QStringLiteral("Maszyna"), QStringLiteral("nazwa"), machine);
    QCOMPARE(w->DBGrid1->model()->index(rowOfKey(w->DBGrid1->model(), machine), 1).data(),
             QVariant(nazwa));
    // The card is filled before any picture step, whatever stops the click.
    QCOMPARE(w->DBText1->text(), QString::number(machine));
    QCOMPARE(w->DBEdit1->text(), nazwa);
    QCOMPARE(w->DBEdit2->text(), stored(QStringLiteral("Maszyna"), QStringLiteral("typ"), machine));
    QCOMPARE(w->DBEdit3->text(), firma);
    QCOMPARE(w->DBEdit4->text(), grupa);
    // The whole remark is shown, however long.
    const QString uwagi = stored(QStringLiteral("Maszyna"), QStringLiteral("uwagi"), machine);
    // The remarks field shows line ends as line breaks.
    QCOMPARE(
        w->DBEdit6->toPlainText(),
        QString(uwagi).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    // None of the four machines may end with a picture, whether its picture key is NULL or
    // malformed.
    QVERIFY(w->Image1->isHidden());
    QCOMPARE(w->adresObrazka(), QString());
}

// Lets the server log every statement to a table during one click on the machine whose key is '1
// OR 1=1', then searches the log.
void TstOddValues::keyThatIsNotAnIntegerNeverReachesTheServer()
{
    // The table is emptied before logging starts, so that it holds nothing from earlier tests.
    QVERIFY(m_server
                .sql(QStringLiteral("mysql"), QStringLiteral("SET GLOBAL log_output='TABLE';"
                                                             "TRUNCATE mysql.general_log;"
                                                             "SET GLOBAL general_log=1;"))
                .isEmpty());
    showMachine(4, 1, 103);
    QString log;
    // Logging is switched off before the log is read, and stays off for the tests that follow.
    QVERIFY(m_server
                .sql(QStringLiteral("mysql"),
                     QStringLiteral("SET GLOBAL general_log=0;"
                                    "SELECT argument FROM mysql.general_log "
                                    "WHERE command_type='Query';"),
                     &log)
                .isEmpty());
    // The card's own statements ran; nothing built from the bad key did.
    QVERIFY2(log.contains(QLatin1String("Maszyna.id=103")), qPrintable(log));
    // These absences mean something only because the check above found the card's own statement,
    // which proves that the log was working.
    QVERIFY2(!log.contains(QLatin1String("Zrudlo")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("OR 1=1")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("Mas_Pli")), qPrintable(log));
    QCOMPARE(m_boxes->boxes.size(), 1);
    // The machine's name is SQL text itself and must arrive as plain text, with no part of it
    // carried out.
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("'; DROP TABLE Maszyna; --"));
}

void TstOddValues::nullParameterRowShowsEmptyCells()
{
    showMachine(2, 2, 101);
    const QAbstractItemModel *m = win()->DBGrid2->model();
    // A parameter whose columns are all NULL is still a row: it must be there, with empty cells,
    // and not be left out.
    QCOMPARE(m->rowCount(), 1);
    // parametr, wartość, min, max, jednostka, uwagi: never "0" for NULL.
    for (int c = 1; c <= 6; ++c)
        QCOMPARE(m->index(0, c).data().toString(), QString());
    QCOMPARE(win()->DBEdit5->text(), QString());
    QCOMPARE(win()->DBText2->text(), QString());
}

// The transfer has to stop as a whole at a parameter value of "ok. 5": the copying message with
// the machine's name comes first, then the failure, and neither the clipboard nor the window
// changes.
void TstOddValues::parameterValueThatIsNotANumberStopsTheTransfer()
{
    zniszczOkna();
    const QString before = QStringLiteral("schowek sprzed przeniesienia");
    // A known text put there beforehand; finding it again after the click shows that nothing was
    // copied, not even in part.
    QGuiApplication::clipboard()->setText(before);
    utworzOkna(true);
    // The closing check that the window is still visible needs a window that was shown to begin
    // with.
    win()->show();
    showMachine(1, 1, 105);
    const int row = findRow(win()->DBGrid2, 1, QStringLiteral("wydajność"));
    QVERIFY(row >= 0);
    QCOMPARE(win()->DBGrid2->model()->index(row, 2).data().toString(), QStringLiteral("ok. 5"));

    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(),
             (QStringList{QStringLiteral("Kopiowanie danych [ Wartość tekstem ]"),
                          QStringLiteral("'ok. 5' is not a valid floating point value")}));
    QCOMPARE(m_boxes->boxes[1].kind, MessageBoxes::Kind::Failure);
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
    QVERIFY(win()->isVisible());
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("Wartość tekstem"));
}

// Tries two machines of the same group and firm: 101 has no name and is refused, while 107 has a
// name and NULLs elsewhere and is handed over with zeros in place of the missing numbers.
void TstOddValues::machineOfNullsTransfersAsZeros()
{
    zniszczOkna();
    const QString before = QStringLiteral("schowek sprzed przeniesienia");
    QGuiApplication::clipboard()->setText(before);
    utworzOkna(true);
    win()->show();
    // Without a name there is no machine to hand over.
    showMachine(2, 2, 101);
    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Brak danych do kopiowania")});
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
    QVERIFY(win()->isVisible());

    // Group codes, engine flag, parameter values and the group default all NULL.
    m_boxes->clear();
    // The group and the firm chosen for machine 101 still stand, so a click in the grid is enough.
    QVERIFY(clickKey(win()->DBGrid1, 107));
    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Information);
    const QString rekord = QGuiApplication::clipboard()->text();
    QVERIFY2(rekord.startsWith(QLatin1String("m#0|@-Tylko nazwa-|0.00|0.00|0.00/0.00|0|")),
             qPrintable(rekord));
    // The comparison above covers only the start of the record; this search goes through all of it
    // for a number that came out of a calculation as no number.
    QVERIFY2(!rekord.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
                 !rekord.contains(QLatin1String("inf"), Qt::CaseInsensitive),
             qPrintable(rekord));
    // A finished transfer hides the window, unlike the refused one above, which leaves it open.
    QVERIFY(!win()->isVisible());
}

// The text '1.0' is refused although its value is whole, since only integer text is accepted. The
// error comes after the card is filled, and the query used on the way must be closed on this path
// as well.
void TstOddValues::pictureKindThatIsNoIntegerLeavesTheScratchQueryClosed()
{
    showMachine(1, 1, 108);
    Glowne *w = win();
    QCOMPARE(m_boxes->texts(), QStringList{"'1.0' is not a valid integer value"});
    QCOMPARE(w->DBEdit1->text(), QStringLiteral("Rodzaj zdjęcia tekstem"));
    QVERIFY(!w->UniQuery7->isActive());
    QVERIFY(w->Image1->isHidden());
    QVERIFY(w->adresObrazka().isEmpty());
}

void TstOddValues::integerFromAnyColumnType_data()
{
    QTest::addColumn<QString>("value"); // SQL expression
    QTest::addColumn<QString>("error"); // empty when a number comes back
    QTest::addColumn<qint64>("number");
    QTest::newRow("NULL") << "NULL" << QString() << qint64(0);
    QTest::newRow("text with blanks") << "' 7 '" << QString() << qint64(7);
    QTest::newRow("largest BIGINT")
        << "9223372036854775807" << QString() << qint64(9223372036854775807LL);
    // The fraction is dropped towards zero: -2.75 gives -2, where rounding down would give -3.
    QTest::newRow("fraction is cut") << "CAST(-2.75 AS DOUBLE)" << QString() << qint64(-2);
    QTest::newRow("double beyond 64 bits") << "CAST(1e300 AS DOUBLE)"
                                           << "Range check error" << qint64(0);
    // This is 2^64 - 1, while a qint64 ends at 9223372036854775807. The message quotes the value
    // here, whereas the double above gives a plain range error.
    QTest::newRow("unsigned beyond 64 bits")
        << "18446744073709551615"
        << "'18446744073709551615' is not a valid integer value" << qint64(0);
    QTest::newRow("text") << "'1 OR 1=1'"
                          << "'1 OR 1=1' is not a valid integer value" << qint64(0);
}

// In rows that expect an error, asInteger() throws before anything is compared, so their number 0
// does not matter. Should it return 0 instead of throwing, the comparison would pass and the check
// on the error text would catch it. An error nobody expected is compared with an empty text and
// fails, showing its message.
void TstOddValues::integerFromAnyColumnType()
{
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(qint64, number);
    ZapytanieInstrukcji q(win()->UniConnection1);
    q.setStatement(QStringLiteral("SELECT %1 AS v").arg(value));
    // Kept outside the try block, so that a failing statement is not taken for a failed
    // conversion.
    q.open();
    try {
        QCOMPARE(q.asInteger(QStringLiteral("v")), number);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } catch (const KorvaloError &e) {
        QCOMPARE(e.text(), error);
    }
}

QTEST_MAIN(TstOddValues)
#include "tst_oddvalues.moc"
