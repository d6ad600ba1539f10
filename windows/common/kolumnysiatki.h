#pragma once

#include <QString>

class CatalogueModel;
class QTableView;

// A grid's columns named by their field, as the windows set them up after a
// result arrives. A field the result does not have is passed over.

// Shows the field's column at this width.
void ustawKolumne(QTableView *grid, const CatalogueModel *model, const QString &pole,
                  int szerokosc);
// Hides the field's column.
void ukryjKolumne(QTableView *grid, const CatalogueModel *model, const QString &pole);
