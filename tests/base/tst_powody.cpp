/*
 * Checks how Powody turns an error into the text shown to the user. An error has a kind, a text
 * for what failed and a reason in the words of the server or the system; known reasons are
 * translated and unknown ones quoted. Each row is tried with the parts given separately and again
 * through a KorvaloError that carries them.
 */
#include <QtTest>

#include "base/powody.h"

// Error texts as a user reads them: Polish for the common reasons, the
// original in brackets for the rest.
class TstPowody : public QObject
{
    Q_OBJECT
private slots:
    void errorTextsAreInPolish_data();
    void errorTextsAreInPolish();
};

void TstPowody::errorTextsAreInPolish_data()
{
    using K = KorvaloError::Kind;
    QTest::addColumn<KorvaloError::Kind>("kind");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("shown");
    // Used as what failed in the file error rows; the reason is expected below it, on a line of
    // its own.
    const QString zapis = QStringLiteral("Nie można zapisać pliku /x/a.pdf");
    QTest::newRow("lost during a query")
        << K::Database << QString() << "Lost connection to server during query"
        << "Połączenie z serwerem katalogu zostało przerwane";
    QTest::newRow("server gone away") << K::Database << QString() << "MySQL server has gone away"
                                      << "Połączenie z serwerem katalogu zostało przerwane";
    // This row and the next word the same refusal differently and carry different codes, 111 and
    // 10061; both must give one text.
    QTest::newRow("refused, Linux")
        << K::Database << QString() << "Can't connect to server on '127.0.0.1' (111)"
        << "Serwer katalogu nie przyjął połączenia";
    QTest::newRow("refused, Windows")
        << K::Database << QString() << "Can't connect to MySQL server on 'db' (10061)"
        << "Serwer katalogu nie przyjął połączenia";
    // Opens like the refused rows and differs in the brackets, so a match on "Can't connect" alone
    // would show the wrong reason.
    QTest::newRow("connect timed out")
        << K::Database << QString()
        << "Can't connect to server on 'db' (110 \"Connection timed out\")"
        << "Serwer nie odpowiedział w wyznaczonym czasie";
    QTest::newRow("read time-out") << K::Database << QString() << "Read timeout"
                                   << "Serwer nie odpowiedział w wyznaczonym czasie";
    QTest::newRow("unknown host") << K::Database << QString()
                                  << "Unknown server host 'db.example' (-2)"
                                  << "Nie znaleziono serwera katalogu pod podanym adresem";
    // The server's words name the user and the host; the Polish text leaves both out.
    QTest::newRow("access denied")
        << K::Database << QString() << "Access denied for user 'k'@'10.0.0.2' (using password: YES)"
        << "Serwer katalogu odmówił dostępu: nieprawidłowy użytkownik lub hasło albo brak "
           "uprawnień";
    QTest::newRow("unknown database") << K::Database << QString() << "Unknown database 'korvalo9'"
                                      << "Na serwerze nie ma takiej bazy danych katalogu";
    // With nothing said about what failed, a general text stands before the brackets, so an
    // unknown reason is not lost.
    QTest::newRow("other server error: original in brackets")
        << K::Database << QString() << "Table 'k.Firma' doesn't exist"
        << "Błąd serwera katalogu (Table 'k.Firma' doesn't exist)";
    // An empty reason must not leave an empty pair of brackets behind.
    QTest::newRow("no reason given") << K::Database << QString() << ""
                                     << "Błąd serwera katalogu";
    // What failed takes the place of the general text when it is known, and no line break follows,
    // as there is no reason to put after it.
    QTest::newRow("no reason given, what failed said")
        << K::Database << "Serwer katalogu nie wykonał zapytania (błąd 2013)"
        << ""
        << "Serwer katalogu nie wykonał zapytania (błąd 2013)";
    QTest::newRow("disk full, Linux")
        << K::Io << zapis << "No space left on device" << zapis + "\nBrak miejsca na dysku";
    QTest::newRow("disk full, Windows")
        << K::Io << zapis << "There is not enough space on the disk."
        << zapis + "\nBrak miejsca na dysku";
    QTest::newRow("permission, Linux")
        << K::Io << zapis << "Permission denied" << zapis + "\nBrak uprawnień do tego miejsca";
    QTest::newRow("permission, Windows")
        << K::Io << zapis << "Access is denied." << zapis + "\nBrak uprawnień do tego miejsca";
    QTest::newRow("missing folder, Linux")
        << K::Io << zapis << "No such file or directory" << zapis + "\nNie ma takiego folderu";
    QTest::newRow("missing folder, Windows")
        << K::Io << zapis << "The system cannot find the path specified."
        << zapis + "\nNie ma takiego folderu";
    // Same rule as for an unknown server error, but the brackets go on the second line, under what
    // failed.
    QTest::newRow("other file error: original in brackets")
        << K::Io << zapis << "Input/output error" << zapis + "\n(Input/output error)";
}

void TstPowody::errorTextsAreInPolish()
{
    QFETCH(KorvaloError::Kind, kind);
    QFETCH(QString, what);
    QFETCH(QString, why);
    QFETCH(QString, shown);
    QCOMPARE(Powody::tekstBledu(kind, what, why), shown);
    // The error carries both parts; its own text stays as it came.
    const KorvaloError e = KorvaloError::zPowodem(kind, what, why);
    QCOMPARE(Powody::tekstBledu(e), shown);
    // An error made without a separate reason is shown unchanged, whichever kind it is; the check
    // runs with the kind of each row.
    QCOMPARE(Powody::tekstBledu(KorvaloError(kind, QStringLiteral("Range check error"))),
             QStringLiteral("Range check error"));
}

// No application object is made, so the texts must be found without one.
QTEST_APPLESS_MAIN(TstPowody)
#include "tst_powody.moc"
