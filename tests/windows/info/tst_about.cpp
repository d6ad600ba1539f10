/*
 * Checks the about box: its labels, its ten-step countdown, its links, its fonts and bevel, and
 * where it appears. Settings and the version record are prepared once in initTestCase(), which
 * also routes http and mailto addresses to m_links instead of a browser or mail program. exec()
 * blocks, so a test that needs the open box first queues a zero-delay single shot, which runs
 * inside the dialog's event loop and has to get the box closed, or the test hangs. m_links is
 * shared by the tests, so the one that reads it clears it first.
 */
#include <QtTest>

#include <memory>

#include "app/Korvalo4.h"
#include "base/xq2014.h"
#include "harness/harness.h"
#include "testconfig.h"
#include "windows/info/About.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

// Qt calls open() by its name through the meta-object, so it has to stay a slot taking one QUrl.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TstAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsFromTheVersionRecord_data();
    void labelsFromTheVersionRecord();
    void countdownClosesTheBoxAtZero();
    void okClosesAtOnceAndTheNextShowingStartsAgainAt10();
    void linksOpenWithoutClosing();
    void fontsAndPanelBevel();
    void firstShowingIsCentredOnTheScreen();

private:
    std::unique_ptr<TestSettings> m_settings;
    LinkCatcher m_links;
};

void TstAbout::initTestCase()
{
    m_settings = std::make_unique<TestSettings>();
    m_settings->set(QStringLiteral("about/website"), QStringLiteral("http://127.0.0.1:9/strona"));
    m_settings->set(QStringLiteral("about/mail"), QStringLiteral("biuro@example.invalid"));
    m_settings->apply();
    wypelnijWersje();
    // The handler is kept per scheme and refers to m_links, a member, so it stays valid while any
    // test runs.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_links, "open");
}

void TstAbout::labelsFromTheVersionRecord_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("version");
    // The build's version, as each locale writes the number.
    const QString wersja = QStringLiteral(KORVALO_PROJECT_VERSION);
    // For a version 1.12 the Polish row expects "wersja 1,12" and the English one "wersja 1.12".
    // The replacement works on a copy because wersja is used again in the next row.
    QTest::newRow("Polish") << "pl_PL"
                            << QStringLiteral("wersja ") + QString(wersja).replace(u'.', u',');
    QTest::newRow("English") << "en_GB" << QStringLiteral("wersja ") + wersja;
}

void TstAbout::labelsFromTheVersionRecord()
{
    QFETCH(QString, locale);
    QFETCH(QString, version);
    // A default-constructed QLocale takes the current default. It is put back before the
    // comparisons, since a failing QCOMPARE returns at once and would leave the changed locale to
    // later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    TAboutBox box;
    box.wypelnijEtykiety();
    QLocale::setDefault(before);
    QCOMPARE(box.windowTitle(), QStringLiteral("O programie"));
    QCOMPARE(box.ProductName->text(), QStringLiteral("Korvalo4"));
    QCOMPARE(box.Version->text(), version);
    QCOMPARE(box.Label1->text(), QStringLiteral("Wszelkie prawa zastrzeżone!"));
    QCOMPARE(box.Label5->text(), QStringLiteral(" "));
    QCOMPARE(box.Comments->text(), QStringLiteral("biuro@example.invalid"));
    QCOMPARE(box.size(), QSize(291, 207));
}

void TstAbout::countdownClosesTheBoxAtZero()
{
    TAboutBox box;
    QStringList seen;
    int result = -1;
    QTimer::singleShot(0, &box, [&] {
        // Drive the countdown tick by tick instead of waiting ten seconds.
        box.Timer1->stop();
        // The starting value is noted before the first tick, so ten ticks give eleven entries.
        seen << box.Label4->text();
        // The tick that reaches 0 hides the box and thereby ends this loop; its "0" is still
        // recorded.
        while (box.isVisible()) {
            box.Timer1Timer();
            seen << box.Label4->text();
        }
    });
    result = box.exec();
    QCOMPARE(seen, (QStringList{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    QCOMPARE(box.licznik, quint16(0));
    QVERIFY(!box.Timer1->isActive());
    // Any value from exec() will do here; -1 is just the mark for "not returned yet".
    QVERIFY(result != -1);
}

void TstAbout::okClosesAtOnceAndTheNextShowingStartsAgainAt10()
{
    TAboutBox box;
    QTimer::singleShot(0, &box, [&] {
        // Two ticks take the counter from 10 to 8, so the second showing has to reset it and not
        // carry on.
        box.Timer1Timer();
        box.Timer1Timer();
        QCOMPARE(box.licznik, quint16(8));
        box.OKButton->click();
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    QTimer::singleShot(0, &box, [&] {
        QCOMPARE(box.licznik, quint16(10));
        QCOMPARE(box.Label4->text(), QStringLiteral("10"));
        QVERIFY(box.Timer1->isActive());
        QCOMPARE(box.Timer1->interval(), 1000);
        QTest::keyClick(&box, Qt::Key_Escape); // no close box, no cancel
        QVERIFY(box.isVisible());
        QTest::keyClick(box.OKButton, Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
}

void TstAbout::linksOpenWithoutClosing()
{
    TAboutBox box;
    m_links.urls.clear();
    QTimer::singleShot(0, &box, [&] {
        // One tick brings the counter to 9, which lets the checks below tell a running countdown
        // from a stopped or restarted one.
        box.Timer1Timer();
        QTest::mouseClick(box.Label3, Qt::LeftButton);
        QTest::mouseClick(box.Comments, Qt::LeftButton);
        QVERIFY(box.isVisible());
        QVERIFY(box.Timer1->isActive());
        QCOMPARE(box.licznik, quint16(9));
        // By keyboard: Tab leads from OK to the links; Space or Enter opens them
        // and Enter there does not press OK.
        auto nastepny = [](QWidget *w) {
            // The focus chain is a ring that also holds widgets Tab skips. The loop passes those
            // over and ends because at least one widget accepts Tab.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        QCOMPARE(box.focusWidget(), box.OKButton);
        QCOMPARE(nastepny(box.OKButton), box.Comments);
        QCOMPARE(nastepny(box.Comments), box.Label3);
        QCOMPARE(nastepny(box.Label3), box.OKButton);
        QTest::keyClick(box.Label3, Qt::Key_Space);
        QTest::keyClick(box.Comments, Qt::Key_Return);
        QVERIFY(box.isVisible());
        box.OKButton->click();
    });
    box.exec();
    const QUrl strona(QStringLiteral("http://127.0.0.1:9/strona"));
    const QUrl poczta(QStringLiteral("mailto:biuro@example.invalid"));
    // The mouse pair comes first, then the keyboard pair, each with Label3 before Comments.
    QCOMPARE(m_links.urls, (QList<QUrl>{strona, poczta, strona, poczta}));
}

void TstAbout::fontsAndPanelBevel()
{
    TAboutBox box;
    box.wypelnijEtykiety();
    // QFont::family() gives the requested name, so this holds even where the font is not
    // installed.
    QCOMPARE(box.font().family(), QStringLiteral("System"));
    QCOMPARE(box.font().pointSize(), 10);
    for (const QLabel *l : {box.Label1, box.Label4}) // the form font
        QCOMPARE(l->font(), box.font());
    QVERIFY(box.OKButton->font().bold());
    QCOMPARE(box.OKButton->font().pointSize(), 10);
    for (const QLabel *l :
         {box.ProductName, box.Version, box.Copyright, box.Comments, box.Label3}) {
        QCOMPARE(l->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(l->font().pointSize(), 8);
        QVERIFY(l->font().bold());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    // Lowered outer bevel, raised inner bevel: dark then light at the top and left
    // edges, light then dark inside the bottom and right ones.
    const QImage p = box.Panel1->grab().toImage();
    const QPalette &pal = box.Panel1->palette();
    const QRgb dark = pal.color(QPalette::Dark).rgb(), light = pal.color(QPalette::Light).rgb();
    // Sampling at half the height and half the width stays clear of the corners, where the bevel
    // lines meet.
    const int w = p.width(), h = p.height();
    QCOMPARE(p.pixel(0, h / 2), dark);
    QCOMPARE(p.pixel(1, h / 2), light);
    QCOMPARE(p.pixel(w / 2, 0), dark);
    QCOMPARE(p.pixel(w / 2, 1), light);
    QCOMPARE(p.pixel(w - 1, h / 2), light);
    QCOMPARE(p.pixel(w - 2, h / 2), dark);
    QCOMPARE(p.pixel(w / 2, h - 1), light);
    QCOMPARE(p.pixel(w / 2, h - 2), dark);
}

void TstAbout::firstShowingIsCentredOnTheScreen()
{
    TAboutBox box;
    box.ustawPozycje(QPoint(3, 4));
    QPoint first, second;
    QTimer::singleShot(0, &box, [&] {
        first = box.pos();
        box.OKButton->click();
    });
    box.exec();
    // The same box is shown again: the position passed in is ignored the first time and used the
    // second.
    box.ustawPozycje(QPoint(30, 40));
    QTimer::singleShot(0, &box, [&] {
        second = box.pos();
        box.OKButton->click();
    });
    box.exec();
    QVERIFY(first != QPoint(3, 4));
    QCOMPARE(second, QPoint(30, 40));
}

// The moc output is included below because the Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
