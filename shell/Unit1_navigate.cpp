// Navigation to a machine for the windows beside the browsing lists: the same
// handlers and statements as the user's own three choices.
#include "shell/Unit1.h"

#include "catalogue/query.h"
#include "catalogue/statements.h"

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

// Asked first on a query of its own: while the answer is no, the lists, their
// current rows and the card stay as the user left them.
bool naListach(Polaczenie *c, const QString &grupaId, const QString &firmaId,
               const QString &maszynaId)
{
    if (!Statements::isDecimalKey(firmaId) || !Statements::isDecimalKey(maszynaId))
        return false;
    const Statements::Prepared p = Statements::machineListed(grupaId, firmaId, maszynaId);
    Zapytanie q(c);
    q.setStatement(p.sql, p.values);
    q.open();
    const bool jest = !q.isEmpty() && q.asInteger(QStringLiteral("jest")) == 1;
    q.close();
    return jest;
}
} // namespace

bool TMainForm::pokazMaszyne(const QString &grupaId, const QString &firmaId,
                             const QString &maszynaId)
{
    int grupa = wierszZId(UniQuery1, grupaId);
    const bool wybrana = DBLookupComboBox1->currentIndex() >= 0;
    const QString dotad = wybrana ? UniQuery1->asText(QStringLiteral("id")) : QString();
    bool odczytana = false;
    // Not shown after all: the user's own choice stays as it was.
    auto zostaw = [&] {
        if (odczytana) {
            const int r = wybrana ? wierszZId(UniQuery1, dotad) : -1;
            DBLookupComboBox1->setCurrentIndex(r);
            if (r >= 0)
                UniQuery1->setRow(r);
        }
        return false;
    };
    if (grupa < 0) {
        // A group made since the list was read: read the list (S1) again, once.
        UniQuery1->open();
        odczytana = true;
        grupa = wierszZId(UniQuery1, grupaId);
        if (grupa < 0)
            return zostaw();
    }
    if (!naListach(UniConnection1, grupaId, firmaId, maszynaId))
        return zostaw();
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
