#pragma once

#include <QSize>
#include <QString>
#include <functional>

// The user's own small settings (the folder a file was last saved to, window
// sizes) behind two functions, so the units that use them need not know where
// they are kept. The shell points them at the user's state file; until then
// (and in tests that do not) they live in memory for the run.
namespace StanUzytkownika
{
using Czytaj = std::function<QString(const QString &klucz)>;
using Zapisz = std::function<void(const QString &klucz, const QString &wartosc)>;

// Empty text when nothing is kept under the key.
QString wartosc(const QString &klucz);
void zapisz(const QString &klucz, const QString &wartosc);

// A window size kept as "900x600"; an invalid size for none or a damaged text.
QSize rozmiar(const QString &klucz);
void zapiszRozmiar(const QString &klucz, const QSize &rozmiar);

// Empty functions bring the in-memory store back.
void ustawMagazyn(Czytaj czytaj, Zapisz zapisz);

// Keys used by more than one unit.
inline QString kluczFolderu()
{
    return QStringLiteral("folder");
}
} // namespace StanUzytkownika
