// Browsing: the group and manufacturer lists, the machine list and the way a
// machine comes onto the card; the transfer's lookups on the same choices.
#pragma once

#include <QObject>
#include <QString>

class Karta;
class Katalog;
class KolumnaListy;
class QComboBox;
class QTableView;
class WartosciTransferu;
class Zapytanie;
struct KluczMaszyny;

// The user's three choices are not variables of their own: each is the current
// row of its list's query (UniQuery1..3), and every later request takes its
// key from there.
class Przegladanie : public QObject
{
    Q_OBJECT
public:
    explicit Przegladanie(Katalog *katalog, QObject *parent);

    // The controls the flow drives, made by the main window.
    struct Kontrolki {
        QComboBox *grupy = nullptr; // DBLookupComboBox1
        QComboBox *firmy = nullptr; // DBLookupComboBox2
        KolumnaListy *listaFirm = nullptr;
        QTableView *maszyny = nullptr; // DBGrid1
        Karta *karta = nullptr;
    };
    // Binds the lists and the machine list to their queries and handlers.
    void powiaz(const Kontrolki &k);

    void DBLookupComboBox1Click();
    void DBLookupComboBox2Click();
    void DBGrid1CellClick();

    // Shows the machine through the group, firm and machine handlers and their
    // requests. False when one of them is no longer listed; the lists and the
    // card then stay as the user left them. Throws as the handlers do.
    bool pokazMaszyne(const QString &grupaId, const QString &firmaId, const QString &maszynaId);
    // The machine in a row of the machine list; an empty key when there is none.
    KluczMaszyny kluczWiersza(int wiersz) const;

    // Where the user is: the chosen group, firm and machine, by id; empty
    // from the first one not chosen on.
    struct Miejsce {
        QString grupaId, firmaId, maszynaId;
    };
    Miejsce miejsce() const;
    // The lists read again from where the catalogue answers now (the group
    // list unless it is open already) and the place chosen in them in one
    // step; what is not found there is left unchosen, and the text says what
    // (`gdzie` ends it), empty when all was found. Throws as the handlers do.
    QString przywroc(const Miejsce &m, const QString &gdzie);

    // Transfer (przegladanie_transfer.cpp): the machine on the card as the
    // cost-calculation program's record, on the clipboard, and the window closes.
    void BitBtn1Click();
    double WybierzParametr(const QString &parametr);
    double WybierzParametrG1(const QString &parametr);
    bool CzySilnik();

    Zapytanie *UniQuery1 = nullptr; // S1, group list: DBLookupComboBox1, DBEdit4 on the card
    Zapytanie *UniQuery2 = nullptr; // S2, manufacturers of the group: DBLookupComboBox2, DBEdit3
    Zapytanie *UniQuery3 = nullptr; // S3, machines of group and firm: DBGrid1
    // Scratch query, opened, read and closed within one action: S8 and S9
    // parameter lookups for the transfer record.
    Zapytanie *UniQuery7 = nullptr;

signals:
    // The card now shows a machine the user clicked or another window asked for.
    void maszynaPokazana();

private:
    void ustawKolumnyListy();
    // The transfer's lookups over this browsing's queries and the card's.
    WartosciTransferu wartosci();

    Katalog *m_katalog;
    Kontrolki m_k;
    // The machine the user last asked for in the list.
    QString m_maszyna;
};
