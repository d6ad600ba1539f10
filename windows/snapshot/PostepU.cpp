// PostepU, the progress window of a long catalogue task (TPostepF).
#include "windows/snapshot/PostepU.h"

#include "logic/snapshot/postep.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TPostepF::TPostepF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PostepF"));
    setWindowModality(Qt::ApplicationModal);
    auto *uklad = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Postęp"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Button1 = new QPushButton(QStringLiteral("Przerwij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Przerwij"));
    Button1->setAutoDefault(false);
    uklad->addWidget(Label1);
    uklad->addWidget(Label2);
    uklad->addWidget(ProgressBar1);
    uklad->addWidget(Label3);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button2->hide();
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(Button2);
    dol->addWidget(Button1);
    uklad->addLayout(dol);
    // Long texts wrap, and the window grows to them (dopasuj) rather than cut
    // them; its least width follows the font, not a number of pixels.
    for (QLabel *l : {Label1, Label2, Label3})
        l->setWordWrap(true);
    ProgressBar1->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    connect(Button1, &QPushButton::clicked, this, &TPostepF::przerwij);
    connect(Button2, &QPushButton::clicked, this, [this] {
        m_dalej = true;
        if (m_pytanie)
            m_pytanie->quit();
    });
}

bool TPostepF::zapytaj(const QString &tekst, const QString &dalej)
{
    Label1->setText(tekst);
    Label2->clear();
    Label3->clear();
    Button2->setText(dalej);
    Button2->setAccessibleName(dalej);
    Button2->setVisible(!dalej.isEmpty());
    Button1->setText(QStringLiteral("Zamknij"));
    Button1->setAccessibleName(QStringLiteral("Zamknij"));
    Button1->setEnabled(true);
    dopasuj();
    m_dalej = false;
    m_przerwano = false;
    QEventLoop petla;
    m_pytanie = &petla;
    petla.exec();
    m_pytanie = nullptr;
    Button2->hide();
    Button1->setText(QStringLiteral("Przerwij"));
    Button1->setAccessibleName(QStringLiteral("Przerwij"));
    m_przerwano = false;
    if (m_dalej)
        m_zegar.start();
    return m_dalej;
}

void TPostepF::zacznij(const QString &tytul, const QString &opis)
{
    setWindowTitle(tytul);
    m_przerwano = false;
    m_czekania.clear();
    Button1->setEnabled(true);
    Label1->setText(opis);
    Label2->clear();
    Label3->clear();
    ProgressBar1->setValue(0);
    m_zegar.start();
    dopasuj();
}

void TPostepF::ustaw(const QString &opis, const QString &ile, qint64 zrobione, qint64 wszystkie)
{
    Label1->setText(opis);
    Label2->setText(ile);
    ProgressBar1->setValue(Postep::promile(zrobione, wszystkie));
    Label3->setText(Postep::pozostalo(zrobione, wszystkie, m_zegar.elapsed()));
    dopasuj();
}

void TPostepF::dopasuj()
{
    // A window's layout leaves a wrapped label's height to the window: grow it
    // to what the texts need (never shrink, so it does not jump while counting),
    // up to the screen.
    QLayout *uklad = layout();
    uklad->activate();
    int szerokosc = qMax(width(), sizeHint().width());
    if (const QScreen *ekran = screen())
        szerokosc = qMin(szerokosc, ekran->availableGeometry().width() * 9 / 10);
    szerokosc = qMax(szerokosc, minimumSizeHint().width());
    const int wysokosc =
        qMax(height(), uklad->hasHeightForWidth() ? uklad->totalHeightForWidth(szerokosc)
                                                  : sizeHint().height());
    if (szerokosc != width() || wysokosc != height())
        resize(szerokosc, wysokosc);
}

void TPostepF::przerwij()
{
    if (m_pytanie) {
        m_pytanie->quit();
        return;
    }
    m_przerwano = true;
    Button1->setEnabled(false);
    Label3->setText(QStringLiteral("Przerywam..."));
    if (!m_czekania.isEmpty())
        m_czekania.last()->abandon();
}

void TPostepF::begun(Wait::Loop &loop)
{
    m_czekania.append(&loop);
    // Asked to stop between two waits: the next one ends at once.
    if (m_przerwano)
        loop.abandon();
}

void TPostepF::shown(Wait::Loop &) {}

void TPostepF::ended(Wait::Loop &loop)
{
    m_czekania.removeAll(&loop);
}

bool TPostepF::passes(Wait::Loop &, QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        przerwij();
        return false;
    }
    return watched == Button1 && Button1->isEnabled() &&
           (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease);
}

void TPostepF::keyPressEvent(QKeyEvent *event)
{
    // Esc stops the task; it never just hides the window.
    if (event->key() == Qt::Key_Escape) {
        przerwij();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPostepF::closeEvent(QCloseEvent *event)
{
    // The close box asks the task to stop; the task closes the window when it has.
    przerwij();
    event->ignore();
}
