/*
 * Checks how FolderStanu decides on the portable mode and on the state folder. Each row puts at
 * most one file or folder into a fresh temporary folder, which is passed in as the program's own,
 * and both answers are then compared.
 */
#include <QtTest>

#include "base/folderstanu.h"

#include <QStandardPaths>
#include <QTemporaryDir>

// The portable mode: what beside the program turns it on, and where the
// user's state goes then and otherwise.
class TstFolderStanu : public QObject
{
    Q_OBJECT
private slots:
    // The name becomes the last part of AppLocalDataLocation, and besideTheProgram() expects a
    // path ending in "korvalo" when the mode is off.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("korvalo")); }
    void besideTheProgram_data();
    void besideTheProgram();
};

void TstFolderStanu::besideTheProgram_data()
{
    QTest::addColumn<QString>("name"); // beside the program; ending in "/" for a folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("portable");
    QTest::newRow("nothing") << QString() << QByteArray() << false;
    QTest::newRow("empty portable file") << "portable" << QByteArray() << true;
    // The name alone is not enough: a folder must not count as the marker file.
    QTest::newRow("a folder named portable") << "portable/" << QByteArray() << false;
    QTest::newRow("settings file enables it")
        << "korvalo.ini" << QByteArray("[catalogue]\nserver=x\n[portable]\nenabled=true\n") << true;
    QTest::newRow("Windows line ends, capitals, blanks")
        << "korvalo.ini" << QByteArray("[portable]\r\nenabled = TRUE\r\n") << true;
    QTest::newRow("section and key in capitals")
        << "korvalo.ini" << QByteArray("[Portable]\nEnabled=true\n") << true;
    QTest::newRow("key in capitals, saying no")
        << "korvalo.ini" << QByteArray("[PORTABLE]\nENABLED=nie\n") << false;
    QTest::newRow("settings file says no")
        << "korvalo.ini" << QByteArray("[portable]\nenabled=no\n") << false;
    QTest::newRow("settings file without the key")
        << "korvalo.ini" << QByteArray("[catalogue]\nserver=x\n") << false;
}

void TstFolderStanu::besideTheProgram()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, portable);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    if (name.endsWith(u'/')) {
        // Drops the slash that marks a folder in the table: "portable/" becomes "portable".
        QVERIFY(QDir(program.path()).mkdir(name.chopped(1)));
    } else if (!name.isEmpty()) {
        // The file object lives in this branch alone, so it is closed and its content is on disk
        // before FolderStanu reads it.
        QFile f(program.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(FolderStanu::trybPrzenosny(program.path()), portable);
    // Portable state goes into "dane" beside the program, otherwise into the user's own data
    // folder.
    const QString expected =
        portable ? program.filePath(QStringLiteral("dane"))
                 : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QCOMPARE(FolderStanu::folder(program.path()), expected);
    QVERIFY(expected.endsWith(QStringLiteral("dane")) ||
            expected.endsWith(QStringLiteral("korvalo")));
}

QTEST_GUILESS_MAIN(TstFolderStanu)
#include "tst_folderstanu.moc"
