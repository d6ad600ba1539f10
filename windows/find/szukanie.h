#pragma once

#include <QObject>
#include <QString>

class Nawigacja;
class TSzukajF;
struct KluczMaszyny;
struct FindCriteria;

// The find window's answers from the catalogue service: the search of its
// criteria, the lists of its fields, and the chosen machine put on the card
// through the navigation. The window only says what it wants; this asks the
// catalogue and hands it the answers. Owned by the window.
class SzukanieWKatalogu : public QObject
{
    Q_OBJECT
public:
    SzukanieWKatalogu(TSzukajF *okno, Nawigacja *nawigacja);

private:
    // Tells the window whether the current database has a snapshot on disk, and of when.
    void dysk();
    void szukaj(const FindCriteria &kryteria, int kolumnyWarunkow);
    void grupy();
    void parametry(const QString &grupaId);
    void producenci(const QString &grupaId);
    void pokaz(const KluczMaszyny &klucz);

    TSzukajF *m_okno;
    Nawigacja *m_nawigacja;
};
