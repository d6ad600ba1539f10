// The progress window of a long catalogue task shows its texts whole: a long
// line wraps and the window grows to it, whatever the font.
#include "logic/snapshot/postep.h"
#include "windows/snapshot/PostepU.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace
{
// Where a label's text does not fit, the label is narrower or lower than it
// needs, or reaches out of the window.
QString cut(const QLabel *l)
{
    if (l->text().isEmpty())
        return {};
    const QRect r = l->geometry();
    const bool fits = l->window()->rect().contains(r) &&
                      (l->wordWrap() ? r.width() >= l->minimumSizeHint().width() &&
                                           r.height() >= l->heightForWidth(r.width())
                                     : r.width() >= l->sizeHint().width());
    return fits ? QString() : l->objectName() + QStringLiteral(": ") + l->text();
}

QString cutTexts(const TPostepF &w)
{
    QStringList out;
    for (const QLabel *l : {w.Label1, w.Label2, w.Label3})
        if (const QString c = cut(l); !c.isEmpty())
            out << c;
    return out.join(u'\n');
}
} // namespace

class TstPostepOkno : public QObject
{
    Q_OBJECT
private slots:
    void textsAreShownWhole_data();
    void textsAreShownWhole();
};

void TstPostepOkno::textsAreShownWhole_data()
{
    QTest::addColumn<bool>("asking");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");
    QTest::newRow("the pictures offered")
        << true
        << QStringLiteral("Katalog zapisany na dysku. Czy pobrać też zdjęcia maszyn, aby były "
                          "widoczne bez połączenia?")
        << QString();
    QTest::newRow("their cost, some sizes not given")
        << true << Postep::kosztZdjec(1234, QStringLiteral("345,6 MB"), 4) << QString();
    QTest::newRow("a long table and its rows")
        << false << QStringLiteral("Tabela parametry_maszyn_rolniczych (gotowe tabele: 7 z 12)")
        << QStringLiteral("Wiersze: 123 456 z około 1 234 567 (a count that goes on and on "
                          "past any fixed width)");
}

void TstPostepOkno::textsAreShownWhole()
{
    QFETCH(bool, asking);
    QFETCH(QString, text);
    QFETCH(QString, count);
    TPostepF w;
    w.zacznij(QStringLiteral("Zapisz katalog na dysku"),
              QStringLiteral("Czytam tabele katalogu..."));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!asking) {
        w.ustaw(text, count, 1, 10);
        QTRY_VERIFY2(cutTexts(w).isEmpty(), qPrintable(cutTexts(w)));
        return;
    }
    // While it asks: the texts whole as soon as the window has grown, or what
    // is still cut after 5 s.
    QString seen = QStringLiteral("(not asked)");
    QDeadlineTimer deadline(5000);
    QTimer look;
    connect(&look, &QTimer::timeout, &w, [&] {
        seen = cutTexts(w);
        if (seen.isEmpty() || deadline.hasExpired())
            w.Button1->click();
    });
    look.start(10);
    QVERIFY(!w.zapytaj(text, QStringLiteral("Pobierz zdjęcia")));
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
}

QTEST_MAIN(TstPostepOkno)
#include "tst_postepokno.moc"
