// The "Katalog" menu: the catalogue on disk saved, downloaded, used on purpose
// or left for the server again, and the status bar's word on where the lists
// come from.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "windows/main/przegladanie.h"

class KatalogPrzelaczany;
class QAction;
class QLabel;
class QMenu;
class GlowneDlaMenu;
class TPostepF;

class MenuKatalogu : public QObject
{
    Q_OBJECT
public:
    // Puts "Katalog" into the main window's menu bar right after "Maszyny".
    explicit MenuKatalogu(GlowneDlaMenu *glowne);

    // "Zapisz katalog na dysku": every table over the connection, then, if the
    // user wants, every picture.
    void ZapiszKatalog1Click();
    // "Pobierz katalog z serwera WWW": the file web/snapshot names.
    void PobierzKatalog1Click();
    // "Pracuj bez połączenia": the lists from the snapshot, no server asked.
    void BezPolaczenia1Click();
    // "Połącz z serwerem": back to the server.
    void Polacz1Click();

    // The status bar's text for where the lists come from now; `odpowiada`:
    // the disk answers, though the server answers again.
    static QString tekstZrodla(bool zDysku, const QDateTime &stan, bool odpowiada = false);

    QMenu *Katalog1 = nullptr;
    QAction *ZapiszKatalog1 = nullptr;
    QAction *PobierzKatalog1 = nullptr;
    QAction *BezPolaczenia1 = nullptr;
    QAction *Polacz1 = nullptr;
    QLabel *ZrodloKatalogu1 = nullptr;
    TPostepF *PostepF = nullptr;

private:
    void odswiez();
    void pokazZrodlo();
    // Fetches every picture of the catalogue now on disk, after telling how much;
    // says how many came and how many did not (empty when none was fetched).
    QString pobierzObrazki();
    // The lists read again from wherever the catalogue answers now, with the
    // user's place chosen in them where it is found; a short notice says what
    // was not.
    void otworzListy(const Przegladanie::Miejsce &miejsce);
    // After the server failed in the middle of an action: once no wait is
    // under way, the place read again from the disk.
    void poAwarii();

    GlowneDlaMenu *m_glowne;
    KatalogPrzelaczany *m_katalog;
    std::optional<Przegladanie::Miejsce> m_poAwarii;
};
