// About, the About window (TAboutBox).
#include "windows/info/About.h"

#include "base/xq2014.h"
#include "base/xq_lang.h"
#include "catalogue/settings.h"
#include "windows/common/ikona.h"
#include "windows/common/placement.h"
#include "windows/platform/shellopen.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace
{
// Labels are placed but not sized here, because their text comes later: whoever sets the text must
// also call adjustSize() or resize(). Only the bold ones get their own font and black text. The
// others inherit the dialog's font through their parent.
QLabel *etykieta(QWidget *parent, const QString &name, int x, int y, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->move(x, y);
    if (bold) {
        QFont f(QStringLiteral("MS Sans Serif"), 8);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    return l;
}
} // namespace

// Every control sits at fixed pixel coordinates without a layout, which works because the dialog's
// size is fixed too. The window hints ask for a title but no close button. FormCreate runs last
// since it writes into the labels made here; the name and version stay empty until
// wypelnijEtykiety is called.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(291, 207);
    setFont(QFont(QStringLiteral("System"), 10));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 273, 161);
    // Lowered outer and raised inner bevel, one pixel each: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 16, 73, 49);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    ProgramIcon->setAccessibleName(QStringLiteral("Logo programu"));
    ProductName = etykieta(Panel1, QStringLiteral("ProductName"), 88, 16, true);
    Version = etykieta(Panel1, QStringLiteral("Version"), 88, 32, true);
    Copyright = etykieta(Panel1, QStringLiteral("Copyright"), 88, 48, true);
    Comments = etykieta(Panel1, QStringLiteral("Comments"), 8, 72, true);
    Comments->setWordWrap(true);
    Comments->setCursor(Qt::PointingHandCursor);
    Label3 = etykieta(Panel1, QStringLiteral("Label3"), 8, 88, true);
    Label3->setWordWrap(true);
    Label3->setCursor(Qt::PointingHandCursor);
    Label2 = etykieta(Panel1, QStringLiteral("Label2"), 8, 104, false);
    Label5 = etykieta(Panel1, QStringLiteral("Label5"), 8, 104, false);
    Label1 = etykieta(Panel1, QStringLiteral("Label1"), 40, 136, false);
    // The two links are reached by Tab after OK and opened with Space or Enter too.
    for (QLabel *link : {Comments, Label3}) {
        // QLabel has no clicked signal, so eventFilter turns mouse releases and key presses on
        // these two labels into link clicks.
        link->installEventFilter(this);
        link->setFocusPolicy(Qt::TabFocus);
        link->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted black; }"));
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(103, 178, 77, 27);
    OKButton->setIcon(ikonaPng(QStringLiteral(":/icons/ok.png")));
    OKButton->setDefault(true);
    QFont bold = OKButton->font();
    bold.setBold(true);
    OKButton->setFont(bold);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    setTabOrder(OKButton, Comments);
    setTabOrder(Comments, Label3);

    Label4 = etykieta(this, QStringLiteral("Label4"), 16, 184, false);
    Label4->setText(QStringLiteral("10"));

    // The countdown may tick inside a wait; it only counts and closes the box,
    // never runs a statement.
    Timer1 = new QTimer(this);
    // Only the interval is set here. The timer starts in FormActivate, so a box that is built but
    // not yet shown does not count down.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    FormCreate();
}

void TAboutBox::FormCreate()
{
    setWindowTitle(Tlumacz(QStringLiteral("O programie")));
    Label1->setText(Tlumacz(QStringLiteral("Wszelkie prawa zastrzeżone!")));
    Label1->adjustSize();
    Copyright->setText(DeploymentSettings::value(QStringLiteral("about/copyright")));
    Comments->setText(DeploymentSettings::value(QStringLiteral("about/mail")));
    Label3->setText(DeploymentSettings::value(QStringLiteral("about/website")));
    Copyright->adjustSize();
    // The contact lines wrap inside the panel rather than over each other.
    for (QLabel *l : {Comments, Label3}) {
        // The left margin is repeated on the right: with x = 8 in the 273-pixel panel, the width
        // is 273 - 16 = 257.
        const int w = Panel1->width() - 2 * l->x();
        // The floor of 16 pixels is the distance between the label rows (72, 88, 104), so an empty
        // or short text still fills its row and can be clicked.
        l->resize(w, qMax(16, l->heightForWidth(w)));
    }
}

// The constructor does not call this, so the owner of the box has to. The labels are resized after
// each text, as etykieta leaves them unsized.
void TAboutBox::wypelnijEtykiety()
{
    ProductName->setText(WersjaBiezaca.Nazwa);
    ProductName->adjustSize();
    Version->setText(QStringLiteral("wersja ") + LiczbaNaTekstLokalnie(WersjaBiezaca.Numer));
    Version->adjustSize();
    Label5->setText(QStringLiteral(" "));
}

// Moves the box at once and also keeps the point, because showEvent applies it again from the
// second showing on.
void TAboutBox::ustawPozycje(const QPoint &p)
{
    m_pozycja = p;
    m_maPozycje = true;
    move(p);
}

// Runs at each showing, so a reopened box gets its full ten seconds again and not what was left of
// the last countdown.
void TAboutBox::FormActivate()
{
    licznik = 10;
    Timer1->start();
    Label4->setText(CalkowitaNaTekst(licznik));
    Label4->adjustSize();
}

// The first tick, one second after showing, turns 10 into 9; the tenth reaches 0 and closes the
// box.
void TAboutBox::Timer1Timer()
{
    // The counter is unsigned: without this test, a tick at 0 would wrap it to 65535.
    if (licznik > 0)
        --licznik;
    Label4->setText(CalkowitaNaTekst(licznik));
    Label4->adjustSize();
    if (licznik == 0) {
        Timer1->stop();
        hide();
        // Rejected tells a caller that the countdown ran out, while OK ends with Accepted.
        done(QDialog::Rejected);
    }
}

void TAboutBox::OKButtonClick()
{
    // Left running, the timer would go on counting behind the closed box and finish it a second
    // time, as Rejected.
    Timer1->stop();
    accept();
}

void TAboutBox::Label3Click()
{
    // The label's text is used as the address just as it stands, with no scheme added, so the
    // about/website setting has to supply it.
    Platform::openUrl(QUrl(Label3->text()));
}

void TAboutBox::CommentsClick()
{
    // Here the setting holds a bare mail address, and the scheme is put in front of it.
    Platform::openUrl(QUrl(QStringLiteral("mailto:") + Comments->text()));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    if (!m_pokazany) {
        m_pokazany = true;
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect work = s->availableGeometry();
            // Half the box's size is taken off the centre of the work area: for 1920 by 1040 at
            // the origin, (959, 519) - (145, 103) gives (814, 416).
            move(work.center() - QPoint(width() / 2, height() / 2));
        }
    } else if (m_maPozycje) {
        move(m_pozycja);
        // Runs after the move, since it is the remembered position that may need correcting.
        naEkranie(this, parentWidget());
    }
    QDialog::showEvent(event);
    // A reopened box would otherwise keep the focus on the link used last.
    OKButton->setFocus(Qt::OtherFocusReason);
    FormActivate();
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // No close box and no cancel: only OK or the countdown end the box.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), so the key is consumed before it gets there.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    bool klik = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::KeyPress) {
        // The cast is valid only because the event's type was checked just before.
        const int key = static_cast<QKeyEvent *>(event)->key();
        klik = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (klik) {
        if (watched == Label3) {
            Label3Click();
            // A key press is consumed: passed on, Enter would travel up to the dialog and press
            // the default OK button, closing the box. A mouse release still goes on to the label.
            return event->type() == QEvent::KeyPress;
        }
        if (watched == Comments) {
            CommentsClick();
            return event->type() == QEvent::KeyPress;
        }
    }
    return QDialog::eventFilter(watched, event);
}
