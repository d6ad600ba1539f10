// `cmake --install` lays the program out as a desktop installation expects.
#include "testconfig.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_Install : public QObject
{
    Q_OBJECT

private slots:
    void installsProgramDesktopEntryIconDocumentsAndSettingsExample();
};

void tst_Install::installsProgramDesktopEntryIconDocumentsAndSettingsExample()
{
    // Removed with all that was installed in it when the test ends, whether it passes or fails.
    QTemporaryDir prefix;
    QProcess p;
    // cmake's errors are joined to its normal output, so the readAll() below shows them when the
    // installation fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // --install copies from a build tree that must already be built. --prefix replaces the
    // configured destination, so nothing is written outside the temporary folder.
    p.start(QStringLiteral("cmake"),
            {QStringLiteral("--install"), QStringLiteral(KORVALO_BINARY_DIR),
             QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAll().constData());

    const QString root = prefix.path() + u'/';
    for (const QString &file :
         {QStringLiteral("bin/korvalo"), QStringLiteral("bin/korvalo-snapshot"),
          QStringLiteral("share/man/man1/korvalo-snapshot.1.gz"),
          QStringLiteral("share/applications/korvalo.desktop"),
          QStringLiteral("share/icons/hicolor/64x64/apps/korvalo.png"),
          QStringLiteral("share/korvalo/korvalo4_help.pdf"),
          QStringLiteral("share/korvalo/korvalo4_ver.txt"),
          QStringLiteral("share/korvalo/korvalo4_licencja.txt"),
          QStringLiteral("share/doc/korvalo/korvalo.ini.example"),
          QStringLiteral("share/doc/korvalo/copyright"),
          QStringLiteral("share/doc/korvalo/changelog.gz"),
          QStringLiteral("share/man/man1/korvalo.1.gz"),
          QStringLiteral("share/metainfo/org.example.korvalo.metainfo.xml")})
        QVERIFY2(QFileInfo::exists(root + file), qPrintable(file));
    QVERIFY(QFileInfo(root + QStringLiteral("bin/korvalo")).isExecutable());
    QVERIFY(QFileInfo(root + QStringLiteral("bin/korvalo-snapshot")).isExecutable());
    // An image that is missing or cannot be read has the size 0 x 0, so this fails for it as well
    // as for a wrong size.
    QCOMPARE(QImage(root + QStringLiteral("share/icons/hicolor/64x64/apps/korvalo.png")).size(),
             QSize(64, 64));

    // The desktop entry starts the installed program and names the installed icon.
    QSettings entry(root + QStringLiteral("share/applications/korvalo.desktop"),
                    QSettings::IniFormat);
    // A desktop entry has the layout of an INI file, so its keys are read within the group of this
    // name. Exec has no path and is looked up in PATH; Icon has no ending and is looked up in the
    // icon theme, where the file checked above lies.
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("korvalo"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("korvalo"));
    QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
