// The "Katalog" menu: the catalogue on disk saved, downloaded, used on purpose
// or left for the server again.
#include "windows/main/menukatalogu.h"

#include "base/adresurl.h"
#include "base/errors.h"
#include "base/httpget.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogprzelaczany.h"
#include "catalogue/pictures/obrazek.h"
#include "catalogue/settings.h"
#include "catalogue/snapshot/migawka.h"
#include "catalogue/snapshot/pobieraniekatalogu.h"
#include "logic/snapshot/postep.h"
#include "logic/snapshot/zdjeciakatalogu.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/podlacz.h"
#include "windows/common/waitindicator.h"
#include "windows/main/glownedlamenu.h"
#include "windows/main/przegladanie.h"
#include "windows/snapshot/PostepU.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace
{
// While it lives, the waits of the connection or the HTTP client are the
// progress window's: its "Przerwij" ends them.
template <typename Obiekt> class WaitWOknie
{
public:
    // The normal indicator is passed in and not read from the object, so the destructor knows what
    // to put back. The watched object must outlive this one.
    WaitWOknie(Obiekt *o, Wait::Indicator *okno, Wait::Indicator *zwykly) : m_o(o), m_zwykly(zwykly)
    {
        m_o->setIndicator(okno);
    }
    // This runs when an exception leaves the scope too, so a failed save or download still gives
    // the waits back to the normal indicator.
    ~WaitWOknie() { m_o->setIndicator(m_zwykly); }
    // A copy would put the normal indicator back when it died, while the original was still at
    // work.
    WaitWOknie(const WaitWOknie &) = delete;
    WaitWOknie &operator=(const WaitWOknie &) = delete;

private:
    Obiekt *m_o;
    Wait::Indicator *m_zwykly;
};

// The day is the user's local one: a state of 23:30 UTC on 5 March gives 06.03 in a zone one hour
// ahead.
QString data(const QDateTime &stan)
{
    return stan.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// Builds the menu, the status bar label and the progress window. The closing pokazZrodlo writes to
// the label and to all four actions, so they must exist by then.
MenuKatalogu::MenuKatalogu(GlowneDlaMenu *glowne)
    : QObject(glowne->wlasciciel()), m_glowne(glowne), m_katalog(glowne->katalog())
{
    Katalog1 = new QMenu(QStringLiteral("&Katalog"), glowne->menu(MiejsceMenu::PasekKatalog));
    Katalog1->setObjectName(QStringLiteral("Katalog1"));
    // A greyed entry says why in its tooltip.
    Katalog1->setToolTipsVisible(true);
    glowne->dodaj(MiejsceMenu::PasekKatalog, Katalog1->menuAction());
    // Entries are appended, so the order of these calls is the order in the menu. Katalog1 owns
    // the actions.
    auto akcja = [this](const QString &tekst, const char *nazwa) {
        QAction *a = Katalog1->addAction(tekst);
        a->setObjectName(QLatin1String(nazwa));
        return a;
    };
    ZapiszKatalog1 = akcja(QStringLiteral("&Zapisz katalog na dysku"), "ZapiszKatalog1");
    PobierzKatalog1 = akcja(QStringLiteral("&Pobierz katalog z serwera WWW"), "PobierzKatalog1");
    Katalog1->addSeparator();
    BezPolaczenia1 = akcja(QStringLiteral("Pracuj &bez połączenia"), "BezPolaczenia1");
    Polacz1 = akcja(QStringLiteral("Połącz z &serwerem"), "Polacz1");
    podlacz(ZapiszKatalog1, &QAction::triggered, this, &MenuKatalogu::ZapiszKatalog1Click);
    podlacz(PobierzKatalog1, &QAction::triggered, this, &MenuKatalogu::PobierzKatalog1Click);
    podlacz(BezPolaczenia1, &QAction::triggered, this, &MenuKatalogu::BezPolaczenia1Click);
    podlacz(Polacz1, &QAction::triggered, this, &MenuKatalogu::Polacz1Click);
    // No signal connected here tells of a changed web/snapshot setting, so the entries are also
    // worked out each time the menu opens.
    connect(Katalog1, &QMenu::aboutToShow, this, &MenuKatalogu::odswiez);

    ZrodloKatalogu1 = new QLabel(glowne->pasekStanu());
    ZrodloKatalogu1->setObjectName(QStringLiteral("ZrodloKatalogu1"));
    glowne->pasekStanu()->addWidget(ZrodloKatalogu1);
    connect(m_katalog, &KatalogPrzelaczany::zrodloZmienione, this, &MenuKatalogu::pokazZrodlo);
    connect(m_katalog, &KatalogPrzelaczany::stanSerwera, this, &MenuKatalogu::pokazZrodlo);
    // The place is noted before the lists close with the old source's rows.
    connect(m_katalog, &KatalogPrzelaczany::zrodloZmienia, this, [this](bool awaria) {
        // A switch made on purpose needs nothing here: the click handlers note the place and open
        // the lists again themselves.
        if (!awaria)
            return;
        m_poAwarii = m_glowne->przegladanie()->miejsce();
        // The signal arrives in the middle of the failing call, so the lists are opened again only
        // from the event loop.
        QTimer::singleShot(0, this, &MenuKatalogu::poAwarii);
    });
    connect(glowne->polaczenie(), &Polaczenie::stateChanged, this, &MenuKatalogu::pokazZrodlo);

    PostepF = new TPostepF(glowne->okno());
    pokazZrodlo();
}

// An empty text for the server leaves the label blank, and `odpowiada` then has no effect. From
// the disk the text is "Katalog z dysku, stan z 05.03.2024", with the hint to reconnect added when
// the server answers again.
QString MenuKatalogu::tekstZrodla(bool zDysku, const QDateTime &stan, bool odpowiada)
{
    if (!zDysku)
        return {};
    QString tekst = QStringLiteral("Katalog z dysku, stan z %1").arg(data(stan));
    if (odpowiada)
        tekst += QStringLiteral("; serwer katalogu znów odpowiada: wybierz „Połącz z serwerem”");
    return tekst;
}

// The label and the enabled entries follow from the same state, so a change of source or
// connection updates both here.
void MenuKatalogu::pokazZrodlo()
{
    ZrodloKatalogu1->setText(
        tekstZrodla(m_katalog->zDysku(), m_katalog->stanZ(), m_katalog->serwerOdpowiada()));
    odswiez();
}

// With an open connection and the lists from the server, saving and working offline are enabled
// and "Połącz z serwerem" is grey. After a failover to the disk, that last entry is enabled even
// if the connection still counts as open.
void MenuKatalogu::odswiez()
{
    const bool polaczony = m_glowne->polaczenie()->isOpen();
    ZapiszKatalog1->setEnabled(polaczony && !m_katalog->bezPolaczenia());
    // A value of spaces only counts as no address, just as in PobierzKatalog1Click.
    const bool adres =
        !DeploymentSettings::value(QStringLiteral("web/snapshot")).trimmed().isEmpty();
    PobierzKatalog1->setEnabled(adres);
    PobierzKatalog1->setToolTip(adres ? QString()
                                      : QStringLiteral("Plik ustawień nie podaje adresu katalogu "
                                                       "na serwerze WWW (klucz web/snapshot)"));
    BezPolaczenia1->setEnabled(!m_katalog->bezPolaczenia());
    Polacz1->setEnabled(m_katalog->zDysku() || !polaczony);
}

namespace
{
// The end of the messages przywroc makes, as in "Wybranej maszyny nie ma " + "w katalogu z dysku".
QString gdzie(const Katalog &katalog)
{
    return katalog.zDysku() ? QStringLiteral("w katalogu z dysku")
                            : QStringLiteral("na serwerze katalogu");
}
} // namespace

void MenuKatalogu::otworzListy(const Przegladanie::Miejsce &miejsce)
{
    const QString brak = m_glowne->otworzListyPonownie(miejsce, gdzie(*m_katalog));
    pokazZrodlo();
    if (!brak.isEmpty())
        m_glowne->pokazKomunikat(brak);
}

void MenuKatalogu::poAwarii()
{
    // Two failovers close together start two timers but keep one place, the later one. The first
    // run uses it up and the second ends here.
    if (!m_poAwarii)
        return;
    // Within a wait the action that failed over is still running.
    if (m_glowne->oczekiwanie()->czeka()) {
        // The place stays in m_poAwarii between tries, so nothing is lost however long the wait
        // lasts.
        QTimer::singleShot(50, this, &MenuKatalogu::poAwarii);
        return;
    }
    // The place is taken out before the lists open, so a failover during the reopening can note a
    // new one without it being cleared afterwards.
    const Przegladanie::Miejsce miejsce = *std::exchange(m_poAwarii, std::nullopt);
    // The source may have changed back while this waited, and then the disk is not read. An
    // exception here would go into the event loop, hence the guard.
    if (m_katalog->zDysku())
        ErrorDisplay::guarded([&] { otworzListy(miejsce); });
}

// Saves the tables first and offers the pictures after that, all in one progress window. An
// interrupted save ends before the pictures.
void MenuKatalogu::ZapiszKatalog1Click()
{
    Polaczenie *polaczenie = m_glowne->polaczenie();
    // The same condition that greys the entry in odswiez, checked again because this method is
    // public and can be called without the menu.
    if (!polaczenie->isOpen() || m_katalog->bezPolaczenia()) {
        MessageBoxes::plain(
            QStringLiteral("Katalog można zapisać na dysku tylko przy połączeniu z serwerem"));
        return;
    }
    const QString plik = Migawka::sciezkaDlaBazy(polaczenie->databaseKey());
    PostepF->zacznij(QStringLiteral("Zapisz katalog na dysku"),
                     QStringLiteral("Czytam tabele katalogu..."));
    PostepF->show();
    // The file open for reading could not be replaced on every system.
    m_katalog->zapomnijMigawke();
    // The starting value matters: when the catch below swallows an exception, the result is still
    // Przerwano and the interrupted branch reports it.
    Migawka::Wynik wynik = Migawka::Wynik::Przerwano;
    try {
        WaitWOknie<Polaczenie> okno(polaczenie, PostepF, m_glowne->oczekiwanie());
        wynik = Migawka::zapisz(*polaczenie, plik, [this](const Migawka::Postep &p) {
            const QLocale l;
            // The index stage reports rows without using a total, so the window gets a fixed 1 of
            // 1 in place of a share.
            if (p.etap == Migawka::Postep::Etap::Indeks) {
                PostepF->ustaw(QStringLiteral("Buduję indeks wyszukiwania..."),
                               QStringLiteral("Wiersze: %1").arg(l.toString(p.wiersze)), 1, 1);
            } else {
                PostepF->ustaw(QStringLiteral("Tabela %1 (gotowe tabele: %2 z %3)")
                                   .arg(p.tabela)
                                   .arg(p.tabeleGotowe)
                                   .arg(p.tabele),
                               QStringLiteral("Wiersze: %1 z około %2")
                                   .arg(l.toString(p.wiersze), l.toString(p.wierszeRazem)),
                               p.wiersze, p.wierszeRazem);
            }
            // The window's "Przerwij" reaches the save through this return value: false once it
            // has been pressed.
            return !PostepF->przerwano();
        });
    } catch (const KorvaloError &) {
        // Stopping a wait can surface as an exception. With "Przerwij" pressed it counts as the
        // user's own stop and falls through to the message below; any other error goes on to the
        // caller once the window is hidden.
        const bool przerwano = PostepF->przerwano();
        PostepF->hide();
        pokazZrodlo();
        if (!przerwano)
            throw;
    }
    if (wynik == Migawka::Wynik::Przerwano) {
        PostepF->hide();
        m_glowne->pokazKomunikat(
            QStringLiteral("Zapisywanie katalogu przerwano; katalog na dysku pozostał bez zmian"));
        return;
    }
    // The window stays open because the questions and the progress of the pictures are shown in
    // it. The tables are on disk by now, so refusing the pictures does not undo the save.
    const QString zdjecia = pobierzObrazki();
    PostepF->hide();
    pokazZrodlo();
    // One line: a second message would replace the pictures' count at once.
    QString tekst =
        QStringLiteral("Katalog zapisany na dysku, stan z %1").arg(data(m_katalog->stanMigawki()));
    if (!zdjecia.isEmpty())
        tekst += QStringLiteral(". ") + zdjecia;
    m_glowne->pokazKomunikat(tekst);
}

// Asks, collects the addresses, finds out the size, asks again with that size, and only then
// fetches. A refusal or a stop before the fetching gives an empty text, which the caller leaves
// out of its message.
QString MenuKatalogu::pobierzObrazki()
{
    KatalogMigawki *migawka = m_katalog->migawka();
    if (!migawka)
        return {};
    if (!PostepF->zapytaj(QStringLiteral("Katalog zapisany na dysku. Czy pobrać też zdjęcia "
                                         "maszyn, aby były widoczne bez połączenia?"),
                          QStringLiteral("Sprawdź zdjęcia")))
        return {};
    HttpClient *http = m_glowne->http();
    // Lasts to the end of the method, so both the size check and the fetching can be stopped from
    // the window.
    WaitWOknie<HttpClient> okno(http, PostepF, m_glowne->oczekiwanie());
    // Every listed machine's picture address, read from the snapshot just
    // written; the window repaints and takes "Przerwij" meanwhile.
    PostepF->ustaw(QStringLiteral("Zbieram adresy zdjęć..."), {}, 0, 0);
    QElapsedTimer odswiez;
    odswiez.start();
    const std::optional<QStringList> zebrane =
        ZdjeciaKatalogu::adresy(*migawka, [this, &odswiez](qsizetype, qsizetype) {
            // The window gets its turn at most once in 50 ms, so that a long list is not slowed
            // down by repainting. The stop flag is still looked at on each call.
            if (odswiez.elapsed() >= 50) {
                odswiez.restart();
                if (!ZdjeciaKatalogu::chwilaDlaOkna(PostepF))
                    return false;
            }
            return !PostepF->przerwano();
        });
    // No list at all ends the work here, while an empty list goes on to the cost.
    if (!zebrane)
        return {};
    const QStringList &adresy = *zebrane;
    // What it will cost, before anything is fetched.
    const std::optional<ZdjeciaKatalogu::Koszt> koszt = ZdjeciaKatalogu::koszt(
        http, adresy,
        [this](qsizetype i, qsizetype n) {
            // `i` counts from zero: for 200 addresses the first call shows "1 z 200" with the
            // progress still at 0.
            PostepF->ustaw(QStringLiteral("Sprawdzam rozmiar zdjęć..."),
                           QStringLiteral("%1 z %2").arg(i + 1).arg(n), i, n);
            return !PostepF->przerwano();
        },
        m_katalog->pracaBezPolaczenia());
    if (!koszt || PostepF->przerwano())
        return {};
    const QString pytanie =
        Postep::kosztZdjec(adresy.size(), Postep::rozmiar(koszt->razem), koszt->nieznane);
    if (!PostepF->zapytaj(pytanie, QStringLiteral("Pobierz zdjęcia")))
        return {};
    int pobrane = 0, nieudane = 0;
    // A stop keeps what has already come. With 10 addresses, 6 fetched, 1 failed and "Przerwij"
    // during the eighth, the summary gets 6, 1 and 10.
    for (int i = 0; i < adresy.size() && !PostepF->przerwano(); ++i) {
        PostepF->ustaw(QStringLiteral("Pobieram zdjęcia..."),
                       QStringLiteral("%1 z %2").arg(i + 1).arg(adresy.size()), i, adresy.size());
        if (pobierzObrazek(http, adresy[i], m_katalog->pracaBezPolaczenia()))
            ++pobrane;
        else if (!PostepF->przerwano()) // one the user stopped did not fail
            ++nieudane;
    }
    return Postep::wynikZdjec(pobrane, nieudane, adresy.size());
}

// Fills in a task whose callbacks choose the target file, show progress and check the file, then
// runs it under the progress window and acts on the outcome.
void MenuKatalogu::PobierzKatalog1Click()
{
    const QString adres = DeploymentSettings::value(QStringLiteral("web/snapshot")).trimmed();
    if (adres.isEmpty()) {
        MessageBoxes::plain(QStringLiteral("Nie podano adresu katalogu na serwerze WWW"));
        return;
    }
    PobieranieKatalogu::Zadanie z;
    z.adresOpisu = adresZapytania(adres);
    z.najnowszyFormat = Migawka::format;
    z.ciszaSekund = DeploymentSettings::timeoutSeconds(QStringLiteral("web/snapshot_timeout"), 30);
    const QString klucz = m_katalog->kluczBazy();
    // Noted at the start, so the lists can return to this place even if they close while the file
    // is coming.
    const Przegladanie::Miejsce miejsce = m_glowne->przegladanie()->miejsce();
    // The key of the current database is used only when the manifest names none.
    z.cel = [klucz](const Manifest::Opis &opis) {
        return Migawka::sciezkaDlaBazy(opis.baza.isEmpty() ? klucz : opis.baza);
    };
    z.postep = [this](qint64 zrobione, qint64 wszystkie) {
        PostepF->ustaw(
            QStringLiteral("Pobieram katalog z serwera WWW..."),
            QStringLiteral("%1 z %2").arg(Postep::rozmiar(zrobione), Postep::rozmiar(wszystkie)),
            zrobione, wszystkie);
    };
    // The returned text is the reason for refusing the file, and empty accepts it. The check comes
    // before the open snapshot is let go, so a refused file leaves that snapshot in use.
    z.sprawdz = [this](const QString &plik, const Manifest::Opis &opis) {
        // The manifest's database decides which copy is replaced: the file must hold it.
        const QString powod = Migawka::sprawdzPobrany(plik, opis.baza);
        if (!powod.isEmpty())
            return powod;
        // The file open for reading could not be replaced on every system.
        m_katalog->zapomnijMigawke();
        return QString();
    };
    PostepF->zacznij(QStringLiteral("Pobierz katalog z serwera WWW"),
                     QStringLiteral("Pobieram opis katalogu..."));
    PostepF->show();
    PobieranieKatalogu::Wynik w;
    {
        // The inner block gives the HTTP client its normal indicator back before the window is
        // hidden and before any message or list is opened.
        WaitWOknie<HttpClient> okno(m_glowne->http(), PostepF, m_glowne->oczekiwanie());
        w = PobieranieKatalogu::pobierz(m_glowne->http(), z);
    }
    PostepF->hide();
    switch (w.stan) {
    case PobieranieKatalogu::Wynik::Stan::Pobrany:
        m_glowne->pokazKomunikat(
            QStringLiteral("Katalog pobrany z serwera WWW, stan z %1").arg(data(w.opis.data)));
        // Answering from the disk already (or with no server at all): the new file now.
        if (m_katalog->zDysku() || !m_glowne->polaczenie()->isOpen()) {
            // When the user already works offline on purpose, no switch is needed. Otherwise the
            // lists open again only if the switch to the disk succeeds.
            if (m_katalog->bezPolaczenia() || m_katalog->przejdzNaDysk())
                otworzListy(miejsce);
        }
        break;
    case PobieranieKatalogu::Wynik::Stan::Przerwany:
        m_glowne->pokazKomunikat(
            QStringLiteral("Pobieranie katalogu przerwano; katalog na dysku pozostał bez zmian"));
        break;
    case PobieranieKatalogu::Wynik::Stan::Blad:
        MessageBoxes::warning(w.komunikat);
        break;
    }
    pokazZrodlo();
}

void MenuKatalogu::BezPolaczenia1Click()
{
    // The place has to be read before the connection closes, because miejsce gives empty ids once
    // the lists' queries are closed.
    const Przegladanie::Miejsce miejsce = m_glowne->przegladanie()->miejsce();
    // Switching comes before closing the connection: when there is no snapshot, the user stays
    // connected with the lists as they were.
    if (!m_katalog->ustawBezPolaczenia(true)) {
        MessageBoxes::plain(QStringLiteral(
            "Na dysku nie ma katalogu tej bazy danych. Zapisz go poleceniem „Zapisz katalog na "
            "dysku” albo pobierz poleceniem „Pobierz katalog z serwera WWW”."));
        return;
    }
    // The lists and the card close with the connection and open again from the disk.
    m_glowne->polaczenie()->close();
    otworzListy(miejsce);
}

void MenuKatalogu::Polacz1Click()
{
    const Przegladanie::Miejsce miejsce = m_glowne->przegladanie()->miejsce();
    // Offline work ends before the connection is tried. The text from gdzie is made after the
    // attempt, so it names the disk if the disk is still what answers.
    m_katalog->ustawBezPolaczenia(false);
    m_glowne->polaczIOtworzGrupy();
    // The same place, read from wherever answers now.
    if (!miejsce.grupaId.isEmpty()) {
        const QString brak = m_glowne->przegladanie()->przywroc(miejsce, gdzie(*m_katalog));
        if (!brak.isEmpty())
            m_glowne->pokazKomunikat(brak);
    }
    pokazZrodlo();
}
