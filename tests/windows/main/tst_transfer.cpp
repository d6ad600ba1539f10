/*
 * Exercises copying the machine shown on the main window's card to the clipboard as one text
 * record, together with the parameter lookups whose values end up in such records. Before each
 * row, init() builds a picture server, settings, a box recorder and new windows, and puts a known
 * text on the clipboard. A test then brings a machine onto the card with showMachine(), presses
 * the button through transfer(), and compares the clipboard, the recorded boxes and the window's
 * visibility. The default locale and the clipboard are shared by the whole process, so they are
 * set again around every row.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "harness/clibrarylocale.h"
#include "harness/glowne.h"
#include "harness/harness.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace
{
// Marks an untouched clipboard: cases that must not copy expect to find exactly this text
// afterwards.
const QString kPoprzedni = QStringLiteral("poprzednia zawartość");
// Amounts have a decimal point and two places under any locale. The price of 12.5 thousand on the
// card stands here as 12500.00.
const QString kPlug = QStringLiteral(
    "m#0|Pługi@Przykład-PL 300-3-skibowy|12500.00|45.00|0.80/0.00|0|3.00|0.00|0.05|1|3|7|wiata|"
    "2|0|10|1|||ON|120.00#");
// Ends at the closing "#", so comparing with it also shows that no picture address was appended.
const QString kCiagnik = QStringLiteral(
    "m#0|Ciągniki@Przykład-C-60-4x4|95500.00|60.00|0.00/0.00|0|18.00|1.20|0.10|0.25|1|4|wiata|0|"
    "0|12|1|ciągnik||ON|0.00#");
} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row, and
// takes a row table from the slot of the same name ending in _data. Helpers therefore stay outside
// the slots section.
class TstTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lookups_data();
    void lookups();
    void powerUnit_data();
    void powerUnit();

    void recordOnTheClipboardAndTheProgramCloses_data();
    void recordOnTheClipboardAndTheProgramCloses();
    void priceIsTheCardsValueNotItsShownText();
    void pictureAddressEndsTheRecord();
    void noStalePictureAddress();
    void emptyCardOnlyWarns_data();
    void emptyCardOnlyWarns();
    void lookupErrorKeepsTheClipboardAndTheProgram();

private:
    Glowne *win() { return glowne(); }
    void showMachine(const QString &group, const QString &firm, const QString &machine);
    void transfer();
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    // Has a parent, yet cleanup() deletes it so that each row starts with a fresh server.
    TestHttpServer *m_http = nullptr;
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

// The order matters: the settings need the server's base address, and they are applied before the
// windows are created.
void TstTransfer::init()
{
    REQUIRE_TEST_DB();
    m_http = new TestHttpServer(this);
    TestHttpServer::Route jpeg;
    jpeg.contentType = "image/jpeg";
    jpeg.body = testJpeg();
    m_http->route("/korvalo3/dane/ABC/c80_a.jpg", jpeg);
    m_http->route("/korvalo3/dane/ABC/c80_b.jpg", jpeg);
    // The percent codes are the UTF-8 bytes of "Źródło testowe/ładowacz 1.jpg". The record checked
    // in pictureAddressEndsTheRecord() carries the same path unencoded.
    m_http->route("/korvalo3/dane/%C5%B9r%C3%B3d%C5%82o%20testowe/%C5%82adowacz%201.jpg", jpeg);
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("web/pictures"), m_http->base());
    m_settings->apply();
    m_boxes = std::make_unique<BoxRecorder>();
    QGuiApplication::clipboard()->setText(kPoprzedni);
    utworzOkna(true);
    win()->show();
}

// Takes things down in the reverse order of init(), so the windows go while the recorder, settings
// and server still exist. The default locale is put back because some tests replace it for the
// whole process.
void TstTransfer::cleanup()
{
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
    delete m_http;
    m_http = nullptr;
    QLocale::setDefault(QLocale::c());
}

// The machine has to be picked last: choosing a group or a manufacturer empties the card again, as
// emptyCardOnlyWarns() shows. Column 1 of the grid holds the name, and the final check confirms
// that the card followed the click.
void TstTransfer::showMachine(const QString &group, const QString &firm, const QString &machine)
{
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, group));
    QVERIFY(chooseEntry(win()->DBLookupComboBox2, firm));
    const int row = findRow(win()->DBGrid1, 1, machine);
    QVERIFY2(row >= 0, qPrintable(machine));
    clickCell(win()->DBGrid1, row, 1);
    QCOMPARE(win()->DBEdit1->text(), machine);
}

void TstTransfer::transfer()
{
    QTest::mouseClick(win()->BitBtn1, Qt::LeftButton);
}

// Together the rows fix the order of sources: a machine's own value, then the middle of its range,
// then the group default, then 0. Deleted entries do not count, and names must match exactly,
// including case and trailing blanks.
void TstTransfer::lookups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("parametr");
    // Row values must have the column's exact type, so write 0.0 and not 0.
    QTest::addColumn<double>("value");

    const QString agregaty = QStringLiteral("Agregaty");
    const QString zakresy = QStringLiteral("Agregat zakresy");
    QTest::newRow("middle of the range") << agregaty << zakresy << "moc" << 4.0;
    QTest::newRow("reversed bounds: group default") << agregaty << zakresy << "wydajność" << 3.5;
    QTest::newRow("equal bounds, no default") << agregaty << zakresy << "obsługa" << 0.0;
    QTest::newRow("only exactly 0 falls back") << agregaty << zakresy << "kns" << -1.0;
    QTest::newRow("last row wins") << agregaty << zakresy << "n" << 5.0;
    QTest::newRow("missing: group default") << agregaty << zakresy << "g" << 7.0;
    QTest::newRow("deleted default is not used") << agregaty << zakresy << "opłaty stałe" << 0.0;
    QTest::newRow("letter case counts") << agregaty << zakresy << "Moc" << 0.0;
    QTest::newRow("blanks count") << agregaty << zakresy << "moc " << 0.0;
    QTest::newRow("found nowhere") << agregaty << zakresy << "cena" << 0.0;
    QTest::newRow("own value beats its range") << "Ciągniki"
                                               << "C-80"
                                               << "moc" << 80.0;
    QTest::newRow("deleted value is not used") << "Ciągniki"
                                               << "C-60"
                                               << "obsługa" << 0.0;
}

void TstTransfer::lookups()
{
    QFETCH(QString, group);
    QFETCH(QString, machine);
    QFETCH(QString, parametr);
    QFETCH(double, value);
    showMachine(group, QStringLiteral("Przykład"), machine);
    // The comparison of doubles is relative, so an expected 0.0 is met by an exact zero only.
    QCOMPARE(win()->WybierzParametr(parametr), value);
    // Nothing is kept between lookups: the scratch query is closed again.
    QVERIFY(!win()->UniQuery7->isActive());
}

void TstTransfer::powerUnit_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("silnik");
    QTest::newRow("silnik 1") << "Ciągniki" << true;
    QTest::newRow("silnik 0") << "Pługi" << false;
    // An empty flag counts as no engine, the same as 0.
    QTest::newRow("silnik empty") << "Przyczepy" << false;
}

void TstTransfer::powerUnit()
{
    QFETCH(QString, group);
    QFETCH(bool, silnik);
    QVERIFY(chooseEntry(win()->DBLookupComboBox1, group));
    QCOMPARE(win()->CzySilnik(), silnik);
}

void TstTransfer::recordOnTheClipboardAndTheProgramCloses_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("record");

    const QLocale pl(QLocale::Polish, QLocale::Poland);
    // This row and the next expect one and the same record, so the decimal sign of the default
    // locale must not reach it.
    QTest::newRow("plough, decimal comma") << "Pługi"
                                           << "PL 300" << pl << kPlug;
    QTest::newRow("plough, decimal point") << "Pługi"
                                           << "PL 300" << QLocale::c() << kPlug;
    QTest::newRow("tractor") << "Ciągniki"
                             << "C-60" << pl << kCiagnik;
    // With no parameters the amounts fall to zero, but fixed-looking fields such as "wiata",
    // "ciągnik" and "ON" are still filled.
    QTest::newRow("no parameters, group without codes")
        << "Przyczepy"
        << "P-1" << pl
        << "m#0|Przyczepy@Przykład-P-1-jednoosiowa|0.00|0.00|0.00/0.00|0|0.00|0.00|0.00|1|0|0|"
           "wiata|0|0|0|1|ciągnik||ON|0.00#";
    // 3.50 and -1.00 equal the values that lookups() expects for wydajność and kns of this
    // machine, so a negative number passes through unchanged.
    QTest::newRow("type code from a range, negative price")
        << "Agregaty"
        << "Agregat zakresy" << pl
        << "m#0|Agregaty@Przykład-Agregat zakresy-AZ|0.00|0.00|3.50/0.00|0|0.00|0.00|-1.00|1|5|4|"
           "wiata|0|0|0|1|ciągnik||ON|0.00#";
    // "ñ" and "日" each become "?", while "ó" and "€" survive.
    QTest::newRow("characters outside the code page")
        << "Przyczepy"
        << "Wóz ñ€日" << pl
        << "m#0|Przyczepy@Przykład-Wóz ?€?-x|2000.00|0.00|0.00/0.00|0|0.00|0.00|0.00|1|0|0|"
           "wiata|0|0|0|1|ciągnik||ON|0.00#";
}

void TstTransfer::recordOnTheClipboardAndTheProgramCloses()
{
    QFETCH(QString, group);
    QFETCH(QString, machine);
    QFETCH(QLocale, locale);
    QFETCH(QString, record);
    // Set before the machine is shown, so the card is already filled under this locale.
    QLocale::setDefault(locale);
    showMachine(group, QStringLiteral("Przykład"), machine);
    transfer();
    QCOMPARE(clipboard(), record);
    // Compares the whole list, so a second box would fail the test too.
    QCOMPARE(m_boxes->texts(),
             QStringList{QStringLiteral("Kopiowanie danych [ ") + machine + QStringLiteral(" ]")});
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(m_boxes->boxes[0].placement, MessageBoxes::Placement::ScreenCentre);
    QVERIFY(!win()->isVisible());
}

void TstTransfer::priceIsTheCardsValueNotItsShownText()
{
    // GIVEN the whole locale is Pashto, whose decimal sign (U+066B) no number
    // reader of the record takes
    const ScopedCLocale c(QStringLiteral("ps_AF.UTF-8"));
    // Reports a locale that could not be set here, instead of as a puzzling mismatch further down.
    QVERIFY2(c.error().isEmpty(), qPrintable(c.error()));
    QLocale::setDefault(QLocale(QLocale::Pashto, QLocale::Afghanistan));
    // WHEN the plough is on the card, its price shown in that form, and is transferred
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // Makes sure the card really shows the foreign sign; otherwise the record below would prove
    // nothing.
    QCOMPARE(win()->DBEdit5->text(), QStringLiteral("12\u066b5"));
    transfer();
    // THEN the record carries the price the card shows, 12.5 thousand
    QCOMPARE(clipboard(), kPlug);
}

// The address follows the closing "#" directly. The type "Ł|@-/#" contains the record's own
// separators, so a reader cannot simply split at them.
void TstTransfer::pictureAddressEndsTheRecord()
{
    showMachine(QStringLiteral("Ładowacze"), QStringLiteral("Przykład"),
                QStringLiteral("Ładowacz Ł-1"));
    QVERIFY(!win()->adresObrazka().isEmpty());
    transfer();
    // T 15: area factor and garage; separators in the type are written unchanged.
    QCOMPARE(clipboard(),
             QStringLiteral("m#0|Ładowacze@Przykład-Ładowacz Ł-1-Ł|@-/#|99999.00|0.00|0.00/"
                            "0.00|0|13.00|0.00|0.00|1|0|15|garaż|0|0|0|1|||ON|0.00#") +
                 m_http->base() + QStringLiteral("/korvalo3/dane/Źródło testowe/ładowacz 1.jpg"));
}

// C-80 has a picture and C-60 is then picked in the same grid. The first address must be present,
// or its absence from the record would mean nothing.
void TstTransfer::noStalePictureAddress()
{
    showMachine(QStringLiteral("Ciągniki"), QStringLiteral("Przykład"), QStringLiteral("C-80"));
    QVERIFY(!win()->adresObrazka().isEmpty());
    clickCell(win()->DBGrid1, findRow(win()->DBGrid1, 1, QStringLiteral("C-60")), 1);
    QCOMPARE(win()->DBEdit1->text(), QStringLiteral("C-60"));
    transfer();
    QCOMPARE(clipboard(), kCiagnik);
}

void TstTransfer::emptyCardOnlyWarns_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("nothing chosen") << 0;
    QTest::newRow("group chosen after a machine") << 1;
    QTest::newRow("manufacturer chosen after a machine") << 2;
}

// Steps 1 and 2 choose the entry that is already selected. Even that empties the card, so the
// transfer finds nothing to copy.
void TstTransfer::emptyCardOnlyWarns()
{
    QFETCH(int, step);
    if (step > 0) {
        showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
        if (step == 1)
            QVERIFY(chooseEntry(win()->DBLookupComboBox1, QStringLiteral("Pługi")));
        else
            QVERIFY(chooseEntry(win()->DBLookupComboBox2, QStringLiteral("Przykład")));
    }
    transfer();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Brak danych do kopiowania")});
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Warning);
    QCOMPARE(m_boxes->boxes[0].placement, MessageBoxes::Placement::ScreenCentre);
    QCOMPARE(clipboard(), kPoprzedni);
    QVERIFY(win()->isVisible());
}

// The machine is shown while its parameters can still be read, and only then is the request
// replaced by one for a table the server does not have.
void TstTransfer::lookupErrorKeepsTheClipboardAndTheProgram()
{
    showMachine(QStringLiteral("Pługi"), QStringLiteral("Przykład"), QStringLiteral("PL 300"));
    // The parameter rows can no longer be read: the server refuses what is asked.
    win()->UniQuery5->setRequest([c = win()->UniConnection1](Katalog &) {
        return c->run(QStringLiteral("SELECT * FROM Mas_Par_brak"), {});
    });
    transfer();
    // The copying notice comes first and the failure second, so the lookups run after the notice.
    // The clipboard is written only once they have succeeded.
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(m_boxes->boxes[1].kind, MessageBoxes::Kind::Failure);
    QVERIFY2(m_boxes->boxes[1].text.contains(QStringLiteral("Mas_Par_brak")),
             qPrintable(m_boxes->boxes[1].text));
    QCOMPARE(clipboard(), kPoprzedni);
    QVERIFY(win()->isVisible());
    QVERIFY(!win()->UniQuery7->isActive());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstTransfer)
#include "tst_transfer.moc"
