#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// Pictures shown once, kept on disk with the validators their server gave
// (ETag, Last-Modified), so that the server is asked again only whether a
// picture changed and a kept picture shows when the server cannot be reached.
// One file per picture, written whole or not at all; the folder is held under
// a size limit by dropping the least recently used pictures first.
class PamiecObrazkow
{
public:
    struct Wpis {
        QByteArray dane;
        QByteArray etag;
        QByteArray ostatniaZmiana; // Last-Modified as the server wrote it
    };

    // limitBajtow 0 keeps nothing and finds nothing.
    PamiecObrazkow(const QString &folder, qint64 limitBajtow);

    // The kept picture at the address, marked as just used; nothing when none
    // is kept or its file is damaged (a damaged file is dropped).
    std::optional<Wpis> znajdz(const QString &adres);
    // Keeps the picture, replacing a kept one, then drops the least recently
    // used others until the folder fits the limit. A picture larger than the
    // limit is not kept. False when it could not be written (nothing is left).
    bool zapisz(const QString &adres, const Wpis &wpis);
    // Marks the kept picture as just used (a 304 answer).
    void uzyty(const QString &adres);
    void usun(const QString &adres);

    // Bytes the kept pictures take now.
    qint64 rozmiar();
    QString folder() const { return m_folder; }
    qint64 limit() const { return m_limit; }

    // The user's own folder for kept pictures (beside the program when portable).
    static QString domyslnyFolder();
    // web/picture_cache_mb in bytes (500 MB when not set).
    static qint64 limitZUstawien();

private:
    struct Plik {
        qint64 rozmiar = 0;
        qint64 uzyty = 0; // ms since the epoch, strictly increasing within a run
    };
    QString nazwaPliku(const QString &adres) const;
    void wczytajSpis();
    void dopiszInnych();
    qint64 teraz();
    void oznacz(const QString &nazwa);
    void zmiesc(const QString &zostaw);

    QString m_folder;
    qint64 m_limit;
    bool m_spisWczytany = false;
    QHash<QString, Plik> m_spis;
    qint64 m_razem = 0;
    qint64 m_ostatni = 0;
};

// The program's one picture cache, in the user's folder with the limit the
// settings give; made again when either changes (tests point them elsewhere).
PamiecObrazkow &pamiecObrazkow();
