#pragma once

#include "catalogue/danemaszyny.h"
#include "logic/find/dobor.h"
#include "logic/find/kryteria.h"
#include "logic/find/wyniki.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <functional>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// The find window "Szukaj maszyny": non-modal, one instance, kept (with its
// size) until the program ends. It searches as the user types. It asks no
// catalogue itself: it says what it wants (the search of its criteria, the
// lists of its fields, the chosen machine on the card) and shows the answers
// it is given; whoever assembles the windows answers (windows/find/szukanie.h).
class TSzukajF : public QDialog
{
    Q_OBJECT
public:
    explicit TSzukajF(QWidget *rodzic);

    // An entry of the group, manufacturer or parameter lists: its key and its name.
    struct Pozycja {
        QString id;
        QString nazwa;
    };

    // Answers to the signals below, given while the signal is being handled.
    // The search of the last `szukanie`: its results, capped when `wiecej`;
    // `stanDysku` is when the catalogue on disk that answered was taken
    // (invalid: the server answered), and the results are marked with it.
    void wynikiSzukania(QList<Wynik> wyniki, bool wiecej, const QDateTime &stanDysku = {});
    // The search of the last `szukanie` failed; `powod` says why.
    void bladSzukania(const QString &powod);
    // The catalogue is busy with another wait: the search runs after the pause again.
    void szukajPozniej();
    // The groups to choose from ("Wszystkie grupy" comes first of itself).
    void ustawGrupy(const QList<Pozycja> &grupy);
    // The parameters and the manufacturers of a group (empty id: of every group);
    // a parameter's name is its title with the unit.
    void ustawParametry(const QString &grupaId, const QList<Pozycja> &parametry);
    void ustawProducentow(const QString &grupaId, const QList<Pozycja> &producenci);
    // The machine of the last `wybrano` is no longer in the catalogue: its row goes.
    void wybranegoNieMa();
    // When the current database's snapshot on disk was taken (invalid: there
    // is none), and whether the main window browses it now. The box shows the
    // snapshot's date: browsing the server it is off unless the user turns it
    // on (and stays as the user left it for that snapshot); browsing the disk
    // it is on and cannot be turned off, as find searches where the window browses.
    void ustawDysk(const QDateTime &stan, bool przegladaDysk);
    // The box is on: the search is wanted from the snapshot on disk.
    bool szukajNaDysku() const;

    // "Szukaj maszyny...": the window in front, the name field ready for typing.
    void pokaz();
    // Another connection: results of the old database must not reach this one's
    // card, so they go, the lists are asked for again and so is the search.
    void nowaBaza();

    // The search the fields ask for, run now (the typing pause does this).
    void Szukaj();
    // "Pokaż", Enter or a double click: the chosen result on the main window's card,
    // from results of what the fields hold now; a search still pending runs
    // first and the action waits for it.
    void BitBtn1Click();
    // What the fields hold, as the search takes it.
    Kryteria::Pola pola() const;
    // Matching machines (SzukajU_dobor.cpp): the window in front with only the
    // proposal's group and condition in its fields, searched at once; the
    // user may change them as any others.
    void dobierz(const Dobor::Propozycja &propozycja);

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

signals:
    // Find the machines that meet the criteria; `kolumnyWarunkow` is how many
    // parameter conditions they hold (each result carries their values).
    void szukanie(const FindCriteria &kryteria, int kolumnyWarunkow);
    // The lists of the fields are wanted: the groups, and the parameters and
    // manufacturers of a group.
    void potrzebneGrupy();
    void potrzebneParametry(const QString &grupaId);
    void potrzebniProducenci(const QString &grupaId);
    // The user chose this machine to be shown on the card.
    void wybrano(const KluczMaszyny &klucz);

public:
    QLineEdit *Edit1 = nullptr;      // "Nazwa lub typ"
    QComboBox *ComboBox1 = nullptr;  // "Grupa"
    QComboBox *ComboBox2 = nullptr;  // "Producent"
    QLineEdit *EditCenaOd = nullptr; // "cena (tys.zł)" od
    QLineEdit *EditCenaDo = nullptr; // and do
    QComboBox *ComboBoxParametr[warunki] = {};
    QLineEdit *EditOd[warunki] = {};
    QLineEdit *EditDo[warunki] = {};
    // "Szukaj w katalogu na dysku (stan z dd.MM.yyyy)": shown while the current
    // database has a snapshot; off (the default while connected) asks the server.
    QCheckBox *CheckBox1 = nullptr;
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
    // "od" and "do" of each parameter row, then of the price, in the order of Tab.
    QList<QLineEdit *> polaLiczb() const;
    // A parameter row set to no parameter keeps no "od" and "do".
    void bezParametruBezZakresu();
    // An action found no result: the action line says why.
    void bezWyniku();
    void wypelnijGrupy();
    void wypelnijParametry();
    void pokazWyniki(QList<Wynik> wyniki, const QStringList &kolumny, bool wiecej,
                     const QDateTime &stanDysku = {});
    // "Znaleziono: N", with the mark of the catalogue on disk when it answered.
    QString liniaLiczby(int n) const;
    void pokazWybrany();
    // Runs the action on the results of the fields as they are now: at once, or
    // when the search of them shows its rows (never on an earlier text's rows).
    void naBiezacychWynikach(std::function<void()> akcja);
    // SzukajU_dysk.cpp: the box for the catalogue on disk.
    void budujDysk(class QGridLayout *pola, int wiersz);
    QDateTime m_dyskStan;         // the snapshot the box was last set for
    bool m_dyskWybrany = false;   // the user turned the box on while browsing the server
    bool m_przegladaDysk = false; // the main window browses the disk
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

    bool m_postawione = false;
    // What the answer to the search just asked for was, while it is asked.
    enum class Odpowiedz { Brak, Wyniki, Blad };
    Odpowiedz m_odpowiedz = Odpowiedz::Brak;
    QList<Wynik> m_wyniki;
    bool m_wynikiWiecej = false;
    QDateTime m_wynikiStan;
    // When the catalogue on disk the rows shown came from was taken; invalid for the server's.
    QDateTime m_stanPokazanych;
    QString m_blad;
    // The row of the machine last chosen to be shown, while it is being shown.
    int m_wybrany = -1;
    // What the lists being read again had chosen.
    QStringList m_wybraneParametry;
    QString m_wybranyProducent;
    QTimer *m_komunikat = nullptr;
    Dodawanie m_dodawanie;
    QString m_grupaProducentow = QStringLiteral("-");
    ModelWynikow *m_model;
    SortowanieWynikow *m_sortowanie;
    QString m_grupaParametrow = QStringLiteral("-");
    QStringList m_kolumnyParametrow;
    bool m_wiecej = false; // the results are capped
};
