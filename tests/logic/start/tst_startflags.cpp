/*
 * Checks how czytajArgumenty() turns the program's argument list into two switches, splash and
 * trybTransferu. A table row holds a whole list and both expected values, so it also shows that a
 * word for one switch leaves the other alone.
 */
#include <QtTest>

#include "logic/start/startflags.h"

class TstStartFlags : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
};

void TstStartFlags::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<bool>("transfer");
    // These are the starting values: splash is on until a word turns it off, transfer is off until
    // a word turns it on.
    QTest::newRow("none") << QStringList{} << true << false;
    QTest::newRow("nosplash") << QStringList{"nosplash"} << false << false;
    QTest::newRow("tarnix7") << QStringList{"tarnix7"} << true << true;
    QTest::newRow("lumbo2") << QStringList{"lumbo2"} << true << true;
    QTest::newRow("both, either order") << QStringList{"tarnix7", "nosplash"} << false << true;
    QTest::newRow("repeated") << QStringList{"nosplash", "nosplash", "lumbo2"} << false << true;
    // Words count only whole and in exact case, so "NOSPLASH" leaves splash true, as "-nosplash"
    // and "nosplash2" do below.
    QTest::newRow("capitals ignored")
        << QStringList{"NOSPLASH", "TARNIX7", "Lumbo2"} << true << false;
    QTest::newRow("slash ignored") << QStringList{"/nosplash", "/tarnix7"} << true << false;
    QTest::newRow("hyphen ignored") << QStringList{"-nosplash", "--tarnix7"} << true << false;
    QTest::newRow("part of a word") << QStringList{"nosplash2", "tarnix"} << true << false;
    QTest::newRow("unknown ignored") << QStringList{"foo", "tarnix7"} << true << true;
}

void TstStartFlags::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, splash);
    QFETCH(bool, transfer);
    const FlagiStartu f = czytajArgumenty(args);
    QCOMPARE(f.splash, splash);
    QCOMPARE(f.trybTransferu, transfer);
}

QTEST_MAIN(TstStartFlags)
#include "tst_startflags.moc"
