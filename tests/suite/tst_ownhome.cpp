#include <QtTest>

#include "harness/harness.h"
#include "testconfig.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

// Every test runs under harness/own-home: what a test writes into its home
// folder (recently viewed machines, Qt's data folders) never reaches the
// user's real one.
class TstOwnHome : public QObject
{
    Q_OBJECT
private slots:
    void aSuiteLeavesNothingInTheRealHome();
};

void TstOwnHome::aSuiteLeavesNothingInTheRealHome()
{
    REQUIRE_TEST_DB();
    // GIVEN a home folder standing for the user's real one
    QTemporaryDir realHome;
    QVERIFY(realHome.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), realHome.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), realHome.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), realHome.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), realHome.path() + QStringLiteral("/.cache"));

    // WHEN a suite that shows a machine on the card (and so remembers it) runs
    // as ctest runs it; the shell checks the state went to the test's own home
    const QString suite = QStringLiteral(KORVALO_BINARY_DIR "/tests/windows_main_tst_browsing");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVALO_TESTS_DIR "/harness/own-home"),
            {QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("\"$0\" clickFillsTheCard && test -f "
                            "\"$XDG_DATA_HOME/windows_main_tst_browsing/recent.ini\" && "
                            "test \"$HOME\" != \"$1\""),
             suite, realHome.path()});
    QVERIFY(p.waitForFinished(120000));
    const QByteArray out = p.readAll();
    QVERIFY2(p.exitCode() == 0, out.constData());
    QVERIFY2(out.contains("PASS   : TstBrowsing::clickFillsTheCard()"), out.constData());

    // THEN the real home is as empty as before
    QDirIterator it(realHome.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList left;
    while (it.hasNext())
        left << it.next();
    QCOMPARE(left, QStringList{});
}

QTEST_MAIN(TstOwnHome)
#include "tst_ownhome.moc"
