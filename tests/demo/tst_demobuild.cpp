// What scripts/demo builds before it starts the program: everything the
// program shows, the documents behind Pomoc too.
#include "testconfig.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TstDemoBuild : public QObject
{
    Q_OBJECT
private slots:
    void buildsTheDocumentsItShows();
};

void TstDemoBuild::buildsTheDocumentsItShows()
{
    // demo_build with cmake standing in: the targets it asks for.
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("cmake() { printf '%s\\n' \"$@\"; }; . \"$1/demo/demo-env.sh\" && "
                               "demo_build \"$1\" \"$1/build-none\""),
                QStringLiteral("bash"), QStringLiteral(KORVALO_SOURCE_DIR)});
    QVERIFY(bash.waitForFinished(30000));
    QCOMPARE(bash.exitCode(), 0);
    const QStringList args = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n');
    const qsizetype at = args.indexOf(QStringLiteral("--target"));
    QVERIFY2(at >= 0, qPrintable(args.join(u' ')));
    const QStringList targets = args.mid(at + 1);

    // The targets docs/ makes the guide, the change log and the licence with.
    QFile docs(QStringLiteral(KORVALO_SOURCE_DIR "/docs/CMakeLists.txt"));
    QVERIFY(docs.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(docs.readAll());
    QStringList made;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral(R"(add_custom_target\(\s*(\w+)\s+ALL)"))
             .globalMatch(text))
        made << m.captured(1);
    QVERIFY(!made.isEmpty());
    for (const QString &t : made)
        QVERIFY2(targets.contains(t),
                 qPrintable(t + QStringLiteral(" not in: ") + targets.join(u' ')));
    QVERIFY(targets.contains(QStringLiteral("korvalo")));
}

QTEST_GUILESS_MAIN(TstDemoBuild)
#include "tst_demobuild.moc"
