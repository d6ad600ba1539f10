/*
 * Passes each question to the server or to the snapshot on disk, and moves to the disk when the
 * connection is lost. The query methods all go through zapytaj, which picks the form and repeats a
 * failed question on the snapshot that migawka finds and holds. ustawZrodlo changes the source and
 * tells the views. While the disk stands in for a lost server, a timer runs sprawdzSerwer; a
 * greeting is only announced by stanSerwera, and wrocNaSerwer goes back once the connection is
 * open.
 */
#include "catalogue/katalogprzelaczany.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/katalogmigawki.h"
#include "catalogue/katalogserwera.h"
#include "catalogue/snapshot/migawka.h"

#include <QFileInfo>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

KatalogPrzelaczany::KatalogPrzelaczany(Polaczenie *polaczenie, QObject *parent,
                                       SciezkaMigawki sciezkaMigawki)
    : Katalog(parent), m_polaczenie(polaczenie), m_sciezkaMigawki(std::move(sciezkaMigawki)),
      m_serwer(new KatalogSerwera(polaczenie, this)), m_sonda(new QTimer(this))
{
    // The connection closing matters only to what the server answered.
    connect(m_serwer, &Katalog::zamyka, this, [this] {
        if (m_zrodlo == Zrodlo::Serwer)
            emit zamyka();
    });
    connect(m_sonda, &QTimer::timeout, this, &KatalogPrzelaczany::sprawdzSerwer);
}

KatalogPrzelaczany::~KatalogPrzelaczany() = default;

// Gives the snapshot for the configured database, or null when there is none that can be used. The
// deployed file is tried only if the database's own file does not exist. A later call may delete
// the object, so the pointer must not be kept.
KatalogMigawki *KatalogPrzelaczany::migawka()
{
    const QString klucz = m_serwer->kluczBazy();
    QString plik = m_sciezkaMigawki ? m_sciezkaMigawki(klucz) : Migawka::sciezkaDlaBazy(klucz);
    bool wdrozenia = false;
    if (!QFileInfo::exists(plik)) {
        plik = Migawka::sciezkaWdrozenia();
        wdrozenia = true;
        if (plik.isEmpty() || !QFileInfo::exists(plik)) {
            zapomnijMigawke();
            return nullptr;
        }
    }
    // Only the path is compared: an open snapshot is kept while its file exists under the same
    // path.
    if (m_migawka && m_plikMigawki == plik)
        return m_migawka;
    zapomnijMigawke();
    // A file refused is not read again until it changes.
    const QFileInfo fi(plik);
    const std::pair<qint64, QDateTime> stan{fi.size(), fi.lastModified()};
    if (m_odrzucony == plik && m_stanOdrzuconego == stan)
        return nullptr;
    try {
        // Only the part after the last slash has to agree: a:3306/x and b:3306/x are taken as the
        // same database, a:3306/x and a:3306/y are not.
        auto *m = new KatalogMigawki(plik, this);
        // An administrator's file serves only the database it was read from;
        // the user's own file is refused, said, when it holds another one.
        if (m->kluczBazy().section(u'/', -1) != klucz.section(u'/', -1)) {
            // Copied first, because the message needs the key after m is deleted.
            const QString baza = m->kluczBazy();
            delete m;
            if (wdrozenia) {
                m_odrzucony = plik;
                m_stanOdrzuconego = stan;
                return nullptr;
            }
            throw Migawka::innaBaza(plik, baza, klucz);
        }
        m_migawka = m;
        m_plikMigawki = plik;
        m_odrzucony.clear();
    } catch (const KorvaloError &e) {
        // A damaged or foreign file is left where it is, said once, and not used.
        emit zgloszenie(e);
        m_odrzucony = plik;
        m_stanOdrzuconego = stan;
        return nullptr;
    }
    return m_migawka;
}

// More than a getter: through migawka it may open a file, drop the held one or report a refusal.
QDateTime KatalogPrzelaczany::stanMigawki()
{
    KatalogMigawki *m = migawka();
    return m ? m->stanZ() : QDateTime();
}

void KatalogPrzelaczany::zapomnijMigawke()
{
    const bool byla = !m_migawka.isNull();
    delete m_migawka.data();
    m_migawka = nullptr;
    m_plikMigawki.clear();
    // byla was noted before the deletion. In work without a connection the source stays Dysk even
    // with no file left, so only the views are closed; otherwise ustawZrodlo goes to the server
    // and emits zamyka itself.
    if (byla && m_zrodlo == Zrodlo::Dysk) {
        // Rows read from the old file may no longer hold.
        if (m_bezPolaczenia.wlaczone())
            emit zamyka();
        else
            ustawZrodlo(Zrodlo::Serwer);
    }
}

KatalogMigawki &KatalogPrzelaczany::migawkaLubBlad()
{
    if (KatalogMigawki *m = migawka())
        return *m;
    throw KorvaloError(KorvaloError::Kind::Database,
                       QStringLiteral("Brak katalogu na dysku dla tej bazy danych"));
}

// The order is part of the contract: zrodloZmienia goes out while m_zrodlo is still the old
// source, zamyka and zrodloZmienione when it is already the new one. Setting the same source again
// emits nothing.
void KatalogPrzelaczany::ustawZrodlo(Zrodlo z, bool awaria)
{
    if (m_zrodlo == z)
        return;
    emit zrodloZmienia(awaria);
    m_zrodlo = z;
    // Nothing read from the old source stays shown as the new one's.
    emit zamyka();
    ustawOdpowiada(false);
    if (z == Zrodlo::Dysk && !m_bezPolaczenia.wlaczone())
        m_sonda->start(odstepSondy());
    else
        m_sonda->stop();
    emit zrodloZmienione();
}

bool KatalogPrzelaczany::przejdzNaDysk()
{
    if (!migawka())
        return false;
    ustawZrodlo(Zrodlo::Dysk);
    return true;
}

bool KatalogPrzelaczany::ustawBezPolaczenia(bool bez)
{
    if (bez && !migawka())
        return false;
    // Set before ustawZrodlo, which would otherwise start the timer.
    m_bezPolaczenia.ustaw(bez);
    if (bez) {
        // Needed although ustawZrodlo also stops the timer: if the disk is already the source,
        // that call returns at once.
        m_sonda->stop();
        ustawOdpowiada(false);
        ustawZrodlo(Zrodlo::Dysk);
    } else if (m_zrodlo == Zrodlo::Dysk) {
        // Leaving the mode does not return to the server; it only starts looking for it again.
        m_sonda->start(odstepSondy());
    }
    return true;
}

void KatalogPrzelaczany::wrocNaSerwer()
{
    m_bezPolaczenia.ustaw(false);
    // With the connection closed the mode still ends, but the source stays the disk.
    if (m_polaczenie->isOpen())
        ustawZrodlo(Zrodlo::Serwer);
}

int KatalogPrzelaczany::odstepSondy() const
{
    // A look is given the time a greeting needs before the next replaces it.
    return std::max(ponowienieMs, 250);
}

void KatalogPrzelaczany::ustawOdpowiada(bool odpowiada)
{
    // Open looks are dropped even if the state was already false; the signal is sent only on a
    // change.
    if (!odpowiada) {
        qDeleteAll(m_gniazda);
        m_gniazda.clear();
    }
    if (m_serwerOdpowiada == odpowiada)
        return;
    m_serwerOdpowiada = odpowiada;
    emit stanSerwera();
}

void KatalogPrzelaczany::sprawdzSerwer()
{
    if (m_zrodlo != Zrodlo::Dysk || m_bezPolaczenia.wlaczone() || m_serwerOdpowiada) {
        m_sonda->stop();
        return;
    }
    // A look not answered by the next one was not answered at all.
    qDeleteAll(m_gniazda);
    m_gniazda.clear();
    // A server that accepts a connection but is frozen sends no greeting:
    // only the greeting counts as an answer.
    for (const DbClient::Endpoint &e :
         DbClient::parseServers(m_polaczenie->server(), m_polaczenie->port())) {
        // One socket for each configured server, all tried at once; the first to receive data
        // answers for all. connectToHost returns without waiting, so the window is not held up.
        auto *g = new QTcpSocket(this);
        g->setProxy(QNetworkProxy::NoProxy);
        m_gniazda.append(g);
        connect(g, &QTcpSocket::readyRead, this, [this] {
            m_sonda->stop();
            ustawOdpowiada(true);
            // The socket that said so goes with the others, later.
            const QList<QTcpSocket *> gniazda = std::exchange(m_gniazda, {});
            // This runs inside a signal of one of these sockets, so they may not be deleted
            // directly.
            for (QTcpSocket *s : gniazda) {
                s->abort();
                s->deleteLater();
            }
        });
        g->connectToHost(e.host, quint16(e.port));
    }
}

template <typename Pytanie> auto KatalogPrzelaczany::zapytaj(Pytanie &&pytanie)
{
    if (m_bezPolaczenia.wlaczone() || m_zrodlo == Zrodlo::Dysk)
        return pytanie(static_cast<Katalog &>(migawkaLubBlad()));
    // The flag is cleared before the question, so an earlier choice cannot silence a later
    // failure. It is read again after the error, since it may be set during the wait.
    const bool wybrano = std::exchange(m_wybranoDysk, false);
    try {
        return pytanie(static_cast<Katalog &>(*m_serwer));
    } catch (const KorvaloError &e) {
        // The server answered with an error of its own: that is the answer.
        if (m_polaczenie->isOpen())
            throw;
        KatalogMigawki *m = migawka();
        if (!m)
            throw;
        // Abandoned because the user chose the disk: nothing to report.
        if (!(wybrano || m_wybranoDysk))
            emit zgloszenie(e);
        m_wybranoDysk = false;
        // The source is switched before the repeat, so the views have let go of the server's rows
        // when the disk answers. An error in the repeat goes to the caller.
        ustawZrodlo(Zrodlo::Dysk, true);
        return pytanie(static_cast<Katalog &>(*m));
    }
}

Tabela KatalogPrzelaczany::grupy()
{
    return zapytaj([](Katalog &k) { return k.grupy(); });
}

Tabela KatalogPrzelaczany::firmy(const QString &grupaId)
{
    return zapytaj([&](Katalog &k) { return k.firmy(grupaId); });
}

Tabela KatalogPrzelaczany::maszyny(const QString &grupaId, const QString &firmaId)
{
    return zapytaj([&](Katalog &k) { return k.maszyny(grupaId, firmaId); });
}

Tabela KatalogPrzelaczany::maszyna(const QString &maszynaId)
{
    return zapytaj([&](Katalog &k) { return k.maszyna(maszynaId); });
}

Tabela KatalogPrzelaczany::parametry(const QString &maszynaId)
{
    return zapytaj([&](Katalog &k) { return k.parametry(maszynaId); });
}

Tabela KatalogPrzelaczany::zrodloDanych(const QString &zrodloId)
{
    return zapytaj([&](Katalog &k) { return k.zrodloDanych(zrodloId); });
}

Tabela KatalogPrzelaczany::pliki(const QString &maszynaId)
{
    return zapytaj([&](Katalog &k) { return k.pliki(maszynaId); });
}

Tabela KatalogPrzelaczany::parametryGrupy(const QString &grupaId)
{
    return zapytaj([&](Katalog &k) { return k.parametryGrupy(grupaId); });
}

QString KatalogPrzelaczany::instrukcja(const Prosba &p) const
{
    // Comes from the server form even while the disk answers.
    return m_serwer->instrukcja(p);
}

Tabela KatalogPrzelaczany::znajdz(const FindCriteria &kryteria)
{
    return zapytaj([&](Katalog &k) { return k.znajdz(kryteria); });
}

bool KatalogPrzelaczany::naLiscie(const QString &grupaId, const QString &firmaId,
                                  const QString &maszynaId)
{
    return zapytaj([&](Katalog &k) { return k.naLiscie(grupaId, firmaId, maszynaId); });
}

Tabela KatalogPrzelaczany::parametryDoSzukania(const QString &grupaId)
{
    return zapytaj([&](Katalog &k) { return k.parametryDoSzukania(grupaId); });
}

Tabela KatalogPrzelaczany::firmyDoSzukania(const QString &grupaId)
{
    return zapytaj([&](Katalog &k) { return k.firmyDoSzukania(grupaId); });
}

QString KatalogPrzelaczany::kluczBazy() const
{
    return m_serwer->kluczBazy();
}

QString KatalogPrzelaczany::nazwaBazy() const
{
    return m_serwer->nazwaBazy();
}

bool KatalogPrzelaczany::gotowy() const
{
    // After the file is lost in work without a connection this is false, as nothing is opened
    // here.
    return m_zrodlo == Zrodlo::Dysk ? !m_migawka.isNull() : m_serwer->gotowy();
}

bool KatalogPrzelaczany::zajety() const
{
    return m_serwer->zajety();
}

QDateTime KatalogPrzelaczany::stanZ() const
{
    // Invalid while the server is the source, even if a snapshot is held; stanMigawki gives its
    // time regardless of the source.
    return m_zrodlo == Zrodlo::Dysk && m_migawka ? m_migawka->stanZ() : QDateTime();
}
