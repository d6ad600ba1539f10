/*
 * Checks how connection profiles are built from stored settings, how a picked profile becomes a
 * result, and how an options password and a port text are judged. The tests work on a local
 * TestSettings: values are set or removed, apply() follows, and only then is Profile asked.
 * Expected values are either written out or taken from Profile::wbudowany() and changed in one
 * field. No server is contacted; the work is on settings and text alone.
 */
#include <QtTest>

#include "base/errors.h"
#include "catalogue/profiles.h"
#include "harness/harness.h"

class TstProfiles : public QObject
{
    Q_OBJECT
private slots:
    void builtInProfilesComeFromTheSettings_data();
    void builtInProfilesComeFromTheSettings();
    void portFallsBackTo3306();
    void initialSettingsAreDidacticWithTheirOwnPassword();
    void okStoresWhatIsPicked();
    void optionsPassword_data();
    void optionsPassword();
    void unsetStoredPasswordOpensNothing();
    void portText_data();
    void portText();
};

void TstProfiles::builtInProfilesComeFromTheSettings_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("database");
    // The index is what wbudowany() takes and the key is the prefix of the stored names: index 0
    // reads profiles/standard_user and profiles/standard_password. The database name is not set by
    // the test, so it has to come from the profile itself.
    QTest::newRow("standard") << 0 << "standard"
                              << "korvalo3";
    QTest::newRow("didactic") << 1 << "didactic"
                              << "korvalo3a";
    QTest::newRow("varden") << 2 << "varden"
                            << "korvalo3-varden";
}

void TstProfiles::builtInProfilesComeFromTheSettings()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, database);
    TestSettings settings;
    settings.set(QStringLiteral("catalogue/server"), QStringLiteral("db.example.invalid"));
    settings.set(QStringLiteral("catalogue/port"), QStringLiteral("13306"));
    // User and password get different endings, -u and -p, so swapping the two fields or reading
    // another profile's entry fails the comparison.
    settings.set(QStringLiteral("profiles/%1_user").arg(key), key + QStringLiteral("-u"));
    settings.set(QStringLiteral("profiles/%1_password").arg(key), key + QStringLiteral("-p"));
    settings.apply();

    const UstawieniaPolaczenia u = Profile::wbudowany(index);
    QCOMPARE(u.serwer, QStringLiteral("db.example.invalid"));
    QCOMPARE(u.uzytkownik, key + QStringLiteral("-u"));
    QCOMPARE(u.haslo, key + QStringLiteral("-p"));
    QCOMPARE(u.port, QStringLiteral("13306"));
    QCOMPARE(u.baza, database);
}

// A missing port entry and an empty one must give the same result. The second half sets the entry
// again on the same settings object and asks a different profile, so the fallback is not tied to
// one index.
void TstProfiles::portFallsBackTo3306()
{
    TestSettings settings;
    settings.remove(QStringLiteral("catalogue/port"));
    settings.apply();
    QCOMPARE(Profile::wbudowany(Profile::Standardowa).port, QStringLiteral("3306"));
    settings.set(QStringLiteral("catalogue/port"), QString());
    settings.apply();
    QCOMPARE(Profile::wbudowany(Profile::Vardena).port, QStringLiteral("3306"));
}

void TstProfiles::initialSettingsAreDidacticWithTheirOwnPassword()
{
    TestSettings settings;
    settings.set(QStringLiteral("profiles/didactic_password"), QStringLiteral("dyd"));
    settings.set(QStringLiteral("profiles/initial_password"), QStringLiteral("init"));
    settings.apply();
    // The expected value is the whole didactic profile with one field replaced. The comparison
    // therefore fails if the initial settings differ in server, port, user or database, and also
    // if they carry "dyd" instead of "init".
    UstawieniaPolaczenia expected = Profile::wbudowany(Profile::Dydaktyczna);
    expected.haslo = QStringLiteral("init");
    QVERIFY(Profile::poczatkowe() == expected);
}

// The picked index decides the source: Wlasne hands back the settings passed in, a built-in index
// ignores them, and an index outside the list, here -1 or 4, yields no value. Comparing the
// optional with a plain value also proves that it is filled, since an empty one equals no value.
void TstProfiles::okStoresWhatIsPicked()
{
    TestSettings settings;
    const UstawieniaPolaczenia wlasne{QStringLiteral("h"), QStringLiteral("b"), QString(),
                                      QString(), QStringLiteral("1")};
    QVERIFY(!Profile::wybrane(-1, wlasne).has_value());
    QVERIFY(Profile::wybrane(Profile::Wlasne, wlasne) == wlasne);
    QVERIFY(Profile::wybrane(Profile::Vardena, wlasne) == Profile::wbudowany(Profile::Vardena));
    QVERIFY(!Profile::wybrane(4, wlasne).has_value());
}

void TstProfiles::optionsPassword_data()
{
    // The test settings store "bdfhj", which shifts back to "abcde".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right") << "abcde" << true;
    QTest::newRow("stored text itself") << "bdfhj" << false;
    QTest::newRow("case differs") << "ABCDE" << false;
    QTest::newRow("one letter in upper case") << "abcdE" << false;
    QTest::newRow("prefix") << "abcd" << false;
    QTest::newRow("trailing blank") << "abcde " << false;
    QTest::newRow("leading blank") << " abcde" << false;
    QTest::newRow("empty") << "" << false;
}

void TstProfiles::optionsPassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Left unchanged, so the typed text is compared with the password that the test settings bring
    // along.
    TestSettings settings;
    QCOMPARE(Profile::hasloOpcjiPoprawne(typed), accepted);
}

// With nothing stored, an empty typed text would equal the stored one in a plain comparison.
// Refusal has to come first, both for a removed entry and for one stored as empty.
void TstProfiles::unsetStoredPasswordOpensNothing()
{
    TestSettings settings;
    settings.remove(QStringLiteral("profiles/options_password_source"));
    settings.apply();
    QVERIFY(!Profile::hasloOpcjiPoprawne(QString()));
    settings.set(QStringLiteral("profiles/options_password_source"), QString());
    settings.apply();
    QVERIFY(!Profile::hasloOpcjiPoprawne(QString()));
}

void TstProfiles::portText_data()
{
    QTest::addColumn<QString>("text");
    // Zero can mark refusal because port 0 is itself refused.
    QTest::addColumn<int>("port");      // 0: refused
    QTest::addColumn<QString>("error"); // the message when refused
    QTest::newRow("default") << "3306" << 3306 << "";
    QTest::newRow("blanks around") << " 3307 " << 3307 << "";
    QTest::newRow("highest") << "65535" << 65535 << "";
    QTest::newRow("letters") << "abc" << 0 << "'abc' is not a valid integer value";
    QTest::newRow("empty") << "" << 0 << "'' is not a valid integer value";
    QTest::newRow("digits then letters") << "3306x" << 0 << "'3306x' is not a valid integer value";
    QTest::newRow("decimal") << "33.06" << 0 << "'33.06' is not a valid integer value";
    // 99999999999 is beyond 2147483647, the largest 32-bit signed value, so it fails as an integer
    // before the port range matters. 70000 converts well and fails only against 65535, hence the
    // different message.
    QTest::newRow("beyond 32 bits")
        << "99999999999" << 0 << "'99999999999' is not a valid integer value";
    QTest::newRow("zero") << "0" << 0 << "'0' is not a valid port number";
    QTest::newRow("negative") << "-1" << 0 << "'-1' is not a valid port number";
    QTest::newRow("above 16 bits") << "70000" << 0 << "'70000' is not a valid port number";
}

void TstProfiles::portText()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QFETCH(QString, error);
    if (port) {
        QCOMPARE(Profile::portNaLiczbe(text), port);
        return;
    }
    // A refused text must throw, with the message naming the text as typed. QFAIL is reached only
    // when the call returns normally.
    try {
        Profile::portNaLiczbe(text);
        QFAIL("port text accepted");
    } catch (const KorvaloError &e) {
        QCOMPARE(e.kind(), KorvaloError::Kind::Conversion);
        QCOMPARE(e.text(), error);
    }
}

QTEST_GUILESS_MAIN(TstProfiles)
#include "tst_profiles.moc"
