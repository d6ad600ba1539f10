#pragma once

#include "find/kryteria.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class ModelWynikow;
class SortowanieWynikow;
class Nawigacja;
class Zapytanie;
struct Wynik;

// The find window "Szukaj maszyny": non-modal, one instance, kept (with its
// size) until the program ends. It searches as the user types and hands the
// chosen machine to the main window's own handlers.
class TSzukajF : public QDialog
{
    Q_OBJECT
public:
    TSzukajF(Nawigacja *nawigacja, QWidget *rodzic);

    // "Szukaj maszyny...": the window in front, the name field ready for typing.
    void pokaz();
    // Another connection: results of the old database must not reach this one's
    // card, so they go and the search runs again there.
    void nowaBaza();

    // The search the fields ask for, run now (the typing pause does this).
    void Szukaj();
    // "Pokaż", Enter or a double click: the chosen result on the main window's card,
    // from results of what the fields hold now; a search still pending runs
    // first and the action waits for it.
    void BitBtn1Click();
    // What the fields hold, as the search takes it.
    Kryteria::Pola pola() const;

    static constexpr int warunki = 3;
    static constexpr int pauzaMs = 250;

    QLineEdit *Edit1 = nullptr;     // "Nazwa lub typ"
    QComboBox *ComboBox1 = nullptr; // "Grupa"
    QComboBox *ComboBoxParametr[warunki] = {};
    QLineEdit *EditOd[warunki] = {};
    QLineEdit *EditDo[warunki] = {};
    QTableView *DBGrid1 = nullptr;  // results
    QLabel *Label1 = nullptr;       // "Znaleziono: N"
    QPushButton *BitBtn1 = nullptr; // "Pokaż"
    QPushButton *BitBtn2 = nullptr; // "Zamknij"
    QTimer *Timer1 = nullptr;       // the pause after the last change

protected:
    void showEvent(QShowEvent *event) override;

private:
    void budujOkno();
    void zmiana();
    // The results wait for a newer search: greyed, the count line says so.
    void czekaj();
    void oznaczPola();
    void wypelnijGrupy();
    void wypelnijParametry();
    void pokazWyniki(QList<Wynik> wyniki, const QStringList &kolumny, bool wiecej);
    void pokazWybrany();

    // The fields the rows shown were found for; none while no search has shown rows.
    std::optional<Kryteria::Pola> m_polaWynikow;
    // "Pokaż" given while its search was pending: done once that search shows its rows.
    bool m_pokazPoSzukaniu = false;

    Nawigacja *m_nawigacja;
    bool m_postawione = false;
    Zapytanie *m_zapytanieWynikow;
    Zapytanie *m_parametry;
    ModelWynikow *m_model;
    SortowanieWynikow *m_sortowanie;
    QString m_grupaParametrow = QStringLiteral("-");
    QStringList m_kolumnyParametrow;
    bool m_wiecej = false; // the results are capped
};
