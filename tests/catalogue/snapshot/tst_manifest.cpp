/*
 * Describes a small file with Manifest::opisPliku(), turns the description into JSON and reads it
 * back, expecting the same values. A table of faulty JSON texts then has to be refused by
 * czytaj(), with a reason that names the faulty field. Everything happens in memory and a
 * temporary folder, without a GUI.
 */
#include <QtTest>

#include "base/errors.h"
#include "catalogue/snapshot/manifest.h"

#include <QTemporaryDir>

// The manifest published beside a catalogue file: written, read back, and
// refused with a reason when it cannot be used.
class TstManifest : public QObject
{
    Q_OBJECT
private slots:
    void writtenManifestReadsBack();
    void unusableManifestIsRefused_data();
    void unusableManifestIsRefused();
};

void TstManifest::writtenManifestReadsBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("katalog.sqlite"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("abc");
    // Closed first, so that the three bytes are in the file when its size and hash are taken.
    f.close();
    const QDateTime when(QDate(2026, 12, 21), QTime(9, 30), Qt::UTC);
    const Manifest::Opis o =
        Manifest::opisPliku(file, 1, when, QStringLiteral("serwer:3306/korvalo3a"));
    // The manifest holds the bare file name, not the path it was given, which fits the rows below
    // that refuse a name with a folder or a server in it.
    QCOMPARE(o.plik, QStringLiteral("katalog.sqlite"));
    QCOMPARE(o.rozmiar, 3);
    QCOMPARE(o.sha256,
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QCOMPARE(Manifest::nazwaDla(file), file + QStringLiteral(".json"));

    const QByteArray json = Manifest::zapisz(o);
    QVERIFY(json.contains("\"date\": \"2026-12-21T09:30:00Z\""));
    Manifest::Opis back;
    QString why;
    QVERIFY2(Manifest::czytaj(json, &back, &why), qPrintable(why));
    QCOMPARE(back, o);

    // A file that cannot be read is an exception here, while unusable JSON given to czytaj() is a
    // false result with a reason.
    QVERIFY_THROWS_EXCEPTION(
        KorvaloError, Manifest::opisPliku(dir.filePath(QStringLiteral("brak")), 1, when, {}));
}

void TstManifest::unusableManifestIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    const QByteArray sha = "\"sha256\":\"" + QByteArray(64, 'a') + "\"";
    // The valid remainder of a manifest, with its leading comma. Rows built on it have one fault
    // each, so the reason can be pinned to a field.
    const QByteArray rest = ",\"size\":10,\"date\":\"2026-12-21T09:30:00Z\"," + sha;
    QTest::newRow("not JSON") << QByteArray("<html>") << "nie jest poprawnym tekstem JSON";
    // Valid JSON that is not an object gets the same reason as text that is no JSON.
    QTest::newRow("an array") << QByteArray("[1]") << "nie jest poprawnym tekstem JSON";
    QTest::newRow("no format") << "{\"file\":\"k.sqlite\"" + rest + "}"
                               << "„format”";
    // The format must be a whole number as it stands: neither the text "1" nor 1.5 is converted or
    // rounded to 1.
    QTest::newRow("format as text") << "{\"format\":\"1\",\"file\":\"k.sqlite\"" + rest + "}"
                                    << "„format”";
    QTest::newRow("a fractional format") << "{\"format\":1.5,\"file\":\"k.sqlite\"" + rest + "}"
                                         << "„format”";
    QTest::newRow("a file in another folder")
        << "{\"format\":1,\"file\":\"../k.sqlite\"" + rest + "}"
        << "„file”";
    QTest::newRow("a file on another server")
        << "{\"format\":1,\"file\":\"http://x/k.sqlite\"" + rest + "}"
        << "„file”";
    QTest::newRow("a negative size")
        << "{\"format\":1,\"file\":\"k.sqlite\",\"size\":-1,\"date\":\"2026-12-21T09:30:00Z\"," +
               sha + "}"
        << "„size”";
    QTest::newRow("a short SHA-256")
        << QByteArray("{\"format\":1,\"file\":\"k.sqlite\",\"size\":1,\"date\":\"2026-12-21\","
                      "\"sha256\":\"abc\"}")
        << "„sha256”";
    QTest::newRow("no date") << "{\"format\":1,\"file\":\"k.sqlite\",\"size\":1," + sha + "}"
                             << "„date”";
}

void TstManifest::unusableManifestIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    QString why;
    Manifest::Opis o;
    QVERIFY(!Manifest::czytaj(json, &o, &why));
    // Looks for the field name within the message, so the wording around it may change freely.
    QVERIFY2(why.contains(reason), qPrintable(why));
}

QTEST_GUILESS_MAIN(TstManifest)
#include "tst_manifest.moc"
