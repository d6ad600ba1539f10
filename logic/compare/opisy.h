#pragma once

#include <QColor>
#include <QLocale>
#include <QString>

struct KomorkaPorownania;

// Texts the comparison shows around its table. Nothing here touches a widget.
namespace OpisyPorownania
{

// What became of an "add to comparison".
enum class Dodanie { Dodano, JuzJest, Pelne };

// The status bar's line after an addition, naming the machine it was about:
// "Dodano do porównania: PL 400 (2 z 6)"; without a name "Dodano do porównania (2 z 6)".
QString tekstDodania(Dodanie wynik, const QString &maszyna, int ile, int najwiecej);

// The "Maszyny" menu's entry: "&Porównaj maszyny... (2)", no count when empty.
QString tekstMenu(int ile);

// A value's difference to the reference machine's: "+15 (+33 %)", "−5 (−10 %)",
// "0 (0 %)"; without the percentage where the reference is 0.
QString tekstRoznicy(double wartosc, double odniesienie, const QLocale &locale);

// A cell's difference to the reference machine's cell of its row; empty
// unless both are plain numbers.
QString roznicaKomorek(const KomorkaPorownania &k, const KomorkaPorownania &odniesienie,
                       const QLocale &locale);

// A cell as shown beside a reference: "60   +15 (+33 %)"; the value alone where
// there is no difference to show.
QString tekstZRoznica(const QString &wartosc, const QString &roznica);

// The legend under the table (rich text): the two tints, the bold titles and,
// with a reference machine, which one the differences are to.
QString tekstLegendy(const QColor &najnizsza, const QColor &najwyzsza, const QString &odniesienie);

} // namespace OpisyPorownania
