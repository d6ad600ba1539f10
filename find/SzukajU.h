#pragma once

#include "catalogue/danemaszyny.h"
#include "find/kryteria.h"

#include <QDialog>
#include <QList>
#include <functional>

#include <optional>

class QAction;
class QComboBox;
class QMenu;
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

    // Beside "Pokaż" (SzukajU_akcje.cpp): Ctrl+D and the result's context menu
    // add the current result to the comparison; "CSV..." saves the results as
    // listed.
    void dodajDoPorownania();
    // What adding does: put the machine into the comparison and say how that
    // went; given by whoever assembles the windows.
    using Dodawanie = std::function<QString(const KluczMaszyny &)>;
    void ustawDodawanie(Dodawanie dodawanie) { m_dodawanie = std::move(dodawanie); }
    void BitBtn3Click();
    void zapiszCsv(const QString &sciezka) const;
    // The context menu of a result row; the caller shows it.
    QMenu *menuWyniku(int wiersz);

    static constexpr int warunki = 3;
    static constexpr int pauzaMs = 250;

    QLineEdit *Edit1 = nullptr;      // "Nazwa lub typ"
    QComboBox *ComboBox1 = nullptr;  // "Grupa"
    QComboBox *ComboBox2 = nullptr;  // "Producent"
    QLineEdit *EditCenaOd = nullptr; // "cena (tys.zł)" od
    QLineEdit *EditCenaDo = nullptr; // and do
    QComboBox *ComboBoxParametr[warunki] = {};
    QLineEdit *EditOd[warunki] = {};
    QLineEdit *EditDo[warunki] = {};
    QTableView *DBGrid1 = nullptr;         // results
    QLabel *Label1 = nullptr;              // "Znaleziono: N"
    QPushButton *BitBtn1 = nullptr;        // "Pokaż"
    QPushButton *BitBtn2 = nullptr;        // "Zamknij"
    QPushButton *BitBtn3 = nullptr;        // "CSV..."
    QLabel *Label2 = nullptr;              // what the last action did
    QAction *DodajDoPorownania1 = nullptr; // Ctrl+D
    QTimer *Timer1 = nullptr;              // the pause after the last change

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void budujOkno();
    void zmiana();
    // The results wait for a newer search: greyed, the count line says so.
    void czekaj();
    void oznaczPola();
    void wypelnijGrupy();
    void wypelnijParametry();
    // A drop-down's rows: runs the statement, calls `wiersz` on each row; a
    // failure forgets which group the list was read for.
    void wczytajListe(Zapytanie *q, const Statements::Prepared &p, QString &dlaGrupy,
                      const std::function<void()> &wiersz);
    void pokazWyniki(QList<Wynik> wyniki, const QStringList &kolumny, bool wiecej);
    void pokazWybrany();
    // Runs the action on the results of the fields as they are now: at once, or
    // when the search of them shows its rows (never on an earlier text's rows).
    void naBiezacychWynikach(std::function<void()> akcja);
    // SzukajU_akcje.cpp
    void budujAkcje();
    void wypelnijProducentow();
    // Runs the action on the chosen result of the fields as they are now.
    void zWybranym(const std::function<void(const Wynik &)> &akcja);
    void pokazKomunikat(const QString &tekst);
    QList<Wynik> wynikiJakPokazane() const;

    // The fields the rows shown were found for; none while no search has shown rows.
    std::optional<Kryteria::Pola> m_polaWynikow;
    // An action given while its search was pending ("Pokaż", Ctrl+D, Down, CSV...):
    // done once that search shows its rows.
    std::function<void()> m_poSzukaniu;

    Nawigacja *m_nawigacja;
    bool m_postawione = false;
    Zapytanie *m_zapytanieWynikow;
    Zapytanie *m_parametry;
    Zapytanie *m_producenci = nullptr;
    QTimer *m_komunikat = nullptr;
    Dodawanie m_dodawanie;
    QString m_grupaProducentow = QStringLiteral("-");
    ModelWynikow *m_model;
    SortowanieWynikow *m_sortowanie;
    QString m_grupaParametrow = QStringLiteral("-");
    QStringList m_kolumnyParametrow;
    bool m_wiecej = false; // the results are capped
};
