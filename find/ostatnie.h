#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Recently viewed machines: the last ten shown on the card, per catalogue
// database, in a small state file of the user's own. Nothing here touches a
// widget or the server.
struct OstatniaMaszyna {
    QString grupaId, firmaId, maszynaId;
    QString nazwa, typ, producent;

    // "nazwa typ — producent", as the menu lists it.
    QString etykieta() const;
    // A machine with two manufacturers is two entries, as in the lists.
    bool tenSam(const OstatniaMaszyna &o) const
    {
        return maszynaId == o.maszynaId && firmaId == o.firmaId;
    }
    bool operator==(const OstatniaMaszyna &) const = default;
};

namespace Ostatnie
{

constexpr int ile = 10;

// The machine at the top, once, at most `ile` entries.
QList<OstatniaMaszyna> dodaj(QList<OstatniaMaszyna> lista, const OstatniaMaszyna &m);
QList<OstatniaMaszyna> usun(QList<OstatniaMaszyna> lista, const OstatniaMaszyna &m);

using Stan = QMap<QString, QList<OstatniaMaszyna>>;

// The file's text; `czytaj` gives false for anything damaged.
QByteArray tekst(const Stan &stan);
bool czytaj(const QByteArray &tekst, Stan &stan);

// recent.ini in the user's own application data folder.
QString domyslnaSciezka();

// The state file: a damaged or unreadable one reads as empty and is written
// again at once; writes are whole or nothing.
class Plik
{
public:
    explicit Plik(const QString &sciezka) : m_sciezka(sciezka) {}
    Stan wczytaj() const;
    bool zapisz(const Stan &stan) const;
    QString sciezka() const { return m_sciezka; }

private:
    QString m_sciezka;
};

} // namespace Ostatnie
