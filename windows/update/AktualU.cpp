// AktualU, the update check window (TAktualF).
#include "windows/update/AktualU.h"

#include "base/errors.h"
#include "base/httpget.h"
#include "base/xq_lang.h"
#include "catalogue/settings.h"
#include "logic/info/dokumentyprogramu.h"
#include "logic/update/updatepage.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/podlacz.h"
#include "windows/common/przegladarka.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>

namespace
{
// Checks a published page for a newer version of the program and shows the result beside the
// installed one. The constructor lays out the labels and buttons, then FormCreate fills in the
// addresses, the program's identity and the translated captions. Button1Click downloads the page
// through a temporary file, splits it into lines and lets wpisyWersji pick out the matching
// entries, which set the labels and the status colour. A newer entry reveals Button2, which opens
// the download address in the browser. The public address and identity strings are read at each
// click, so a caller may change them after construction.
QLabel *pole(QWidget *parent, const QString &name, const QRect &r, bool autoWidth,
             QFrame::Shape ksztalt = QFrame::Panel, QFrame::Shadow cien = QFrame::Sunken)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(ksztalt | cien);
    l->setLineWidth(1);
    l->setGeometry(r);
    l->setProperty("autoWidth", autoWidth);
    return l;
}

// The width follows the text only for labels that pole marked with the autoWidth property; the
// height stays as laid out. The minimum of 8 pixels keeps the frame visible when the text is very
// short.
void ustawTekst(QLabel *l, const QString &tekst)
{
    l->setText(tekst);
    if (l->property("autoWidth").toBool())
        l->resize(qMax(l->sizeHint().width(), 8), l->height());
}
} // namespace

TAktualF::TAktualF(QWidget *parent, Wait::Indicator *oczekiwanie) : QDialog(parent)
{
    setObjectName(QStringLiteral("AktualF"));
    resize(271, 214);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    StaticText1 = pole(this, QStringLiteral("StaticText1"), {8, 8, 81, 17}, false);
    StaticText2 = pole(this, QStringLiteral("StaticText2"), {96, 8, 81, 17}, true);
    StaticText11 = pole(this, QStringLiteral("StaticText11"), {96, 32, 81, 17}, false, QFrame::Box,
                        QFrame::Plain);
    StaticText12 = pole(this, QStringLiteral("StaticText12"), {184, 32, 81, 17}, false, QFrame::Box,
                        QFrame::Plain);
    StaticText3 = pole(this, QStringLiteral("StaticText3"), {8, 56, 81, 17}, false);
    StaticText4 = pole(this, QStringLiteral("StaticText4"), {96, 56, 81, 17}, false);
    StaticText5 = pole(this, QStringLiteral("StaticText5"), {184, 56, 81, 17}, false);
    StaticText6 = pole(this, QStringLiteral("StaticText6"), {8, 80, 81, 17}, false);
    StaticText7 = pole(this, QStringLiteral("StaticText7"), {96, 80, 81, 17}, false);
    StaticText8 = pole(this, QStringLiteral("StaticText8"), {184, 80, 81, 17}, false);
    StaticText9 = pole(this, QStringLiteral("StaticText9"), {8, 104, 81, 17}, false);
    StaticText10 = pole(this, QStringLiteral("StaticText10"), {96, 104, 81, 17}, true);
    StaticText13 = pole(this, QStringLiteral("StaticText13"), {8, 168, 257, 17}, false);
    // Without this the label would not paint its own background, and the colours set by
    // ustawTloStatusu would not show.
    StaticText13->setAutoFillBackground(true);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 128, 113, 33);
    // QDialog makes its push buttons auto-default, so Enter could press one; a check should start
    // only from a deliberate click.
    Button1->setAutoDefault(false);
    podlacz(Button1, &QPushButton::clicked, this, &TAktualF::Button1Click);

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(16, 192, 241, 25);
    Button2->setAutoDefault(false);
    Button2->hide();
    podlacz(Button2, &QPushButton::clicked, this, &TAktualF::Button2Click);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();

    m_http = new HttpClient(oczekiwanie, this);

    // Must come after the widgets are made, since it writes to the labels and both buttons.
    FormCreate();
}

void TAktualF::FormCreate()
{
    const QString serwer = DeploymentSettings::value(QStringLiteral("web/makers"));
    AdresURL = serwer;
    // Worked out once from the configured address. Changing AdresURL later redirects the check but
    // leaves the download page as it is.
    AdresURLftp = adresPobierania(serwer);
    // QTemporaryFile replaces the XXXXXX part with unique characters, so the template must keep
    // it.
    PlikTmp = QDir(QDir::tempPath()).filePath(QStringLiteral("korvalo-roboczy-XXXXXX.tmp"));
    NazwaProgramu = QStringLiteral("Aktualizacje");
    WersjaProgramu = QStringLiteral("0.00");
    DataProgramu.clear();

    setWindowTitle(Tlumacz(QStringLiteral("Aktualizacje")));
    ustawTekst(StaticText1, Tlumacz(QStringLiteral("Program")));
    ustawTekst(StaticText2, Tlumacz(QStringLiteral("Aktualizacje")));
    ustawTekst(StaticText11, Tlumacz(QStringLiteral("Zainstalowana")));
    ustawTekst(StaticText12, Tlumacz(QStringLiteral("Dostepna")));
    ustawTekst(StaticText3, Tlumacz(QStringLiteral("Wersja")));
    ustawTekst(StaticText4, QStringLiteral("0"));
    ustawTekst(StaticText5, QStringLiteral("0"));
    ustawTekst(StaticText6, Tlumacz(QStringLiteral("Data")));
    ustawTekst(StaticText7, QStringLiteral("0"));
    ustawTekst(StaticText8, QStringLiteral("0"));
    ustawTekst(StaticText9, Tlumacz(QStringLiteral("Uwagi")));
    ustawTekst(StaticText10, QStringLiteral("."));
    ustawTekst(StaticText13, QString());
    Button1->setText(Tlumacz(QStringLiteral("Sprawdź wersje")));
    Button2->setText(Tlumacz(QStringLiteral("Pobierz")));
}

void TAktualF::keyPressEvent(QKeyEvent *event)
{
    // Only the close box closes the window.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would treat Esc as a rejection and close the window, so the key is consumed
        // before the base class sees it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAktualF::ustawTloStatusu(const QColor &kolor)
{
    QPalette p = StaticText13->palette();
    p.setColor(QPalette::Window, kolor);
    StaticText13->setPalette(p);
}

void TAktualF::Button1Click()
{
    ustawTekst(StaticText13, Tlumacz(QStringLiteral("Proszę czekać ...")));
    Memo1->clear();

    // A fresh file with a unique name, made by us: never a fixed name in a shared
    // folder, where another user could have planted a link.
    QByteArray strona;
    {
        QTemporaryFile plik(PlikTmp);
        // Opening, downloading and flushing all feed this one flag, so a failure of any of them
        // ends in the same message.
        bool pobrano = plik.open();
        if (pobrano) {
            HttpGet get;
            get.url = QUrl(AdresURL);
            // The setting is in seconds and the request takes milliseconds: 15 becomes 15000.
            get.timeoutMs =
                1000 * DeploymentSettings::timeoutSeconds(QStringLiteral("web/update_timeout"), 15);
            get.sink = &plik;
            // The makers' server may move (to https, say): its redirects are followed.
            get.maxRedirects = 5;
            get.tlsCaFile = DeploymentSettings::value(QStringLiteral("web/tls_ca")).trimmed();
            get.server = Wait::Server::Updates;
            // The flush belongs to the success test because the last bytes may still be buffered,
            // and a full disk would show up only here.
            pobrano = httpGet(m_http, get).ok && plik.flush();
        }
        if (!pobrano) {
            MessageBoxes::plain(Tlumacz(QStringLiteral("Nie można sprawdzic aktualizacji")));
            // Leaves before the version labels are touched, so they keep what they showed before
            // this check.
            return;
        }
        // Writing left the position at the end of the file; without going back to the start,
        // readAll would return nothing.
        if (!plik.seek(0))
            throw KorvaloError(KorvaloError::Kind::Io, plik.errorString());
        strona = plik.readAll();
        // readAll has no error result of its own, so a partial read would otherwise pass for a
        // short page.
        if (plik.error() != QFileDevice::NoError)
            throw KorvaloError(KorvaloError::Kind::Io, plik.errorString());
        // The file goes with the object; a failed removal is of no consequence.
    }
    const QStringList linie = podzielNaLinie(dekodujTekst(strona));
    Memo1->setPlainText(linie.join(u'\n'));

    ustawTekst(StaticText2, NazwaProgramu);
    ustawTekst(StaticText4, WersjaProgramu);
    ustawTekst(StaticText7, DataProgramu);

    // Each entry overwrites the labels of the one before, so the last entry in the list is the one
    // left on display.
    for (const WpisWersji &w : wpisyWersji(linie, NazwaProgramu, WersjaProgramu)) {
        ustawTekst(StaticText5, w.wersja);
        ustawTekst(StaticText8, w.data);
        ustawTekst(StaticText10, w.uwagi);
        // Green is set first for every entry and turned red below only when the entry is newer.
        ustawTloStatusu(QColor(0, 128, 0));
        if (!w.nowsza) {
            ustawTekst(StaticText13, Tlumacz(QStringLiteral("Program jest aktualny")));
        } else {
            ustawTekst(StaticText13, Tlumacz(QStringLiteral("Istnieje nowsza wersja programu")));
            ustawTloStatusu(QColor(255, 0, 0));
            Button2->show();
        }
    }
}

void TAktualF::Button2Click()
{
    otworzWPrzegladarce(QUrl(AdresURLftp));
}
