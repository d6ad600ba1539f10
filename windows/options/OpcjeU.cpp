// OpcjeU, the Options window (TOpcjeF): the connection profiles.
#include "windows/options/OpcjeU.h"

#include "catalogue/profiles.h"
#include "catalogue/settings.h"
#include "windows/common/errordisplay.h"
#include "windows/common/podlacz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TOpcjeF::TOpcjeF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OpcjeF"));
    setWindowTitle(QStringLiteral("Opcje"));
    setSizeGripEnabled(true);
    // Room for both buttons and a strip of the tab set.
    setMinimumSize(2 + 81 + 2 + 81 + 2, 64);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Baza danych"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Inne"));
    PageControl1->setCurrentWidget(TabSheet1);
    TabSheet1->setAccessibleName(QStringLiteral("Baza danych"));
    TabSheet3->setAccessibleName(QStringLiteral("Inne"));

    ComboBox4 = new QComboBox(TabSheet1);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // Not editable: an editable list would pick the entry matching its text as soon
    // as it lost the focus, and OK would then store a profile nobody picked.
    ComboBox4->addItems(Profile::nazwy());
    ComboBox4->setGeometry(3, 3, 206, 23);
    ComboBox4->setPlaceholderText(QStringLiteral("Baza dydaktyczna"));
    // Filling an empty list that is not editable selects its first entry; -1 takes that back, so
    // the placeholder shows and no profile counts as picked. The change signal is connected
    // further down, so neither step reaches ComboBox4Change.
    ComboBox4->setCurrentIndex(-1);
    ComboBox4->setAccessibleName(QStringLiteral("Profil połączenia"));

    Panel1 = new QWidget(TabSheet1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 40, 249, 153);
    Panel1->hide();
    Panel1->setAccessibleName(QStringLiteral("Ustawienia własne"));

    // Rows are 27 pixels apart. A label sits 3 pixels below the top of its field to line up with
    // the text: the second row has its field at 40 and its label at 43.
    const int top[] = {13, 40, 67, 94, 121};
    const char *const caption[] = {"serwer", "baza", "user", "hasło", "port"};
    // Addresses of the members, so that the loop can store each new widget in its own named field.
    QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(QString::fromUtf8(caption[i]), Panel1);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->move(0, top[i] + 3);
        auto *e = new QLineEdit(Panel1);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setGeometry(56, top[i], 121, 21);
        l->setBuddy(e);
        *labels[i] = l;
        *edits[i] = e;
    }
    // The server, database and port fields get starting values; user and password start empty.
    Edit1->setText(DeploymentSettings::value(QStringLiteral("catalogue/host_name")));
    Edit2->setText(Profile::baza(Profile::Dydaktyczna));
    Edit4->setEchoMode(QLineEdit::Password);
    Edit5->setText(QString::number(Profile::domyslnyPort));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(184, 232, 81, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(96, 232, 81, 25);
    // Enter with the focus on this button still goes to the default one, OK.
    BitBtn2->setAutoDefault(false);

    podlacz(BitBtn1, &QPushButton::clicked, this, &TOpcjeF::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    podlacz(ComboBox4, &QComboBox::currentIndexChanged, this, &TOpcjeF::ComboBox4Change);

    resize(277, 259);
    // A hidden window gets its resize event when it is first shown, so the controls are placed
    // here by hand.
    FormResize();
    FormCreate();
}

// Building the window already replaces the current connection settings with Profile::poczatkowe(),
// before any button is pressed. Cancel leaves them at that and does not bring back the earlier
// ones.
void TOpcjeF::FormCreate()
{
    ComboBox4Change();
    biezaceUstawienia() = Profile::poczatkowe();
}

void TOpcjeF::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TOpcjeF::FormResize()
{
    // At the starting size of 277 by 259, OK goes to (194, 232), Cancel to (111, 232), and the tab
    // set is 230 high. Cancel is placed from the new position of OK, so OK has to move first.
    BitBtn1->move(width() - BitBtn1->width() - 2, height() - BitBtn1->height() - 2);
    BitBtn2->move(BitBtn1->x() - BitBtn2->width() - 2, height() - BitBtn2->height() - 2);
    // The tab set is top-aligned: full width, reaching down to just above the buttons.
    PageControl1->setGeometry(0, 0, width(), qMax(0, BitBtn1->y() - 2));
}

// An index outside both branches, such as -1 for no pick, leaves the panel as it was.
void TOpcjeF::ComboBox4Change()
{
    const int i = ComboBox4->currentIndex();
    if (i == Profile::Wlasne)
        Panel1->show();
    else if (i >= Profile::Standardowa && i <= Profile::Vardena)
        Panel1->hide();
}

void TOpcjeF::BitBtn1Click()
{
    // The values go in by position: server, database, user, password, port. The order has to match
    // what UstawieniaPolaczenia expects; the port is passed on as text.
    const UstawieniaPolaczenia wlasne{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(),
                                      Edit5->text()};
    const int i = ComboBox4->currentIndex();
    // With no result for the index, the current settings stay unchanged, and the window still
    // closes as accepted.
    if (const auto u = Profile::wybrane(i, wlasne))
        biezaceUstawienia() = *u;
    ComboBox4Change();
    accept();
}
