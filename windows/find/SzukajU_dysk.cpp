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
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool wlaczony) {
        if (!m_przegladaDysk)
            m_dyskWybrany = wlaczony;
        zmiana();
    });
}

void TSzukajF::odswiezDysk()
{
    if (!m_zrodlo)
        return;
    const ZrodloSzukania::Dysk dysk = m_zrodlo->dysk();
    ustawDysk(dysk.stan, dysk.przegladaDysk);
}

void TSzukajF::ustawDysk(const QDateTime &stan, bool przegladaDysk)
{
    if (stan != m_dyskStan) {
        m_dyskStan = stan;
        // Another database or another snapshot: the server again, as by default.
        m_dyskWybrany = false;
        if (stan.isValid()) {
            const QString tekst =
                QStringLiteral("Szukaj w katalogu na dysku (stan z %1)")
                    .arg(stan.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")));
            CheckBox1->setText(tekst);
            CheckBox1->setAccessibleName(tekst);
        }
    }
    const bool bylo = szukajNaDysku();
    m_przegladaDysk = przegladaDysk;
    {
        const QSignalBlocker cisza(CheckBox1);
        CheckBox1->setVisible(stan.isValid());
        CheckBox1->setEnabled(!przegladaDysk);
        CheckBox1->setChecked(stan.isValid() && (przegladaDysk || m_dyskWybrany));
    }
    // Rows of the other source answer nothing the fields ask now.
    if (szukajNaDysku() != bylo)
        m_polaWynikow.reset();
}

bool TSzukajF::szukajNaDysku() const
{
    return m_dyskStan.isValid() && CheckBox1->isChecked();
}
