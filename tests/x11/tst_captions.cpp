/*
 * Compares the titles of the program's windows and message boxes with what the X server holds,
 * read through the external xprop tool. initTestCase() runs the start-up once without a database
 * server, and the rows share its windows until cleanupTestCase() destroys them. windowCaption()
 * shows a window and polls its title. boxCaption() puts real boxes in place of the recorder and
 * reads the title from a timer, since the call that shows a box blocks.
 */
#include <QtTest>

#include "app/Korvalo4.h"
#include "app/windows.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "windows/common/messagebox.h"
#include "windows/info/About.h"
#include "windows/info/zmianyU.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"
#include "windows/update/AktualU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <memory>

// Window captions as the X server holds them: Qt may add to a caption on its
// way there, and only the server shows what the user reads.
class TstCaptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowCaption_data();
    void windowCaption();
    void boxCaption_data();
    void boxCaption();

private:
    std::unique_ptr<TestSettings> m_settings;
    // In place for the whole run except inside boxCaption(), so a box raised by the program does
    // not stop the tests.
    std::unique_ptr<BoxRecorder> m_boxes;
};

namespace
{
// _NET_WM_NAME of a window, as `xprop` reads it from the server.
QString serverCaption(const QWidget *w)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xprop prints by locale; a UTF-8 one lets the "ł" of "Hasło" through as text. The rest of the
    // environment, DISPLAY included, is kept.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME")});
    // Returned as a caption, so the failed comparison prints the cause.
    if (!p.waitForFinished(10000))
        return QStringLiteral("(xprop did not finish)");
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // In _NET_WM_NAME(UTF8_STRING) = "Opcje" the quotes stand at 28 and 34, so five characters
    // from 29 are taken. Searching from both ends keeps quotes inside a title. Output without
    // quotes, as for a missing property, is returned whole.
    const qsizetype first = out.indexOf(u'"');
    const qsizetype last = out.lastIndexOf(u'"');
    return first >= 0 && last > first ? out.mid(first + 1, last - first - 1) : out;
}

QWidget *window(const QString &name)
{
    Okna &o = okna();
    // All the accessors run on each call, whichever name is asked for; an unknown name gives a
    // null pointer, which windowCaption() rejects.
    const QHash<QString, QWidget *> byName{
        {QStringLiteral("MainForm"), oknoGlowne()},
        {QStringLiteral("OpcjeF"), o.OpcjeF()},
        {QStringLiteral("PasswordDlg"), o.PasswordDlg()},
        {QStringLiteral("AboutBox"), o.AboutBox()},
        {QStringLiteral("ZmianyF"), o.ZmianyF()},
        {QStringLiteral("AktualF"), o.AktualF()},
    };
    return byName.value(name);
}
} // namespace

void TstCaptions::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(),
             "xprop (x11-utils) is needed");
    wypelnijWersje();
    m_settings = std::make_unique<TestSettings>();
    FixtureSnapshot::withoutServer(*m_settings);
    // Must exist before the start-up, which could otherwise wait on a box.
    m_boxes = std::make_unique<BoxRecorder>();
    // The start-up as the program runs it, title included.
    sekwencjaStartu(FlagiStartu{false, false});
    QVERIFY(QTest::qWaitForWindowExposed(glowne()->okno));
}

void TstCaptions::cleanupTestCase()
{
    // Reverse order of the set-up: windows first, while the recorder and settings are still there.
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

void TstCaptions::windowCaption_data()
{
    // The whole title is compared, so "Opcje" with an application name appended fails.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main window") << "MainForm"
                                 << "Korvalo";
    QTest::newRow("Options") << "OpcjeF"
                             << "Opcje";
    QTest::newRow("password") << "PasswordDlg" << QStringLiteral("Hasło");
    QTest::newRow("About") << "AboutBox"
                           << "O programie";
    QTest::newRow("text viewer") << "ZmianyF"
                                 << "Zmiany w programie";
    QTest::newRow("update check") << "AktualF"
                                  << "Aktualizacje";
}

void TstCaptions::windowCaption()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget *w = window(name);
    QVERIFY(w);
    // The main window is already open from the start-up and must stay so for later rows.
    const bool wasVisible = w->isVisible();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The title can reach the server after the window is exposed, so each retry runs xprop again.
    QTRY_COMPARE(serverCaption(w), caption);
    if (!wasVisible)
        w->hide();
}

void TstCaptions::boxCaption_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain box: the application title")
        << int(MessageBoxes::Kind::Plain) << "Korvalo";
    QTest::newRow("warning box") << int(MessageBoxes::Kind::Warning) << "Warning";
}

void TstCaptions::boxCaption()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    m_boxes.reset(); // real boxes for this one
    QString seen;
    QTimer timer;
    timer.setInterval(5);
    // Runs in the box's own event loop while show() below is blocked. Until the box is exposed it
    // returns and tries again 5 ms later.
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!mb || !mb->isVisible() || !mb->windowHandle() || !mb->windowHandle()->isExposed())
            return;
        timer.stop();
        seen = serverCaption(mb);
        // Ends the box's loop, which lets show() return.
        mb->button(QMessageBox::Ok)->click();
    });
    timer.start();
    MessageBoxes::show(MessageBoxes::Kind(kind), QStringLiteral("Wybierz maszynę"));
    // Put back before the comparison, because a failing QCOMPARE returns at once and later steps
    // would meet real boxes.
    m_boxes = std::make_unique<BoxRecorder>();
    QCOMPARE(seen, caption);
}

QTEST_MAIN(TstCaptions)
#include "tst_captions.moc"
