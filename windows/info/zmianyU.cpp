// zmianyU, the text viewer for the change log and the licence (TZmianyF).
#include "windows/info/zmianyU.h"

#include "base/errors.h"
#include "base/xq_lang.h"
#include "logic/info/dokumentyprogramu.h"
#include "logic/info/rtf.h"
#include "windows/common/errordisplay.h"
#include "windows/common/ikona.h"
#include "windows/common/messagebox.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Builds a text box above a strip that holds the OK button. No document is read here: FormCreate
// only sets a default name, which the opener may replace before showing, and each showEvent then
// loads whatever NazwaPliku names.
TZmianyF::TZmianyF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ZmianyF"));
    setWindowTitle(QStringLiteral("Zmiany w programie"));
    const QFont czcionka(QStringLiteral("MS Sans Serif"), 8);
    setFont(czcionka);
    resize(478, 358);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(czcionka);
    RichEdit1->setAccessibleName(QStringLiteral("Treść dokumentu"));
    // Tab leads on to OK: Esc and Enter do not close the viewer, so without it the
    // keyboard could never leave the text box.
    RichEdit1->setTabChangesFocus(true);
    // Limits only what the user pastes or drops to plain text. Formatting that wczytajRtf writes
    // straight into the document is not affected.
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    uklad->addWidget(RichEdit1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(25);
    // The button is placed by hand, not by a layout, so the dialog watches the strip's resizes to
    // keep it at the right edge.
    Panel1->installEventFilter(this);
    uklad->addWidget(Panel1);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(ikonaPng(QStringLiteral(":/icons/ok.png")));
    // 478 is the dialog's starting width from resize() above: 478 - 65 - 5 = 408 leaves five
    // pixels at the right, the same margin FormResize keeps.
    BitBtn1->setGeometry(478 - 65 - 5, 1, 65, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    FormCreate();
}

void TZmianyF::FormCreate()
{
    NazwaPliku = QStringLiteral("zmiany.txt");
}

// The document is read anew at each showing. The guard keeps FormActivate's exceptions from
// leaving a Qt event handler, where they must not pass.
void TZmianyF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ErrorDisplay::guarded([this] { FormActivate(); });
}

// Finds and reads the whole file before touching the text box, so a missing or unreadable document
// leaves the previous text in place.
void TZmianyF::FormActivate()
{
    const QString sciezka = znajdzDokument(NazwaPliku);
    if (sciezka.isEmpty()) {
        MessageBoxes::plain(Tlumacz(QStringLiteral("Brak pliku")) + u' ' + NazwaPliku);
        return;
    }
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        throw KorvaloError(
            KorvaloError::Kind::Io,
            QStringLiteral("Cannot open file \"%1\": %2").arg(sciezka, plik.errorString()));
    const QByteArray dane = plik.readAll();
    // readAll() reports no failure itself and returns what it got so far, so without this check a
    // half-read document would be shown as complete.
    if (plik.error() != QFileDevice::NoError)
        throw KorvaloError(
            KorvaloError::Kind::Io,
            QStringLiteral("Cannot read file \"%1\": %2").arg(sciezka, plik.errorString()));
    // No formatting of the previous document carries over to this one.
    RichEdit1->clear();
    RichEdit1->setCurrentCharFormat(QTextCharFormat());
    // The content decides, not the file name's extension, so a document may change its format and
    // keep its name.
    if (czyRtf(dane))
        wczytajRtf(dane, RichEdit1->document());
    else
        RichEdit1->setPlainText(dekodujTekst(dane));
    // Opens the document at its top.
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TZmianyF::keyPressEvent(QKeyEvent *event)
{
    // No close box and no cancel: only OK closes the viewer.
    if (event->key() == Qt::Key_Escape) {
        // Consumed here, because QDialog would close the viewer on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only reacts to the strip's resize and lets the event continue to its target.
bool TZmianyF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        FormResize();
    return QDialog::eventFilter(watched, event);
}

void TZmianyF::FormResize()
{
    // For a strip 600 pixels wide, the button moves to 600 - 65 - 5 = 530; its height on the strip
    // stays as it was.
    BitBtn1->move(Panel1->contentsRect().width() - BitBtn1->width() - 5, BitBtn1->y());
}

void TZmianyF::BitBtn1Click()
{
    accept();
}
