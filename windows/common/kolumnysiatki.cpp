/*
 * Finds grid columns by field name and shows, sizes or hides them; a negative column means the
 * field is absent and the grid stays as it is.
 */
#include "windows/common/kolumnysiatki.h"

#include "catalogue/cataloguemodel.h"

#include <QTableView>

// The column number comes from model and is used on grid, so both must count columns alike.
void ustawKolumne(QTableView *grid, const CatalogueModel *model, const QString &pole, int szerokosc)
{
    const int col = model->column(pole);
    if (col < 0)
        return;
    grid->setColumnHidden(col, false);
    grid->setColumnWidth(col, szerokosc);
}

void ukryjKolumne(QTableView *grid, const CatalogueModel *model, const QString &pole)
{
    const int col = model->column(pole);
    if (col >= 0)
        grid->setColumnHidden(col, true);
}
