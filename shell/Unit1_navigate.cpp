// Navigation to a machine for the windows beside the browsing lists: the same
// handlers and statements as the user's own three choices.
#include "shell/Unit1.h"

#include "catalogue/nawigacja.h"
#include "catalogue/query.h"
#include "catalogue/statements.h"

#include <QComboBox>
#include <QTableView>

namespace
{
// The main window as the find and comparison windows see it.
class NawigacjaGlowna final : public Nawigacja
{
public:
    explicit NawigacjaGlowna(TMainForm *okno) : Nawigacja(okno), m_okno(okno) {}

    Polaczenie *polaczenie() const override { return m_okno->UniConnection1; }
    QNetworkAccessManager *http() const override { return m_okno->IdHTTP1; }
    const CatalogueModel *grupy() const override { return m_okno->UniQuery1->model(); }
    KluczMaszyny kluczKarty() const override { return m_okno->kluczKarty(); }
    bool pokazMaszyne(const QString &grupaId, const QString &firmaId,
                      const QString &maszynaId) override
    {
        return m_okno->pokazMaszyne(grupaId, firmaId, maszynaId);
    }

private:
    TMainForm *m_okno;
};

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

Nawigacja *TMainForm::utworzNawigacje()
{
    return new NawigacjaGlowna(this);
}

bool TMainForm::pokazMaszyne(const QString &grupaId, const QString &firmaId,
                             const QString &maszynaId)
{
    int grupa = UniQuery1->model()->rowWith(QStringLiteral("id"), grupaId);
    const bool wybrana = DBLookupComboBox1->currentIndex() >= 0;
    const QString dotad = wybrana ? UniQuery1->asText(QStringLiteral("id")) : QString();
    bool odczytana = false;
    // Not shown after all: the user's own choice stays as it was.
    auto zostaw = [&] {
        if (odczytana) {
            const int r = wybrana ? UniQuery1->model()->rowWith(QStringLiteral("id"), dotad) : -1;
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
        grupa = UniQuery1->model()->rowWith(QStringLiteral("id"), grupaId);
        if (grupa < 0)
            return zostaw();
    }
    if (!naListach(UniConnection1, grupaId, firmaId, maszynaId))
        return zostaw();
    DBLookupComboBox1->setCurrentIndex(grupa);
    UniQuery1->setRow(grupa);
    DBLookupComboBox1Click();

    const int firma = UniQuery2->model()->rowWith(QStringLiteral("id"), firmaId);
    if (firma < 0)
        return false;
    DBLookupComboBox2->setCurrentIndex(firma);
    UniQuery2->setRow(firma);
    DBLookupComboBox2Click();

    const int maszyna = UniQuery3->model()->rowWith(QStringLiteral("id"), maszynaId);
    if (maszyna < 0)
        return false;
    const int nazwa = UniQuery3->model()->column(QStringLiteral("nazwa"));
    DBGrid1->setCurrentIndex(UniQuery3->model()->index(maszyna, qMax(nazwa, 0)));
    DBGrid1->selectRow(maszyna);
    UniQuery3->setRow(maszyna);
    DBGrid1CellClick();
    emit m_nawigacja->maszynaPokazana();

    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}
