#pragma once

#include "base/errors.h"
#include "catalogue/katalog.h"

#include <QList>
#include <QPointer>
#include <functional>

class KatalogMigawki;
class KatalogSerwera;
class Polaczenie;
class QTcpSocket;
class QTimer;

// The catalogue the windows ask: the server while it can be reached, and the
// snapshot of the same database on disk when it cannot. A request the server
// cannot answer because it cannot be reached (no connection, lost, timed out,
// abandoned) is answered from the snapshot, after the server's error has been
// reported once. From then on the snapshot answers every request until the
// user goes back to the server (wrocNaSerwer): answers of the two are never
// mixed. Meanwhile the server is looked at every so often without a wait, and
// serwerOdpowiada() says when it answers again. A server's own error (the
// connection still open) is never hidden. "Working without a connection"
// answers from the snapshot only and never asks the server.
//
// Every change of source closes what was read from the old one (zamyka),
// after zrodloZmienia has let the windows note where the user was.
class KatalogPrzelaczany final : public Katalog
{
    Q_OBJECT
public:
    enum class Zrodlo { Serwer, Dysk };

    // Where the user's snapshot of a database is: by default its place in the
    // user's data folder (tests point elsewhere).
    using SciezkaMigawki = std::function<QString(const QString &kluczBazy)>;

    explicit KatalogPrzelaczany(Polaczenie *polaczenie, QObject *parent = nullptr,
                                SciezkaMigawki sciezkaMigawki = {});
    ~KatalogPrzelaczany() override;

    Zrodlo ktoOdpowiada() const { return m_zrodlo; }
    KatalogSerwera *serwer() const { return m_serwer; }

    // The snapshot of the current database: the user's own, else one an
    // administrator placed for it. Opened when first needed; null when there
    // is none or it cannot be used (the reason reported once per file).
    KatalogMigawki *migawka();
    // When its rows were read; invalid without a usable snapshot.
    QDateTime stanMigawki();
    // Forgets the snapshot opened (another database, a file written anew).
    void zapomnijMigawke();

    // Answers from the snapshot from now on, as after a failure already
    // reported (the start-up's own message). False, and nothing changes,
    // when there is no usable snapshot.
    bool przejdzNaDysk();
    // Working without a connection on purpose, or back to the server.
    bool ustawBezPolaczenia(bool bez);
    bool bezPolaczenia() const { return m_bezPolaczenia.wlaczone(); }
    const BezPolaczenia *pracaBezPolaczenia() const override { return &m_bezPolaczenia; }
    // The server is used again (the connection was opened anew).
    void wrocNaSerwer();
    // The user chose the disk during a wait on the server: the wait being
    // abandoned is no error to report, and the snapshot answers.
    void wybierzDysk() { m_wybranoDysk = true; }
    // Answering from the disk, not on purpose: the server was reached again
    // since (a new connection was greeted by it).
    bool serwerOdpowiada() const { return m_serwerOdpowiada; }

    // How often the server is looked at while the disk answers in its place.
    int ponowienieMs = 30000;

    Tabela grupy() override;
    Tabela firmy(const QString &grupaId) override;
    Tabela maszyny(const QString &grupaId, const QString &firmaId) override;
    Tabela maszyna(const QString &maszynaId) override;
    Tabela parametry(const QString &maszynaId) override;
    Tabela zrodloDanych(const QString &zrodloId) override;
    Tabela pliki(const QString &maszynaId) override;
    Tabela parametryGrupy(const QString &grupaId) override;
    // The server's statement, whichever source answers now.
    QString instrukcja(const Prosba &p) const override;
    Tabela znajdz(const FindCriteria &kryteria) override;
    bool naLiscie(const QString &grupaId, const QString &firmaId,
                  const QString &maszynaId) override;
    Tabela parametryDoSzukania(const QString &grupaId) override;
    Tabela firmyDoSzukania(const QString &grupaId) override;

    QString kluczBazy() const override;
    QString nazwaBazy() const override;
    bool gotowy() const override;
    bool zajety() const override;
    bool zDysku() const override { return m_zrodlo == Zrodlo::Dysk; }
    QDateTime stanZ() const override;

signals:
    // An error for the user: the server's, before the snapshot answers in its
    // place, or a snapshot refused (once per file).
    void zgloszenie(const KorvaloError &blad);
    // The answers are about to come from the other source; `awaria`: because
    // the server failed in the middle of a request, which the snapshot now
    // answers. Emitted before what was read is closed.
    void zrodloZmienia(bool awaria);
    // The answers now come from the other source (the status bar says which).
    void zrodloZmienione();
    // serwerOdpowiada() changed.
    void stanSerwera();

private:
    template <typename Pytanie> auto zapytaj(Pytanie &&pytanie);
    void ustawZrodlo(Zrodlo z, bool awaria = false);
    // Looks whether the server greets a new connection, without a wait.
    void sprawdzSerwer();
    void ustawOdpowiada(bool odpowiada);
    int odstepSondy() const;
    KatalogMigawki &migawkaLubBlad();

    Polaczenie *m_polaczenie;
    SciezkaMigawki m_sciezkaMigawki;
    KatalogSerwera *m_serwer;
    QPointer<KatalogMigawki> m_migawka;
    QString m_plikMigawki;
    QString m_odrzucony;                            // the file last refused, reported once
    std::pair<qint64, QDateTime> m_stanOdrzuconego; // its size and time when refused
    Zrodlo m_zrodlo = Zrodlo::Serwer;
    BezPolaczenia m_bezPolaczenia;
    bool m_wybranoDysk = false;
    bool m_serwerOdpowiada = false;
    QTimer *m_sonda;
    QList<QTcpSocket *> m_gniazda;
};
