#pragma once

#include "logic/compare/opisy.h"
#include "logic/compare/tabelaporownania.h"

#include <QPixmap>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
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
    OpisyPorownania::Dodanie dodaj(const KluczMaszyny &klucz);
    // Adds a machine already read (no statements).
    void dodajDane(const DaneMaszyny &dane);
    void usun(int kolumna);
    void wyczysc();
    const QList<DaneMaszyny> &maszyny() const { return m_maszyny; }
    const TabelaPorownania &tabela() const { return m_tabela; }
    bool tylkoRoznice() const;

    // Shows the window (centred over `nad` the first time) and brings it forward.
    void pokaz(QWidget *nad);

    // Called whenever the lists' database may have changed: another database
    // empties the set; the same one read from the other source (the server, or
    // the catalogue on disk) reads again from there every column that came
    // from the one before.
    void nowaBaza(const QString &kluczBazy);

    // Handlers of the buttons, left to right
    void usunZaznaczona();
    void wyczyscClick();
    void zapiszCsvClick();
    void zapiszPdfClick();
    void drukujClick();
    void zamknijClick();
    // "Otwórz zestaw..." and "Zapisz zestaw..." (PorownanieU_zestaw.cpp).
    void otworzZestawClick();
    void zapiszZestawClick();
    // The set file: written whole or not at all; opened as far as it can be,
    // saying what could not. The set before stays when the file cannot be read
    // or the catalogue fails.
    void zapiszZestaw(const QString &sciezka) const;
    void otworzZestaw(const QString &sciezka);
    // A double click on a machine's column title: show it on the card.
    void naglowekDwuklik(int kolumna);

    // The reference machine (PorownanieU_odniesienie.cpp): every other value
    // shows its difference to this column's; -1 for none.
    void ustawOdniesienie(int kolumna);
    int odniesienie() const;
    // The context menu of a machine's column title; the caller shows it.
    QMenu *menuNaglowka(int kolumna);

    // The exports behind the buttons, without their dialogs.
    void zapiszCsv(const QString &sciezka) const;
    void zapiszPdf(const QString &sciezka) const;
    void maluj(QPagedPaintDevice &urzadzenie) const;

    QLabel *Label1 = nullptr;  // why the set was emptied
    QLabel *Label2 = nullptr;  // how to add machines, while there are none
    QLabel *Legenda = nullptr; // the tints, under the table
    QCheckBox *CheckBox1 = nullptr;
    QTableView *StringGrid1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr;
    QPushButton *Button7 = nullptr; // "Otwórz zestaw..."
    QPushButton *Button8 = nullptr; // "Zapisz zestaw..."
    // Esc closes, Delete removes the chosen column.
    QAction *Zamknij1 = nullptr, *Usun1 = nullptr;

signals:
    void zmieniono();

protected:
    // The size the user left the window at is kept for the next run.
    void hideEvent(QHideEvent *event) override;

private:
    void odswiez();
    // Columns read from another source than the one answering now, read again.
    void wczytajZBiezacego();
    void ustawPrzyciski();
    void ustawMaszyny(const QList<DaneMaszyny> &maszyny);
    void zapamietajRozmiar() const;
    void budujOdniesienie();
    void odswiezLegende();
    // The reference follows its machine when a column before it goes.
    void usunietoKolumne(int kolumna);
    void dopasujRozmiar();
    // The titles' height and each column's width, to what they show now.
    void dopasujKolumny();
    QString proponowanaNazwa() const;

    Nawigacja *m_nawigacja;
    ModelPorownania *m_model = nullptr;
    QList<DaneMaszyny> m_maszyny;
    QList<QPixmap> m_miniatury;
    TabelaPorownania m_tabela;
    QString m_kluczBazy;
    bool m_bylPokazany = false;
};
