#include <QtTest>

#include "base/zawijanie.h"

// Lines broken at blanks only.
class TstZawijanie : public QObject
{
    Q_OBJECT
private slots:
    void linesBreakAtBlanksOnly_data();
    void linesBreakAtBlanksOnly();
};

void TstZawijanie::linesBreakAtBlanksOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "PL 300" << 10 << QStringList{"PL 300"};
    QTest::newRow("two words a line")
        << "Skibomet Orka O-4" << 13 << QStringList{"Skibomet Orka", "O-4"};
    QTest::newRow("a word wider than the line stands alone")
        << "Bronowo-Kultywator DT-60" << 8 << QStringList{"Bronowo-Kultywator", "DT-60"};
    QTest::newRow("runs of blanks are one break") << "a   b" << 1 << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << 5 << QStringList{""};
}

void TstZawijanie::linesBreakAtBlanksOnly()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    const auto chars = [](const QString &s) { return double(s.size()); };
    QCOMPARE(linieWSpacjach(text, chars, width), lines);
}

QTEST_APPLESS_MAIN(TstZawijanie)
#include "tst_zawijanie.moc"
