#include <QtTest>

#include "catalogue/manifest.h"
#include "catalogue/migawka.h"
#include "catalogue/settings.h"
#include "harness/harness.h"
#include "testconfig.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

// korvalo-snapshot as the catalogue's maintainers run it: the deployment
// settings, a profile, the file and its manifest; silent on success, one line
// and a non-zero exit on failure.
class TstSnapshotCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writesTheFileAndItsManifestSilently_data();
    void writesTheFileAndItsManifestSilently();
    void failureIsOneLineAndKeepsTheOldFile_data();
    void failureIsOneLineAndKeepsTheOldFile();

private:
    struct Run {
        int exit = -1;
        QByteArray out, err;
    };
    Run run(const QStringList &args);
    std::unique_ptr<TestSettings> m_settings;
};

void TstSnapshotCli::initTestCase()
{
    REQUIRE_TEST_DB();
    m_settings = std::make_unique<TestSettings>();
}

TstSnapshotCli::Run TstSnapshotCli::run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KORVALO_BINARY_DIR "/snapshot/korvalo-snapshot" KORVALO_EXE_SUFFIX),
            args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void TstSnapshotCli::writesTheFileAndItsManifestSilently_data()
{
    QTest::addColumn<QStringList>("profile");
    QTest::newRow("the didactic profile") << QStringList{"--profile", "didactic"};
    // The harness's initial password is not the didactic account's, as in a
    // real deployment: only that account logs in.
    QTest::newRow("no profile: the start-up connection's account") << QStringList{};
}

void TstSnapshotCli::writesTheFileAndItsManifestSilently()
{
    QFETCH(QStringList, profile);
    QVERIFY(DeploymentSettings::value(QStringLiteral("profiles/initial_password")) !=
            DeploymentSettings::value(QStringLiteral("profiles/didactic_password")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    const Run r = run(QStringList{QStringLiteral("--out"), file} + profile);
    QVERIFY2(r.exit == 0, r.err.constData());
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, QByteArray());

    const Migawka::Opis opis = Migawka::sprawdz(file);
    QVERIFY(opis.baza.endsWith(QStringLiteral("/korvalo3a")));
    QFile f(Manifest::nazwaDla(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    Manifest::Opis m;
    QString why;
    QVERIFY2(Manifest::czytaj(f.readAll(), &m, &why), qPrintable(why));
    QFile snapshot(file);
    QVERIFY(snapshot.open(QIODevice::ReadOnly));
    const QByteArray bytes = snapshot.readAll();
    QCOMPARE(m.format, Migawka::format);
    QCOMPARE(m.plik, QStringLiteral("katalog.sqlite"));
    QCOMPARE(m.rozmiar, bytes.size());
    QCOMPARE(m.sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QCOMPARE(m.data.toSecsSinceEpoch(), opis.stan.toSecsSinceEpoch());
    QCOMPARE(m.baza, opis.baza);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"katalog.sqlite", "katalog.sqlite.json"}));
}

void TstSnapshotCli::failureIsOneLineAndKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file named") << QStringList{} << "" << 2 << "--out";
    QTest::newRow("an unknown argument") << QStringList{"--outt"} << "" << 2 << "--outt";
    QTest::newRow("an unknown profile")
        << QStringList{"--profile", "inny"} << "" << 2 << "nieznany profil „inny”";
    QTest::newRow("no server answers")
        << QStringList{"--profile", "standard"} << "127.0.0.1:1" << 1 << "";
}

void TstSnapshotCli::failureIsOneLineAndKeepsTheOldFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, server);
    QFETCH(int, exit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    if (!server.isEmpty()) {
        m_settings->set(QStringLiteral("catalogue/server"), server);
        m_settings->set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
        m_settings->apply();
    }
    if (exit != 2 || !args.contains(QStringLiteral("--outt")))
        args.prepend(file), args.prepend(QStringLiteral("--out"));
    if (args.size() == 2 && reason == QLatin1String("--out"))
        args.clear();
    const Run r = run(args);
    m_settings = std::make_unique<TestSettings>();
    QCOMPARE(r.exit, exit);
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromLocal8Bit(r.err);
    QVERIFY2(err.startsWith(QStringLiteral("korvalo-snapshot: ")), qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.contains(reason), qPrintable(err));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("katalog.sqlite")});
}

QTEST_GUILESS_MAIN(TstSnapshotCli)
#include "tst_snapshotcli.moc"
