#pragma once

#include "compare/tabelaporownania.h"

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTableView;
class ModelPorownania;
class Nawigacja;

// The comparison window: one column per machine (at most six), a row per
// value. The set lives while the program runs and belongs to the database it
// came from. Non-modal, one instance, owned by the main window.
class TPorownanieF : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NajwiecejMaszyn = 6;

    TPorownanieF(Nawigacja *nawigacja, QWidget *rodzic);

    // Loads the machine and adds its column; nothing when it is there already,
    // a message when six are. Throws as the statements do.
    void dodaj(const KluczMaszyny &klucz);
    // Adds a machine already read (no statements).
    void dodajDane(const DaneMaszyny &dane);
    void usun(int kolumna);
    void wyczysc();
    const QList<DaneMaszyny> &maszyny() const { return m_maszyny; }
    const TabelaPorownania &tabela() const { return m_tabela; }
    bool tylkoRoznice() const;

    // Shows the window (centred over `nad` the first time) and brings it forward.
    void pokaz(QWidget *nad);

    // Called after every connection: another database empties the set.
    void polaczono(const QString &kluczBazy);

    // Handlers of the buttons, left to right
    void usunZaznaczona();
    void wyczyscClick();
    void zapiszCsvClick();
    void zapiszPdfClick();
    void drukujClick();
    void zamknijClick();
    // A double click on a machine's column title: show it on the card.
    void naglowekDwuklik(int kolumna);

    // The exports behind the buttons, without their dialogs.
    void zapiszCsv(const QString &sciezka) const;
    void zapiszPdf(const QString &sciezka) const;
    void maluj(QPagedPaintDevice &urzadzenie) const;

    QLabel *Label1 = nullptr; // why the set was emptied
    QLabel *Label2 = nullptr; // how to add machines, while there are none
    QCheckBox *CheckBox1 = nullptr;
    QTableView *StringGrid1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr;

signals:
    void zmieniono();

private:
    void odswiez();
    void ustawPrzyciski();
    void dopasujRozmiar();
    QString proponowanaNazwa() const;

    Nawigacja *m_nawigacja;
    ModelPorownania *m_model = nullptr;
    QList<DaneMaszyny> m_maszyny;
    QList<QPixmap> m_miniatury;
    TabelaPorownania m_tabela;
    QString m_kluczBazy;
    bool m_bylPokazany = false;
};
