#include "windows/find/szukanie.h"

#include "base/errors.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/wartosci.h"
#include "logic/find/wyniki.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/find/SzukajU.h"

SzukanieWKatalogu::SzukanieWKatalogu(TSzukajF *okno, Nawigacja *nawigacja)
    : QObject(okno), m_okno(okno), m_nawigacja(nawigacja)
{
    connect(okno, &TSzukajF::szukanie, this, &SzukanieWKatalogu::szukaj);
    connect(okno, &TSzukajF::potrzebneGrupy, this, &SzukanieWKatalogu::grupy);
    connect(okno, &TSzukajF::potrzebneParametry, this, &SzukanieWKatalogu::parametry);
    connect(okno, &TSzukajF::potrzebniProducenci, this, &SzukanieWKatalogu::producenci);
    connect(okno, &TSzukajF::wybrano, this, &SzukanieWKatalogu::pokaz);
    connect(nawigacja, &Nawigacja::polaczono, okno, &TSzukajF::nowaBaza);
}

void SzukanieWKatalogu::dysk()
{
    const Katalog *dysk = m_nawigacja->katalogNaDysku();
    m_okno->ustawDysk(dysk ? dysk->stanZ() : QDateTime(), m_nawigacja->katalog()->zDysku());
}

void SzukanieWKatalogu::szukaj(const Statements::FindCriteria &kryteria, int kolumnyWarunkow)
{
    dysk();
    // Where the main window browses answers; browsing the server, the
    // snapshot's own index only when the user turned the box on.
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->zDysku() && m_okno->szukajNaDysku()) {
        if (Katalog *naDysku = m_nawigacja->katalogNaDysku())
            katalog = naDysku;
    }
    // Never queued behind another wait (a statement of the main window, a
    // picture): the search waits for the next pause instead.
    if (katalog->zajety()) {
        m_okno->szukajPozniej();
        return;
    }
    QList<Wynik> wyniki;
    bool wiecej = false;
    QDateTime stan;
    QString blad;
    // The error shows in the count line and once in the general error display.
    const bool ok = ErrorDisplay::guarded([&] {
        try {
            Zapytanie q(katalog);
            q.setRequest([kryteria](Katalog &k) { return k.znajdz(kryteria); }, QString());
            q.open();
            wyniki = wynikiZapytania(q, kolumnyWarunkow, Statements::findShown);
            wiecej = q.rowCount() > Statements::findShown;
            // Asked after the answer: a fall-back to the disk is the disk's answer.
            if (katalog->zDysku())
                stan = katalog->stanZ();
        } catch (const KorvaloError &e) {
            blad = e.text();
            throw;
        }
    });
    if (ok)
        m_okno->wynikiSzukania(std::move(wyniki), wiecej, stan);
    else
        m_okno->bladSzukania(blad);
}

void SzukanieWKatalogu::grupy()
{
    dysk();
    QList<TSzukajF::Pozycja> lista;
    const CatalogueModel *m = m_nawigacja->grupy();
    for (int r = 0; r < m->rowCount(); ++r)
        lista << TSzukajF::Pozycja{m->text(r, QStringLiteral("id")),
                                   m->text(r, QStringLiteral("nazwa"))};
    m_okno->ustawGrupy(lista);
}

void SzukanieWKatalogu::parametry(const QString &grupaId)
{
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->gotowy()) {
        m_okno->ustawParametry(grupaId, {});
        return;
    }
    ErrorDisplay::guarded([&] {
        Zapytanie q(katalog);
        q.setRequest([grupaId](Katalog &k) { return k.parametryDoSzukania(grupaId); }, QString());
        q.open();
        QList<TSzukajF::Pozycja> lista;
        for (q.first(); !q.eof(); q.next())
            lista << TSzukajF::Pozycja{q.asText(QStringLiteral("id")),
                                       tytulParametru(q.asText(QStringLiteral("nazwa")),
                                                      q.asText(QStringLiteral("jednostka")))};
        m_okno->ustawParametry(grupaId, lista);
    });
}

void SzukanieWKatalogu::producenci(const QString &grupaId)
{
    Katalog *katalog = m_nawigacja->katalog();
    if (!katalog->gotowy()) {
        m_okno->ustawProducentow(grupaId, {});
        return;
    }
    ErrorDisplay::guarded([&] {
        Zapytanie q(katalog);
        q.setRequest([grupaId](Katalog &k) { return k.firmyDoSzukania(grupaId); }, QString());
        q.open();
        QList<TSzukajF::Pozycja> lista;
        for (q.first(); !q.eof(); q.next())
            lista << TSzukajF::Pozycja{q.asText(QStringLiteral("id")),
                                       q.asText(QStringLiteral("nazwa"))};
        m_okno->ustawProducentow(grupaId, lista);
    });
}

void SzukanieWKatalogu::pokaz(const KluczMaszyny &klucz)
{
    bool jest = true;
    if (!ErrorDisplay::guarded([&] {
            jest = m_nawigacja->pokazMaszynePodOknem(klucz.grupaId, klucz.firmaId, klucz.maszynaId);
        }) ||
        jest)
        return;
    MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już w katalogu"));
    m_okno->wybranegoNieMa();
}
