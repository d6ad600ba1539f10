// xq2014, the makers' utility unit: numbers and texts, version record, file-step check.
#pragma once

#include <QDateTime>
#include <QString>

// The version record.
struct Mwersja {
    QString Nazwa;
    double Numer = 0.0;
    QDateTime Data;
};

// Filled once at start-up, read by the About box and the update check.
extern Mwersja WersjaBiezaca;

// False at start; a caller sets it before a sequence of file steps.
extern bool BezBleduIO;

// Error code of the last file operation: 0 after success, the system's error
// number otherwise. Reading it resets it.
void UstawKodIO(int kod);
int OdczytajKodIO();

double TekstNaLiczbe(const QString &tekst, double domyslna);
QString PoleTekstu(const QString &tekst, const QString &domyslne, const QString &separatory,
                   int numer);
QString LiczbaNaTekst(double x, int szerokosc, int miejsca);
QString LiczbaNaTekstLokalnie(double x);
QString CalkowitaNaTekst(qint32 n);
bool SprawdzIO(const QString &opis);
QString PrzesunZnaki(const QString &tekst);
double OgraniczDoZakresu(double x, double min, double max);
qint32 ZaokraglijWZakresie(double x, double min, double max);

// Round to the nearest integer, exact halves to the even neighbour; throws a
// range error when the result does not fit 32 bits.
qint32 ZaokraglijBankowo(double x);
