// Alarmu, the program's own message, question and input window (TAlarmF).
#include "windows/common/Alarmu.h"

#include "base/errors.h"
#include "base/platform/codepage.h"
#include "base/xq2014.h"
#include "base/xq_lang.h"
#include "windows/common/ikona.h"
#include "windows/common/messagebox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace
{
// Together with the gauge this gives 49 + 10 = 59, the height at which the constructor places the
// two buttons.
constexpr int MemoWysokosc = 49;
constexpr int GaugeWysokosc = 10;
constexpr int InterwalMs = 25;

// The platform's own texts for its OK and Cancel buttons, as Qt's button box
// takes them, without building one (that would look up the icon theme).
QString tekstPrzycisku(QDialogButtonBox::StandardButton rodzaj)
{
    return rodzaj == QDialogButtonBox::Ok ? QCoreApplication::translate("QPlatformTheme", "OK")
                                          : QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Copies the button colour as it is now into the given role, so the field looks like part of the
// window rather than a place to type.
void tloJakPrzycisk(QWidget *w, QPalette::ColorRole rola)
{
    QPalette p = w->palette();
    p.setColor(rola, p.color(QPalette::Button));
    w->setPalette(p);
}
} // namespace

// The flags ask for a title bar without a close button, which leaves the buttons and the countdown
// to end an operation. All the controls are built once here; the operations only show, hide and
// refill them.
TAlarmF::TAlarmF(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AlarmF"));
    setWindowTitle(QStringLiteral("Alarm"));
    resize(223, 86);
    move(432, 136);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 223, MemoWysokosc);
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    tloJakPrzycisk(Memo1, QPalette::Base);
    Memo1->setAccessibleName(QStringLiteral("Komunikat"));
    ustawTekst(QString());

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(0, MemoWysokosc, 223, GaugeWysokosc);
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setFocusPolicy(Qt::NoFocus);
    Gauge1->setAccessibleName(QStringLiteral("Postęp"));
    Gauge1->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: palette(button); }"
                       "QProgressBar::chunk { background: palette(highlight); }"));

    BitBtn2 = new QPushButton(tekstPrzycisku(QDialogButtonBox::Cancel), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(3, 59, 102, 25);
    BitBtn2->setIcon(ikonaPng(QStringLiteral(":/icons/cancel.png")));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    BitBtn1 = new QPushButton(tekstPrzycisku(QDialogButtonBox::Ok), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(112, 59, 105, 25);
    BitBtn1->setIcon(ikonaPng(QStringLiteral(":/icons/ok.png")));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 32, 209, Edit1->sizeHint().height());

    StaticText1 = new QLabel(QStringLiteral("-"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->move(8, 8);
    StaticText1->adjustSize();

    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, Memo1);
    setTabOrder(Memo1, Edit1);
    setTabOrder(Edit1, StaticText1);

    // The gauge may advance inside a wait; it only moves the gauge and closes
    // the window, never runs a statement.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(InterwalMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    FormCreate();
}

void TAlarmF::FormCreate()
{
    NieMaError = true;
    UkryjKontrolki();
}

// Common starting point of informacja, TAKczyNIE and PodajNapis, which then show just what they
// need. Without it the controls of the previous operation would still be there, as the window is
// reused.
void TAlarmF::UkryjKontrolki()
{
    StaticText1->hide();
    Edit1->hide();
    Gauge1->hide();
    BitBtn2->hide();
    Memo1->hide();
    BitBtn1->show();
}

void TAlarmF::ustawTekst(const QString &napis)
{
    QString t = napis;
    // The pair must be replaced before the single carriage return, or each CRLF would become two
    // line breaks: "a\r\nb\rc" ends up as three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    Memo1->setPlainText(t);
    QTextCursor c(Memo1->document());
    // Every line of the text is a block of its own, so the whole document is selected to centre
    // them all, not just the block with the cursor.
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
}

void TAlarmF::ulozWGorze()
{
    // Memo and gauge are stacked at the top and span the client width; a hidden one
    // takes no room.
    if (!Memo1)
        return;
    int y = 0;
    for (QWidget *w : {static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Gauge1)}) {
        w->setGeometry(0, y, width(), w->height());
        // Asks whether the control would show within this window, because the layout also runs
        // before the window is shown, when isVisible is still false. With both shown the gauge
        // lands at the memo's height, 49; with the memo hidden it lands at 0.
        if (w->isVisibleTo(this))
            y += w->height();
    }
}

// Runs at each showing and again when the window is activated later. It clears the previous answer
// and refits the controls to the current width.
void TAlarmF::FormActivate()
{
    TcN = TcN1::tn_nic;
    // Setting the interval restarts a running timer: only when it differs.
    if (Timer1->interval() != InterwalMs)
        Timer1->setInterval(InterwalMs);
    Memo1->resize(width(), Memo1->height());
    // At a width of 224 each button gets 112 - 6 = 106: the second starts at 2 and the first at
    // 106 + 4 = 110, ending at 216.
    const int w = ZaokraglijBankowo(width() / 2.0) - 6;
    BitBtn1->resize(w, BitBtn1->height());
    BitBtn2->resize(w, BitBtn2->height());
    BitBtn2->move(2, BitBtn2->y());
    BitBtn1->move(BitBtn2->width() + 4, BitBtn1->y());
}

// The answer is stored after done has hidden the window, so a reset by an activation handled
// during closing is overwritten. exec returns to the caller only after this handler ends, so the
// caller sees the new value.
void TAlarmF::BitBtn1Click()
{
    done(QDialog::Accepted);
    TcN = TcN1::tn_tak;
}

void TAlarmF::BitBtn2Click()
{
    done(QDialog::Rejected);
    TcN = TcN1::tn_nie;
}

// Steps outside 1..10 are pulled in and written back to interwal. Step 1 takes 100 ticks to fill
// the gauge and one more to close, 101 * 25 = 2525 ms; step 10 takes 11 ticks, 275 ms. Closing
// this way gives Accepted but leaves TcN at tn_nic, which tells it from a pressed button.
void TAlarmF::Timer1Timer()
{
    if (interwal > 10)
        interwal = 10;
    if (interwal < 1)
        interwal = 1;
    if (Gauge1->value() < Gauge1->maximum()) {
        // Capped because QProgressBar ignores a value above its maximum: from 99 with step 3 the
        // gauge would stay at 99 and the window would not close by itself.
        Gauge1->setValue(qMin(Gauge1->maximum(), Gauge1->value() + int(interwal)));
    } else {
        Timer1->stop();
        done(QDialog::Accepted);
    }
}

// Clears NieMaError and leaves it cleared; after FormCreate nothing in this class sets it back.
// The text appears in a separate message box, not in this window.
void TAlarmF::alarm(const QByteArray &napis)
{
    NieMaError = false;
    MessageBoxes::error(Platform::fromAnsi(napis));
}

// Shows nothing; the text is ignored.
void TAlarmF::Klepsydra(const QString &napis)
{
    Q_UNUSED(napis);
}

void TAlarmF::komunikat(const QString &napis)
{
    MessageBoxes::warning(napis);
}

void TAlarmF::informacja(const QString &napis, int Tinterwal)
{
    UkryjKontrolki();
    ustawTekst(napis);
    Memo1->show();
    Gauge1->show();
    Gauge1->setValue(0);
    ulozWGorze();
    setWindowTitle(Tlumacz(QStringLiteral("Informacja")));
    BitBtn1->setText(Tlumacz(QStringLiteral("Zrozumiałem")));
    // Tested before the cast, as quint8 would turn 256 into 0. By now the text and captions have
    // been changed, and they stay so when the error is thrown.
    if (Tinterwal < 0 || Tinterwal > 255)
        throw KorvaloError::rangeError();
    interwal = quint8(Tinterwal);
    // The ticks are delivered by the event loop inside exec; if the button closes the window
    // first, hideEvent stops the timer.
    Timer1->start();
    exec();
}

void TAlarmF::KursorOff() {}

// Esc counts as a no, since keyPressEvent turns it into a click on BitBtn2 while that button is
// shown.
bool TAlarmF::TAKczyNIE(const QString &napis)
{
    UkryjKontrolki();
    TcN = TcN1::tn_nic;
    BitBtn2->show();
    setWindowTitle(Tlumacz(QStringLiteral("Pytanie")));
    BitBtn1->setText(Tlumacz(QStringLiteral("TAK")));
    BitBtn2->setText(Tlumacz(QStringLiteral("NIE")));
    ustawTekst(napis);
    Memo1->show();
    ulozWGorze();
    return exec() == QDialog::Accepted;
}

// Sets only the second button's caption; the window title and the first button keep what the last
// operation gave them.
bool TAlarmF::PodajNapis(const QString &napis)
{
    UkryjKontrolki();
    StaticText1->setText(napis);
    StaticText1->adjustSize();
    // The prompt names the edit (a buddy would take "&" in the prompt for a mnemonic).
    Edit1->setAccessibleName(napis);
    StaticText1->show();
    Edit1->setText(JakiNapis);
    Edit1->show();
    BitBtn2->setText(Tlumacz(QStringLiteral("Anuluj")));
    BitBtn2->show();
    const int wynik = exec();
    // Taken over on Cancel as well, so a caller that wants the old text back must keep its own
    // copy and check the result.
    JakiNapis = Edit1->text();
    return wynik == QDialog::Accepted;
}

bool TAlarmF::event(QEvent *e)
{
    // Activation is delivered late on some platforms: one that arrives after the
    // window has closed must not reset the answer.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        // showEvent has already run FormActivate for this showing, so the first activation after
        // it is only ticked off; a later one, when the user comes back from another window, runs
        // it again.
        if (m_aktywowanyPrzyPokazaniu)
            m_aktywowanyPrzyPokazaniu = false;
        else
            FormActivate();
    }
    return QDialog::event(e);
}

void TAlarmF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window, and is no new operation: answer and focus stay.
    if (e->spontaneous())
        return;
    // Activation does not always follow a showing (offscreen, some window
    // managers), so each showing runs it once here.
    FormActivate();
    m_aktywowanyPrzyPokazaniu = true;
    // An input box starts with its old text selected, so typing replaces it; otherwise the first
    // button takes the focus and the keyboard can answer at once.
    if (Edit1->isVisibleTo(this)) {
        Edit1->setFocus();
        Edit1->selectAll();
    } else {
        BitBtn1->setFocus();
    }
}

void TAlarmF::hideEvent(QHideEvent *e)
{
    // A countdown never outlives its window.
    if (!e->spontaneous()) {
        Timer1->stop();
        // If the expected activation did not come during this showing, the mark must not swallow
        // one that belongs to the next.
        m_aktywowanyPrzyPokazaniu = false;
    }
    QDialog::hideEvent(e);
}

void TAlarmF::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ulozWGorze();
}

void TAlarmF::keyPressEvent(QKeyEvent *e)
{
    // Esc presses the Cancel-kind button, and only while it is shown.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (BitBtn2->isVisible() && BitBtn2->isEnabled())
            BitBtn2->click();
        // Accepted without reaching QDialog, whose own handling of Esc would close the window even
        // when it has no Cancel-kind button.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
