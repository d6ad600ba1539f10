// The Debian package passes Debian's own checks: lintian with no error or
// warning, and AppStream's validator on the metainfo it ships.
#include "testconfig.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class tst_Debian : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lintianFindsNoErrorOrWarning();
    void metainfoIsValid();

private:
    // Runs a program to its end; returns its standard output, or fails the test.
    QByteArray run(const QString &program, const QStringList &arguments, int *exitCode);

    QTemporaryDir m_dir;
    QString m_deb;
    QString m_tree;
};

QByteArray tst_Debian::run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        *exitCode = -1;
        return "did not finish: " + p.readAllStandardError();
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    const QByteArray out = p.readAllStandardOutput();
    return *exitCode == 0 ? out : out + p.readAllStandardError();
}

void tst_Debian::initTestCase()
{
    for (const char *tool : {"cpack", "dpkg-deb", "lintian", "appstreamcli"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    QVERIFY(m_dir.isValid());
    // The package of this build, laid out under /usr as a Debian package is.
    int code = 0;
    const QByteArray out = run(
        QStringLiteral("cpack"),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
         QStringLiteral(KORVALO_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
         m_dir.path(), QStringLiteral("-D"), QStringLiteral("CPACK_PACKAGING_INSTALL_PREFIX=/usr")},
        &code);
    QVERIFY2(code == 0, out.constData());
    const QStringList debs = QDir(m_dir.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(m_dir.path()).filePath(debs.first());
    m_tree = m_dir.filePath(QStringLiteral("tree"));
    const QByteArray x =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_tree}, &code);
    QVERIFY2(code == 0, x.constData());
}

void tst_Debian::lintianFindsNoErrorOrWarning()
{
    int code = 0;
    // Tags are printed one a line as "E: ..." or "W: ..."; information is not shown.
    const QByteArray out = run(QStringLiteral("lintian"),
                               {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_deb},
                               &code);
    QVERIFY2(code == 0, out.constData());
    QVERIFY2(!out.contains("E: ") && !out.contains("W: "), out.constData());
}

void tst_Debian::metainfoIsValid()
{
    const QString metainfo =
        m_tree + QStringLiteral("/usr/share/metainfo/org.example.korvalo.metainfo.xml");
    QVERIFY2(QFileInfo::exists(metainfo), qPrintable(metainfo));
    int code = 0;
    // --no-net: the validator would otherwise try the addresses it finds.
    const QByteArray out = run(QStringLiteral("appstreamcli"),
                               {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                QStringLiteral("--pedantic"), metainfo},
                               &code);
    QVERIFY2(code == 0, out.constData());
    QVERIFY2(!out.contains("W: ") && !out.contains("E: "), out.constData());
}

QTEST_GUILESS_MAIN(tst_Debian)
#include "tst_debian.moc"
