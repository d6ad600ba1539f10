// The find window's box for the catalogue on disk: searched there when the
// current database has a snapshot (its own full-text index answers at once).
#include "windows/find/SzukajU.h"

#include <QCheckBox>
#include <QGridLayout>

void TSzukajF::budujDysk(QGridLayout *pola, int wiersz)
{
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();
    pola->addWidget(CheckBox1, wiersz, 1, 1, 5);
    connect(CheckBox1, &QCheckBox::toggled, this, &TSzukajF::zmiana);
}

void TSzukajF::ustawDysk(const QDateTime &stan)
{
    if (stan == m_dyskStan)
        return;
    m_dyskStan = stan;
    const QSignalBlocker cisza(CheckBox1);
    CheckBox1->setVisible(stan.isValid());
    // Another database or another snapshot: on again, as by default.
    CheckBox1->setChecked(stan.isValid());
    if (stan.isValid()) {
        const QString tekst = QStringLiteral("Szukaj w katalogu na dysku (stan z %1)")
                                  .arg(stan.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")));
        CheckBox1->setText(tekst);
        CheckBox1->setAccessibleName(tekst);
    }
}

bool TSzukajF::szukajNaDysku() const
{
    return m_dyskStan.isValid() && CheckBox1->isChecked();
}
