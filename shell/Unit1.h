// Unit1, the main window (TMainForm): menu, toolbar, lists and the machine card.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QNetworkAccessManager;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class KolumnaListy;
class Polaczenie;
class Nawigacja;
class PoleDanych;
class Zapytanie;
struct KluczMaszyny;

// The program's working window: toolbar with the group and manufacturer lists,
// the machine list, the machine card, the status line and the menu. Its
// handlers are split by subsystem over Unit1*.cpp.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(bool trybTransferu, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Creation and menu (Unit1.cpp)
    void FormCreate();
    void FormDestroy();
    void Zakocz1Click();

    // Browsing (Unit1_browse.cpp)
    void DBLookupComboBox1Click();
    void DBLookupComboBox2Click();
    void DBGrid1CellClick();
    void PokazObrazek(const QString &adres);
    void BitBtn2Click();
    // No picture, no picture address (every choice, every click, every reconnection).
    void ukryjObrazek();
    // Address of the picture on the card; empty exactly when none is shown.
    QString adresObrazka() const { return m_adresObrazka; }

    // Transfer (Unit1_transfer.cpp)
    void BitBtn1Click();
    double WybierzParametr(const QString &parametr);
    double WybierzParametrG1(const QString &parametr);
    bool CzySilnik();

    // Options (Unit1_options.cpp)
    void Opcje1Click();
    // Connects with the current settings and opens the group list; reports failure.
    void polaczIOtworzGrupy();
    // The status box and its tooltip (the server connected to) as the connection is now.
    void pokazStanPolaczenia();

    // Help menu (Unit1_help.cpp)
    void Jakuywa1Click();
    void Pomoconline1Click();
    void Licencja1Click();
    void Zmiany1Click();
    void Sprawdwersj1Click();
    void OProgramie1Click();

    // Navigation for the windows beside the Parts (Unit1_navigate.cpp): shows the
    // machine on the card through the user's own three handlers. False when the
    // group, firm or machine is no longer listed. Throws as the handlers do.
    bool pokazMaszyne(const QString &grupaId, const QString &firmaId, const QString &maszynaId);
    // The same and the rest of what the find and comparison windows know of this one.
    Nawigacja *nawigacja() const { return m_nawigacja; }

    bool trybTransferu() const { return m_trybTransferu; }

    // Comparing and exporting machines (Unit1_compare.cpp)
    void DodajDoPorownania1Click();
    void Porownaj1Click();
    void KartaPdf1Click();
    void DrukujKarte1Click();
    // The machine on the card, and the one in a row of the machine list.
    KluczMaszyny kluczKarty() const;
    KluczMaszyny kluczWiersza(int wiersz) const;
    void dodajDoPorownania(const KluczMaszyny &klucz);
    void kartaDoPdf(const KluczMaszyny &klucz);
    void drukujKarte(const KluczMaszyny &klucz);
    // The machine list's context menu for a row; the caller shows it.
    QMenu *menuWiersza(int wiersz);
    QAction *DodajDoPorownania1 = nullptr;
    QAction *Porownaj1 = nullptr;
    QAction *KartaPdf1 = nullptr;
    QAction *DrukujKarte1 = nullptr;

    // Components
    Polaczenie *UniConnection1 = nullptr;
    // The query objects (statements in catalogue/statements.h); each one's model is
    // the data source of the controls that show it, its current row the user's choice.
    Zapytanie *UniQuery1 = nullptr; // S1, group list: DBLookupComboBox1, DBEdit4 on the card
    Zapytanie *UniQuery2 = nullptr; // S2, manufacturers of the group: DBLookupComboBox2, DBEdit3
    Zapytanie *UniQuery3 = nullptr; // S3, machines of group and firm: DBGrid1
    Zapytanie *UniQuery4 = nullptr; // S4, record of the clicked machine: the card's fields
    Zapytanie *UniQuery5 = nullptr; // S5, its parameters: DBGrid2; its text is S8
    // Scratch query, opened, read and closed within one action: S6 source name and S7
    // picture file for the card, S8 and S9 parameter lookups for the transfer record.
    Zapytanie *UniQuery7 = nullptr;
    QNetworkAccessManager *IdHTTP1 = nullptr;

    // Controls
    QWidget *ToolBar1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    // The lists' data sources: the shown field "nazwa" of UniQuery1 and UniQuery2, key "id".
    KolumnaListy *ListaGrup = nullptr;
    KolumnaListy *ListaFirm = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *BitBtn2 = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QWidget *Panel1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *Panel2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    // Machine card
    QLabel *DBText1 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    QLineEdit *DBEdit3 = nullptr;
    QLineEdit *DBEdit4 = nullptr;
    QLineEdit *DBEdit5 = nullptr;
    QLineEdit *DBEdit6 = nullptr;
    QLabel *DBText2 = nullptr;
    QLabel *Image1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    // Bindings of the data-aware card fields. The machine record holds no firm or
    // group name, so the manufacturer and group fields (DBEdit3, DBEdit4) show the
    // current rows of the manufacturer and group lists once a machine is on the card;
    // while none is, they are bound to the closed machine record and show nothing,
    // although the lists still have a chosen row.
    PoleDanych *PoleDBText1 = nullptr, *PoleDBEdit1 = nullptr, *PoleDBEdit2 = nullptr,
               *PoleDBEdit3 = nullptr, *PoleDBEdit4 = nullptr, *PoleDBEdit5 = nullptr,
               *PoleDBEdit6 = nullptr, *PoleDBText2 = nullptr;

    // Menu
    QMenu *Pliki1 = nullptr;
    QAction *Zakocz1 = nullptr;
    QAction *Opcje1 = nullptr;
    QAction *PustaPozycja = nullptr;
    // Finding, comparing and exporting machines; the find entries come first
    // (shell/windows.cpp adds them).
    QMenu *Maszyny1 = nullptr;
    QMenu *Pomoc1 = nullptr;
    QAction *Jakuywa1 = nullptr;
    QAction *Wskazwki1 = nullptr;
    QAction *Pomoconline1 = nullptr;
    QAction *Licencja1 = nullptr;
    QAction *Zmiany1 = nullptr;
    QAction *Sprawdwersj1 = nullptr;
    QAction *OProgramie1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void budujOkno();
    void budujKarte();
    void budujMenu();
    void budujPorownanie();
    Nawigacja *utworzNawigacje();
    void ustawKolumnyListy();
    void ustawKolumnyParametrow();

    bool m_trybTransferu;
    QString m_adresObrazka;
    Nawigacja *m_nawigacja = nullptr;
};
