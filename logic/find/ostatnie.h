#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

// Recently viewed machines: the last ten shown on the card, per catalogue
// database, in a small state file of the user's own that also keeps the
// user's few settings. Nothing here touches a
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

// The whole state file: the recent lists per database, and the user's own
// settings (last folder, window sizes) in a section of their own.
struct Stan {
    QMap<QString, QList<OstatniaMaszyna>> listy;
    QMap<QString, QString> ustawienia;
    bool operator==(const Stan &) const = default;
};

// The file's text; `czytaj` gives false for anything damaged.
QByteArray tekst(const Stan &stan);
bool czytaj(const QByteArray &tekst, Stan &stan);

// recent.ini in the user's own state folder (beside the program when portable).
QString domyslnaSciezka();

// The state file, which two programs may share (two sessions on one profile,
// or the cost program starting a second one). A damaged one reads as empty and
// is written again at once; one that is there but cannot be read (a failed
// read, again and again) reads as empty and is left alone. Writes are whole or
// nothing; changes are merged under a lock file beside it.
class Plik
{
public:
    explicit Plik(const QString &sciezka) : m_sciezka(sciezka) {}
    Stan wczytaj() const;
    // The whole file replaced, as it is; no lock.
    bool zapisz(const Stan &stan) const;
    // Reads the file under its lock, changes it and writes it back before
    // letting go, so that another program's change made meanwhile is kept.
    // `zmiana` gives false for nothing to write. False when nothing was
    // written: the lock not had, or a file there that could not be read.
    bool zmien(const std::function<bool(Stan &)> &zmiana) const;
    // One setting, read from the file or changed in it (the rest kept).
    QString ustawienie(const QString &klucz) const;
    bool zapiszUstawienie(const QString &klucz, const QString &wartosc) const;
    QString sciezka() const { return m_sciezka; }

private:
    QString m_sciezka;
};

} // namespace Ostatnie
