#pragma once

#include <QLocale>
#include <QString>

// Texts the comparison shows around its table. Nothing here touches a widget.
namespace OpisyPorownania
{

// What became of an "add to comparison".
enum class Dodanie { Dodano, JuzJest, Pelne };

// The status bar's line after an addition: "Dodano do porównania (2 z 6)".
QString tekstDodania(Dodanie wynik, int ile, int najwiecej);

// The "Maszyny" menu's entry: "&Porównaj maszyny... (2)", no count when empty.
QString tekstMenu(int ile);

// A value's difference to the reference machine's: "+15 (+33 %)", "−5 (−10 %)",
// "0 (0 %)"; without the percentage where the reference is 0.
QString tekstRoznicy(double wartosc, double odniesienie, const QLocale &locale);

} // namespace OpisyPorownania
