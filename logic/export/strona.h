#pragma once

#include "catalogue/danemaszyny.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <functional>

class QFontMetricsF;
class QPagedPaintDevice;

// The mark of data read from the catalogue on disk, "katalog z dysku, stan z
// dd.MM.yyyy" with the day its rows were taken; empty for an invalid time (the
// server's data carries none).
QString tekstDysku(const QDateTime &stan);

// The footer of every printed page: the catalogue as the user knows it (the
// profile's name, when the database is a profile's) with the database name,
// the mark of the catalogue on disk when the data came from there (right after
// the database, so a narrow page shortens the rest first), "Korvalo" with its
// version, and the date of printing.
QString tekstStopki(const QString &profil, const QString &baza, double wersja, const QDate &data,
                    const QLocale &locale, const QDateTime &stanDysku = {});
// The footer for a page printed now from the version record.
QString stopkaTeraz(const QString &baza, const QDateTime &stanDysku = {});

// The footer's two texts as they fit one line of `szerokosc`: the left one,
// then the title with "Strona N z M" on the right. The page number stays
// whole; the title (down to a quarter of the line) and then the left text
// shorten, with "…", so that the two never meet. The left text shortens in
// the database's name first, then in the disk mark; the version and the date
// of printing stay.
struct TekstyStopki {
    QString lewa;
    QString prawa;
};
TekstyStopki ulozStopke(const QString &lewa, const QString &tytul, const QString &strona,
                        const QFontMetricsF &miara, double szerokosc);

// A4 portrait for the card, A4 landscape for the comparison, 15 mm margins.
void ustawStroneKarty(QPagedPaintDevice &urzadzenie);
void ustawStronePorownania(QPagedPaintDevice &urzadzenie);

// Paints pages top to bottom onto any paged device (PDF writer or printer):
// keeps the pen's height, starts a new page where something does not fit and
// puts the footer on every page. Units are the device's pixels.
class Drukarz
{
public:
    // `tytul` and "Strona N z M" go on the right of every page's footer when
    // the page count `wszystkich` is known (dwaPrzebiegi()).
    Drukarz(QPagedPaintDevice &urzadzenie, const QString &stopka, const QString &tytul = {},
            int wszystkich = 0);
    ~Drukarz();
    Drukarz(const Drukarz &) = delete;
    Drukarz &operator=(const Drukarz &) = delete;

    QPainter &malarz() { return m_malarz; }
    QFont czcionka(double punkty, bool pogrubiona = false) const;
    double mm(double milimetry) const;
    double szerokosc() const { return m_szerokosc; }
    double dol() const { return m_dol; }
    double y = 0.0;

    // Starts a new page when `wysokosc` does not fit below y; true if it did.
    bool zmiesc(double wysokosc);
    void nowaStrona();
    int strony() const { return m_strony; }

    // Text across the page from y, wrapped, broken over pages line by line.
    void akapit(const QString &tekst, const QFont &czcionka, double lewo = 0.0);

    // A table whose header is repeated at the top of every page it runs onto.
    struct Komorka {
        QString tekst;
        bool pogrubiona = false;
        QColor tlo;
        QImage obrazek; // drawn above the text, at its aspect ratio
        double wysokoscObrazka = 0.0;
    };
    using Wiersz = QList<Komorka>;
    void tabela(const QList<double> &szerokosci, const Wiersz &naglowek,
                const QList<Wiersz> &wiersze, double punkty);

    // A cell's text as painted: its font (shrunk, down to 60 %, until its
    // longest word fits the width), its lines broken at blanks only, and the
    // flags to draw it with (breaking anywhere only when no word size fits).
    struct UkladKomorki {
        QFont czcionka;
        QString tekst;
        int flagi = 0;
    };
    UkladKomorki uklad(const Komorka &k, double szerokosc, double punkty) const;

private:
    void rysujStopke();
    double wysokoscWiersza(const QList<double> &szerokosci, const Wiersz &w, double punkty);
    void rysujWiersz(const QList<double> &szerokosci, const Wiersz &w, double punkty,
                     double wysokosc);

    QPagedPaintDevice &m_urzadzenie;
    QPainter m_malarz;
    QString m_stopka;
    QString m_tytul;
    int m_wszystkich = 0;
    double m_szerokosc = 0.0;
    double m_dol = 0.0;
    int m_strony = 1;
};

// Paints twice: onto a throwaway PDF of the same page and resolution to count
// the pages, then onto the device knowing the count. `maluj` takes the count
// (0 on the first pass) and returns the pages it painted.
int dwaPrzebiegi(QPagedPaintDevice &urzadzenie,
                 const std::function<int(QPagedPaintDevice &, int wszystkich)> &maluj);

// The machine card: title, manufacturer, group, price and date, remarks, the
// picture at its aspect ratio and the parameter table. Returns the page count.
int malujKarte(QPagedPaintDevice &urzadzenie, const DaneMaszyny &m, const QString &stopka,
               const QLocale &locale);

// A PDF document in memory: A4 (landscape when asked), text kept as text.
QByteArray dokumentPdf(const QString &tytul, bool pozioma,
                       const std::function<void(QPagedPaintDevice &)> &maluj);
// The most pixels the card's picture is printed with: 75 × 56 mm at 300 dpi.
QSize najwiekszyObrazekKarty();

QByteArray pdfKarty(const DaneMaszyny &m, const QString &stopka, const QLocale &locale);

// The rectangle of `rozmiar` scaled to fit `pole`, keeping its aspect ratio.
QSizeF dopasowany(const QSizeF &rozmiar, const QSizeF &pole);
