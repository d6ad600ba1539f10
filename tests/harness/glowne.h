#pragma once

// The main window as the tests reach it: its parts and controls as the window
// hands them out (DostepGlownego), never through the window's class.

#include "windows/main/dostepglownego.h"

#include <QMainWindow>
#include <QString>

class Karta;
class Nawigacja;
class Polaczenie;
class Przegladanie;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
#include <QPlainTextEdit>
class QMenu;
class HttpClient;
class QSplitter;
class QTableView;
class QToolButton;
class Zapytanie;
struct KluczMaszyny;

class Glowne
{
public:
    explicit Glowne(QMainWindow *okno);

    QMainWindow *okno;

    Polaczenie *UniConnection1;
    HttpClient *IdHTTP1;
    Przegladanie *przegladanie;
    Karta *karta;
    Zapytanie *UniQuery1, *UniQuery2, *UniQuery3, *UniQuery4, *UniQuery5, *UniQuery7;

    QWidget *ToolBar1;
    QComboBox *DBLookupComboBox1, *DBLookupComboBox2;
    QToolButton *ToolButton1, *BitBtn1, *BitBtn2;
    QWidget *Panel1, *Panel2;
    QTableView *DBGrid1;
    QSplitter *Splitter1;
    QCheckBox *CheckBox1;
    QLabel *Komunikat1;

    QLabel *DBText1;
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5;
    QPlainTextEdit *DBEdit6;
    QLabel *DBText2, *Image1;
    QTableView *DBGrid2;

    QMenu *Pliki1, *Maszyny1, *Pomoc1;
    QAction *Zakocz1, *Opcje1, *PustaPozycja, *Jakuywa1, *Wskazwki1, *Pomoconline1, *Licencja1,
        *Zmiany1, *Sprawdwersj1, *OProgramie1;
    QAction *DodajDoPorownania1, *Porownaj1, *KartaPdf1, *DrukujKarte1;

    Nawigacja *nawigacja() const;
    QString adresObrazka() const;
    void PokazObrazek(const QString &adres);
    void DBGrid1CellClick();
    double WybierzParametr(const QString &parametr);
    bool CzySilnik();
    KluczMaszyny kluczWiersza(int wiersz) const;
    // The main window's own actions, reached through its meta-object.
    void polaczIOtworzGrupy();
    void kartaDoPdf(const KluczMaszyny &klucz);
    QMenu *menuWiersza(int wiersz);
    QString dodajDoPorownania(const KluczMaszyny &klucz);

    // What the tests ask of the window itself.
    bool isVisible() const { return okno->isVisible(); }
    void show() { okno->show(); }
    void hide() { okno->hide(); }
    bool close() { return okno->close(); }
    QRect frameGeometry() const { return okno->frameGeometry(); }
    QRect geometry() const { return okno->geometry(); }
    int x() const { return okno->x(); }
    int y() const { return okno->y(); }
    void move(int x, int y) { okno->move(x, y); }
    QStatusBar *statusBar() const { return okno->statusBar(); }
    QMenuBar *menuBar() const { return okno->menuBar(); }
    QString objectName() const { return okno->objectName(); }
    QString windowTitle() const { return okno->windowTitle(); }
    QWidget *focusWidget() const { return okno->focusWidget(); }
    template <typename T> T findChild(const QString &name = QString()) const
    {
        return okno->findChild<T>(name);
    }
    template <typename T> QList<T> findChildren(const QString &name = QString()) const
    {
        return okno->findChildren<T>(name);
    }

private:
    DostepGlownego m_dostep;
};

// "Katalog → Zapisz katalog na dysku" on the window, declining ("Zamknij") the
// pictures its progress window then offers. False, and nothing done, while
// the command is disabled.
bool zapiszKatalogBezZdjec(QMainWindow *okno);

// The program's main window, found among the top-level widgets; null when none is made.
QMainWindow *oknoGlowne();
// Its parts, looked up now; the same object each call, valid until the next one.
Glowne *glowne();
