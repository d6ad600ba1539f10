/*
 * Drives TSzukajF by playing the part of whoever answers it: each test connects to szukanie and
 * calls one of the window's answering methods from inside the slot. The connections are direct, so
 * the answer has been given by the time Szukaj returns, and the label, the grid and the timer can
 * be read at once. The results are built by hand with wynik.
 */
#include <QtTest>

#include "windows/find/SzukajU.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

// The find window alone, with no catalogue behind it: it says what it wants
// and shows what it is answered.
class TstFindSignals : public QObject
{
    Q_OBJECT
private slots:
    void searchShowsWhatItIsAnswered_data();
    void searchShowsWhatItIsAnswered();
    void chosenMachineIsAskedForAndGoesWhenGone();
    void columnsFitAsIfEveryCellWereMeasured_data();
    void columnsFitAsIfEveryCellWereMeasured();
};

namespace
{
// Group 2 and firm 1 are fixed, so chosenMachineIsAskedForAndGoesWhenGone can check that all three
// ids come through wybrano. The name is read as UTF-8 and may hold Polish letters.
Wynik wynik(const char *id, const char *nazwa)
{
    Wynik w;
    w.maszynaId = QString::fromLatin1(id);
    w.grupaId = QStringLiteral("2");
    w.firmaId = QStringLiteral("1");
    w.nazwa = QString::fromUtf8(nazwa);
    return w;
}

enum class Odpowiedz { Wyniki, Blad, Pozniej };
} // namespace

void TstFindSignals::searchShowsWhatItIsAnswered_data()
{
    QTest::addColumn<int>("odpowiedz");
    QTest::addColumn<QString>("licznik");
    QTest::addColumn<int>("wiersze");
    QTest::addColumn<bool>("pauza");
    QTest::newRow("results") << int(Odpowiedz::Wyniki) << "Znaleziono: 2" << 2 << false;
    QTest::newRow("failure") << int(Odpowiedz::Blad) << "Błąd wyszukiwania: brak serwera" << 0
                             << false;
    // A busy catalogue is not an error: the label goes on saying that it searches, and the running
    // timer is what tells this row from the others.
    QTest::newRow("catalogue busy") << int(Odpowiedz::Pozniej) << "Szukam..." << 0 << true;
}

void TstFindSignals::searchShowsWhatItIsAnswered()
{
    QFETCH(int, odpowiedz);
    QFETCH(QString, licznik);
    QFETCH(int, wiersze);
    QFETCH(bool, pauza);
    TSzukajF f(nullptr);
    QStringList slowa;
    connect(&f, &TSzukajF::szukanie, &f, [&](const FindCriteria &k, int warunki) {
        slowa = k.words;
        // A failed comparison returns from the lambda only. The search then goes unanswered, and
        // the checks after Szukaj run on a window without results.
        QCOMPARE(warunki, 0);
        if (odpowiedz == int(Odpowiedz::Wyniki))
            f.wynikiSzukania({wynik("20", "PL 300"), wynik("21", "PL 400")}, false);
        else if (odpowiedz == int(Odpowiedz::Blad))
            f.bladSzukania(QStringLiteral("brak serwera"));
        else
            f.szukajPozniej();
    });
    // The doubled space must not yield an empty word, and the ł and its like are folded: "orka
    // pług" becomes "orka" and "plug".
    f.Edit1->setText(QStringLiteral("orka  pług"));
    f.Szukaj();
    // The words as a search matches them: folded.
    QCOMPARE(slowa, (QStringList{"orka", "plug"}));
    QCOMPARE(f.Label1->text(), licznik);
    QCOMPARE(f.DBGrid1->model()->rowCount(), wiersze);
    QCOMPARE(f.Timer1->isActive(), pauza);
}

void TstFindSignals::chosenMachineIsAskedForAndGoesWhenGone()
{
    TSzukajF f(nullptr);
    connect(&f, &TSzukajF::szukanie, &f, [&f] {
        f.wynikiSzukania({wynik("20", "PL 300"), wynik("21", "PL 400")}, false);
    });
    QList<KluczMaszyny> wybrane;
    // Calls back into the window while it is still emitting wybrano, so the window has to bear
    // losing the chosen row at that moment. Of machines 20 and 21 only 21 is left, and the count
    // falls from 2 to 1.
    connect(&f, &TSzukajF::wybrano, &f, [&](const KluczMaszyny &k) {
        wybrane << k;
        f.wybranegoNieMa();
    });
    f.Edit1->setText(QStringLiteral("PL"));
    f.Szukaj();
    // The test selects no row itself, so choosing machine 20 relies on the first result being the
    // current one after a search.
    f.BitBtn1Click();
    QCOMPARE(wybrane.size(), 1);
    QCOMPARE(wybrane[0].maszynaId, QStringLiteral("20"));
    QCOMPARE(wybrane[0].grupaId, QStringLiteral("2"));
    QCOMPARE(wybrane[0].firmaId, QStringLiteral("1"));
    QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f.Label1->text(), QStringLiteral("Znaleziono: 1"));
}

void TstFindSignals::columnsFitAsIfEveryCellWereMeasured_data()
{
    QTest::addColumn<QString>("najdluzsza");
    QTest::addColumn<int>("wiersz");
    QTest::newRow("widest name far below the first rows") << "Siewnik punktowy Ł-12 ząb" << 400;
    // 200 wide letters need far more than the 320 pixels at which the test caps a column.
    QTest::newRow("name past the cap") << QString(200, u'W') << 7;
}

void TstFindSignals::columnsFitAsIfEveryCellWereMeasured()
{
    QFETCH(QString, najdluzsza);
    QFETCH(int, wiersz);
    // 500 results, the longest name among short ones, prices of every length.
    QList<Wynik> wyniki;
    for (int i = 0; i < 500; ++i) {
        Wynik w = wynik("1", "PL");
        w.nazwa = i == wiersz ? najdluzsza : QStringLiteral("Pług %1").arg(i);
        w.typ = QString(i % 13, u'x');
        w.producent = QStringLiteral("Przykład");
        w.grupa = QStringLiteral("Pługi");
        // Prices are null at 0, 7, 14 and so on, and otherwise vary in length: row 10 gives 12.5
        // and row 401 gives 501.25.
        w.cena = i % 7 == 0 ? QVariant() : QVariant(i * 1.25);
        wyniki << w;
    }
    TSzukajF f(nullptr);
    connect(&f, &TSzukajF::szukanie, &f, [&] { f.wynikiSzukania(wyniki, false); });
    f.Edit1->setText(QStringLiteral("p"));
    f.Szukaj();
    QTableView *t = f.DBGrid1;
    QCOMPARE(t->model()->rowCount(), 500);
    // Copied before resizeColumnsToContents overwrites them. The last column is left out of the
    // comparison.
    QList<int> szerokosci;
    for (int c = 0; c < t->model()->columnCount() - 1; ++c)
        szerokosci << t->columnWidth(c);
    // Measuring every cell (the window is hidden: every row counts) gives the same.
    t->resizeColumnsToContents();
    // The window's width must be the full measure cut at 320: contents of 90 pixels give 90,
    // contents of 900 give 320.
    for (int c = 0; c < szerokosci.size(); ++c)
        QCOMPARE(szerokosci[c], std::min(t->columnWidth(c), 320));
}

QTEST_MAIN(TstFindSignals)
#include "tst_findsignals.moc"
