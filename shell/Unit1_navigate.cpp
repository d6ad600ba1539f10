// Navigation to a machine for the windows beside the browsing lists: the same
// handlers and statements as the user's own three choices.
#include "shell/Unit1.h"

#include "catalogue/query.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTableView>

namespace
{
int wierszZId(Zapytanie *q, const QString &id)
{
    CatalogueModel *m = q->model();
    const int col = m->record().indexOf(QStringLiteral("id"));
    if (col < 0)
        return -1;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->data(m->index(r, col)).toString() == id)
            return r;
    }
    return -1;
}
} // namespace

bool TMainForm::pokazMaszyne(const QString &grupaId, const QString &firmaId,
                             const QString &maszynaId)
{
    int grupa = wierszZId(UniQuery1, grupaId);
    if (grupa < 0) {
        // A group made since the list was read: read the list (S1) again, once.
        // Not there either, the user's own choice stays as it was.
        const bool wybrana = DBLookupComboBox1->currentIndex() >= 0;
        const QString dotad = wybrana ? UniQuery1->asText(QStringLiteral("id")) : QString();
        UniQuery1->open();
        grupa = wierszZId(UniQuery1, grupaId);
        if (grupa < 0) {
            const int r = wybrana ? wierszZId(UniQuery1, dotad) : -1;
            DBLookupComboBox1->setCurrentIndex(r);
            if (r >= 0)
                UniQuery1->setRow(r);
            return false;
        }
    }
    DBLookupComboBox1->setCurrentIndex(grupa);
    UniQuery1->setRow(grupa);
    DBLookupComboBox1Click();

    const int firma = wierszZId(UniQuery2, firmaId);
    if (firma < 0)
        return false;
    DBLookupComboBox2->setCurrentIndex(firma);
    UniQuery2->setRow(firma);
    DBLookupComboBox2Click();

    const int maszyna = wierszZId(UniQuery3, maszynaId);
    if (maszyna < 0)
        return false;
    const int nazwa = UniQuery3->model()->record().indexOf(QStringLiteral("nazwa"));
    DBGrid1->setCurrentIndex(UniQuery3->model()->index(maszyna, qMax(nazwa, 0)));
    DBGrid1->selectRow(maszyna);
    UniQuery3->setRow(maszyna);
    DBGrid1CellClick();
    emit maszynaPokazana();

    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}
