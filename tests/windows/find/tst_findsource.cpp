/*
 * Tests the find window TSzukajF against a scripted source in place of a catalogue. Each test puts
 * lambdas into a Zrodlo, hands it over to the window, calls Szukaj() directly and then reads the
 * count line, the table and the timer. The lambdas capture locals of the test by reference, so
 * those locals are declared before the window, which is destroyed first.
 */
#include <QtTest>

#include "harness/harness.h"
#include "windows/find/SzukajU.h"
#include "windows/find/zrodloszukania.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

// The find window alone, with no catalogue behind it: it asks its source and
// shows what the source answers.
class TstFindSource : public QObject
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
// Group 2 and manufacturer 1 are fixed, so a test can check that the whole key of a row reaches
// pokaz(), not just the machine's id.
Wynik wynik(const char *id, const char *nazwa)
{
    Wynik w;
    w.maszynaId = QString::fromLatin1(id);
    w.grupaId = QStringLiteral("2");
    w.firmaId = QStringLiteral("1");
    w.nazwa = QString::fromUtf8(nazwa);
    return w;
}

using Odpowiedz = ZrodloSzukania::Odpowiedz;

// Answers as the test says; no snapshot, no lists.
struct Zrodlo final : ZrodloSzukania {
    // Calling an empty std::function throws, so a test sets naSzukanie before it searches and
    // naPokaz before it shows a machine.
    std::function<Odpowiedz(const FindCriteria &, int)> naSzukanie;
    std::function<bool(const KluczMaszyny &)> naPokaz;

    Dysk dysk() const override { return {}; }
    Odpowiedz szukaj(const FindCriteria &k, int warunki, bool) override
    {
        return naSzukanie(k, warunki);
    }
    QList<Pozycja> grupy() override { return {}; }
    // An optional holding an empty list, which is a different answer from an optional holding
    // nothing.
    std::optional<QList<Pozycja>> parametry(const QString &) override { return QList<Pozycja>(); }
    std::optional<QList<Pozycja>> producenci(const QString &) override { return QList<Pozycja>(); }
    bool pokaz(const KluczMaszyny &k) override { return naPokaz(k); }
};

Odpowiedz wyniki(QList<Wynik> lista)
{
    Odpowiedz o;
    o.stan = Odpowiedz::Stan::Wyniki;
    o.wyniki = std::move(lista);
    return o;
}
} // namespace

void TstFindSource::searchShowsWhatItIsAnswered_data()
{
    QTest::addColumn<int>("odpowiedz");
    QTest::addColumn<QString>("licznik");
    QTest::addColumn<int>("wiersze");
    QTest::addColumn<bool>("pauza");
    // The state travels as an int, so the enum needs no registration as a meta-type; the test
    // casts it back.
    QTest::newRow("results") << int(Odpowiedz::Stan::Wyniki) << "Znaleziono: 2" << 2 << false;
    QTest::newRow("failure") << int(Odpowiedz::Stan::Blad) << "Błąd wyszukiwania: brak serwera" << 0
                             << false;
    // Of the three answers, this is the one that leaves Timer1 running: the count line stays at
    // "Szukam..." and the search is still to come.
    QTest::newRow("catalogue busy") << int(Odpowiedz::Stan::Pozniej) << "Szukam..." << 0 << true;
}

void TstFindSource::searchShowsWhatItIsAnswered()
{
    QFETCH(int, odpowiedz);
    QFETCH(QString, licznik);
    QFETCH(int, wiersze);
    QFETCH(bool, pauza);
    auto zrodlo = std::make_unique<Zrodlo>();
    QStringList slowa;
    // The expected count is 0, so -1 shows up a source that was never asked.
    int warunki = -1;
    zrodlo->naSzukanie = [&](const FindCriteria &k, int ile) {
        slowa = k.words;
        warunki = ile;
        if (odpowiedz == int(Odpowiedz::Stan::Wyniki))
            return wyniki({wynik("20", "PL 300"), wynik("21", "PL 400")});
        Odpowiedz o;
        o.stan = Odpowiedz::Stan(odpowiedz);
        if (o.stan == Odpowiedz::Stan::Blad)
            o.powod = QStringLiteral("brak serwera");
        return o;
    };
    TSzukajF f(nullptr, std::move(zrodlo));
    // Two spaces between the words: the source must get two words, with no empty one between them,
    // and "pług" as "plug".
    f.Edit1->setText(QStringLiteral("orka  pług"));
    f.Szukaj();
    // The words as a search matches them: folded.
    QCOMPARE(slowa, (QStringList{"orka", "plug"}));
    QCOMPARE(warunki, 0);
    QCOMPARE(f.Label1->text(), licznik);
    QCOMPARE(f.DBGrid1->model()->rowCount(), wiersze);
    QCOMPARE(f.Timer1->isActive(), pauza);
}

void TstFindSource::chosenMachineIsAskedForAndGoesWhenGone()
{
    auto zrodlo = std::make_unique<Zrodlo>();
    zrodlo->naSzukanie = [](const FindCriteria &, int) {
        return wyniki({wynik("20", "PL 300"), wynik("21", "PL 400")});
    };
    // Asked for, the machine is no longer in the catalogue.
    QList<KluczMaszyny> wybrane;
    // The answer false takes the row out: of the two found, one stays, the count line follows, and
    // one message box says why.
    zrodlo->naPokaz = [&](const KluczMaszyny &k) {
        wybrane << k;
        return false;
    };
    TSzukajF f(nullptr, std::move(zrodlo));
    BoxRecorder okienka;
    f.Edit1->setText(QStringLiteral("PL"));
    f.Szukaj();
    // No row was selected here, so the machine asked for is the first one, with id 20.
    f.BitBtn1Click();
    QCOMPARE(wybrane.size(), 1);
    QCOMPARE(wybrane[0].maszynaId, QStringLiteral("20"));
    QCOMPARE(wybrane[0].grupaId, QStringLiteral("2"));
    QCOMPARE(wybrane[0].firmaId, QStringLiteral("1"));
    QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f.Label1->text(), QStringLiteral("Znaleziono: 1"));
    QCOMPARE(okienka.texts(), QStringList{"Tej maszyny nie ma już w katalogu"});
}

void TstFindSource::columnsFitAsIfEveryCellWereMeasured_data()
{
    QTest::addColumn<QString>("najdluzsza");
    QTest::addColumn<int>("wiersz");
    // Row 400 of 500 would be missed if the widths came from a sample of the first rows.
    QTest::newRow("widest name far below the first rows") << "Siewnik punktowy Ł-12 ząb" << 400;
    // 200 letters W measure wider than the cap of 320, so this column must stop at the cap.
    QTest::newRow("name past the cap") << QString(200, u'W') << 7;
}

void TstFindSource::columnsFitAsIfEveryCellWereMeasured()
{
    QFETCH(QString, najdluzsza);
    QFETCH(int, wiersz);
    // 500 results, the longest name among short ones, prices of every length.
    QList<Wynik> lista;
    for (int i = 0; i < 500; ++i) {
        Wynik w = wynik("1", "PL");
        w.nazwa = i == wiersz ? najdluzsza : QStringLiteral("Pług %1").arg(i);
        // Lengths run from 0 to 12 letters, and each seventh price is null, so empty cells are
        // measured too.
        w.typ = QString(i % 13, u'x');
        w.producent = QStringLiteral("Przykład");
        w.grupa = QStringLiteral("Pługi");
        w.cena = i % 7 == 0 ? QVariant() : QVariant(i * 1.25);
        lista << w;
    }
    auto zrodlo = std::make_unique<Zrodlo>();
    zrodlo->naSzukanie = [&](const FindCriteria &, int) { return wyniki(lista); };
    TSzukajF f(nullptr, std::move(zrodlo));
    f.Edit1->setText(QStringLiteral("p"));
    f.Szukaj();
    QTableView *t = f.DBGrid1;
    QCOMPARE(t->model()->rowCount(), 500);
    // The widths the window chose are copied first, because resizeColumnsToContents() overwrites
    // them. The last column is left out of the comparison.
    QList<int> szerokosci;
    for (int c = 0; c < t->model()->columnCount() - 1; ++c)
        szerokosci << t->columnWidth(c);
    // Measuring every cell (the window is hidden: every row counts) gives the same.
    t->resizeColumnsToContents();
    // A column that measures 250 must have been 250, and one that measures 900 must have been 320.
    for (int c = 0; c < szerokosci.size(); ++c)
        QCOMPARE(szerokosci[c], std::min(t->columnWidth(c), 320));
}

QTEST_MAIN(TstFindSource)
#include "tst_findsource.moc"
