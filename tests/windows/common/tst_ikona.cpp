#include <QtTest>

#include "windows/common/ikona.h"

#include <QDirIterator>
#include <QImageReader>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's function where it stands.
static void zasoby()
{
    Q_INIT_RESOURCE(korvalo);
}

class TstIkona : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zasoby(); }

    // Each icon the program's resources hold comes out whole, as the reader
    // that guesses the format reads it: none is some other format under a
    // .png name, which the PNG reader alone would give as nothing.
    void ikonaJakObraz_data()
    {
        QTest::addColumn<QString>("plik");
        QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")});
        int n = 0;
        while (it.hasNext()) {
            const QString plik = it.next();
            QTest::newRow(qPrintable(QFileInfo(plik).fileName())) << plik;
            ++n;
        }
        QVERIFY2(n > 0, "no icons in the resources");
    }
    void ikonaJakObraz()
    {
        QFETCH(QString, plik);
        const QImage oczekiwany = QImageReader(plik).read();
        QVERIFY(!oczekiwany.isNull());
        const QIcon ikona = ikonaPng(plik);
        QVERIFY(!ikona.isNull());
        const QImage obraz = ikona.pixmap(oczekiwany.size()).toImage();
        QCOMPARE(obraz.size(), oczekiwany.size());
        QCOMPARE(obraz.convertToFormat(QImage::Format_ARGB32),
                 oczekiwany.convertToFormat(QImage::Format_ARGB32));
    }
    // A name that is no picture gives an empty icon, as QIcon does.
    void brakPliku() { QVERIFY(ikonaPng(QStringLiteral(":/icons/nie-ma.png")).isNull()); }
};

QTEST_MAIN(TstIkona)
#include "tst_ikona.moc"
