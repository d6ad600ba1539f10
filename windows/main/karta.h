// The machine card: the right-hand panel of the main window, its bound fields,
// its parameter grid and its picture.
#pragma once

#include "catalogue/danemaszyny.h"

#include <QString>
#include <QWidget>

class Katalog;
class PoleDanych;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class HttpClient;
class QTableView;
class Zapytanie;

// Shows one machine read whole. Its fields are data-aware: the record's fields
// show the machine record query (UniQuery4), the grid the parameter table
// (UniQuery5); the manufacturer and group fields show the current rows of the
// manufacturer and group lists while a machine is on the card, and the closed
// record (nothing) while none is, though the lists still have a chosen row.
class Karta : public QWidget
{
    Q_OBJECT
public:
    // `grupy` and `firmy` are the group and manufacturer lists' queries.
    Karta(Katalog *katalog, HttpClient *http, Zapytanie *grupy, Zapytanie *firmy, QWidget *parent);

    // Reads the machine (S4, S5, S6, S7, then its picture) and shows it. When
    // reading fails or its wait is abandoned this throws and the card stays as
    // it was.
    void wczytaj(const KluczMaszyny &klucz);
    // Shows a machine read whole, in one step. A picture that came as no JPEG
    // is reported (thrown) once the rest is on the card.
    void pokaz(DaneMaszyny dane);
    // No machine on the card (a group or a firm was chosen): empty fields and
    // grid, no picture.
    void oproznij();
    // No picture, no picture address.
    void ukryjObrazek();
    // Fetches the picture at the address and shows it; a failed request is
    // silent, a body that is no JPEG throws.
    void PokazObrazek(const QString &adres);
    // Address of the picture on the card; empty exactly when none is shown.
    QString adresObrazka() const { return m_adresObrazka; }

    // The machine on the card as it was read; no record rows when none is.
    const DaneMaszyny &dane() const { return m_dane; }
    // A live machine is on the card.
    bool jestMaszyna() const;
    // The machine on the card, with its name and type; an empty key when none is.
    KluczMaszyny klucz() const;
    // The name, type and manufacturer fields as shown, one space between them:
    // what the web search asks for.
    QString nazwaDoSzukania() const;

    Zapytanie *UniQuery4 = nullptr; // S4, record of the clicked machine: the fields
    Zapytanie *UniQuery5 = nullptr; // S5, its parameters: DBGrid2

    QLabel *DBText1 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    QLineEdit *DBEdit3 = nullptr;
    QLineEdit *DBEdit4 = nullptr;
    QLineEdit *DBEdit5 = nullptr;
    // Remarks: wrapped, scrolled when longer than the field.
    QPlainTextEdit *DBEdit6 = nullptr;
    QLabel *DBText2 = nullptr;
    QLabel *Image1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    PoleDanych *PoleDBText1 = nullptr, *PoleDBEdit1 = nullptr, *PoleDBEdit2 = nullptr,
               *PoleDBEdit3 = nullptr, *PoleDBEdit4 = nullptr, *PoleDBEdit5 = nullptr,
               *PoleDBEdit6 = nullptr, *PoleDBText2 = nullptr;

    // The card's size at the window's designed size; larger, the fields, the
    // picture, the parameter grid and the remarks take the room.
    static constexpr int szerokoscBazowa = 516;
    static constexpr int wysokoscBazowa = 471;

signals:
    // A machine came onto the card or left it.
    void zmieniona();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void budujKarte();
    // Every control where the designed layout puts it, plus its share of the
    // room beyond the designed size.
    void rozmiesc();
    void ustawKolumnyParametrow();
    void pokazObraz(const QImage &obraz, const QByteArray &plik, const QString &adres);
    // Where the picture goes at the card's present size, and how it is decoded
    // for it: stretched into the designed frame, or within the larger room at
    // its aspect ratio.
    std::pair<QSize, Qt::AspectRatioMode> miejsceObrazka() const;

    // The picture decoded at the size it is shown with (decoded again from its
    // file when the room changes), and its own size.
    QImage m_obraz;
    QByteArray m_plikObrazka;
    QSize m_rozmiarObrazka;
    Katalog *m_katalog;
    HttpClient *m_http;
    Zapytanie *m_grupy;
    Zapytanie *m_firmy;
    DaneMaszyny m_dane;
    QString m_adresObrazka;
};
