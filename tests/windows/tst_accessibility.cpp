/*
 * Tests what Qt's accessibility interfaces report for the program's windows, and walks their Tab
 * order with real key presses. For every test and data row, init() builds fresh windows over a
 * fixture snapshot and cleanup() tears them down, so picks and parts shown in one row don't carry
 * into the next. The tests reach a window by a short key through okno() and a control's interface
 * through dostep(). One test checks listed names and roles exactly, another sweeps whole windows
 * for controls left without a name, and the rest cover drop-down lists, the input prompt and the
 * focus walk.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/query.h"
#include "catalogue/profiles.h"
#include "harness/fixturesnapshot.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/modal.h"
#include "windows/common/Alarmu.h"
#include "windows/info/About.h"
#include "windows/info/zmianyU.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"
#include "windows/update/AktualU.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

// What assistive technology reads from the windows, through Qt's accessibility
// interfaces in the process (no accessibility bus), and where Tab leads.
class TstAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAreNamedAsAPersonSaysThem_data();
    void controlsAreNamedAsAPersonSaysThem();
    void noControlGoesUnnamed_data();
    void noControlGoesUnnamed();
    void dropDownsExposeOnlyTheShownField();
    void inputBoxIsNamedByItsPrompt();
    void tabOrder_data();
    void tabOrder();

private:
    // Created before the windows and released after them, as is the recorder below, which
    // makeWindows() takes by reference.
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<BoxRecorder> m_boxes;
};

namespace
{
// Builds the whole table on every call, so each window accessor runs whichever key is asked for.
// It needs the windows init() has made. An unknown key gives null, which the callers use without a
// check, so a new data row needs its key added here.
QWidget *okno(const QString &nazwa)
{
    Okna &o = okna();
    const QHash<QString, QWidget *> okna{
        {QStringLiteral("main"), oknoGlowne()},        {QStringLiteral("options"), o.OpcjeF()},
        {QStringLiteral("password"), o.PasswordDlg()}, {QStringLiteral("message"), o.AlarmF()},
        {QStringLiteral("update"), o.AktualF()},       {QStringLiteral("about"), o.AboutBox()},
        {QStringLiteral("viewer"), o.ZmianyF()}};
    return okna.value(nazwa);
}

// Qt owns and caches the interface, so callers must not delete it. Null comes back where Qt has
// none for the object.
QAccessibleInterface *dostep(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// The controls a person works with or reads a value from.
bool jestKontrolka(const QWidget *w)
{
    // A header is itself an item view and would pass the last test below, so it has to be ruled
    // out first.
    if (qobject_cast<const QHeaderView *>(w))
        return false;
    // A label counts when it shows a picture, which needs a name in words. A label with text alone
    // is left out of the sweep.
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QProgressBar *>(w);
}

// Qt's own parts of a control: a table's corner button, the menu bar's overflow button.
bool czescQt(const QWidget *w)
{
    // The second test catches direct children of a table or list, such as its viewport. A widget
    // without a parent fails it harmlessly, as the cast of null gives null.
    return w->objectName().startsWith(QLatin1String("qt_")) ||
           qobject_cast<const QAbstractItemView *>(w->parentWidget());
}

// The control that holds the focus; a control's own part (the tab bar of a
// tab set) stands for the control.
QString nazwaFokusu(QWidget *okno)
{
    // The window's own record of its focus child, which can be set even while the window isn't
    // active.
    QWidget *w = okno->focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    // Goes up one level only. The tab bar inside PageControl1 is Qt's own part, so it is reported
    // as "PageControl1".
    return czescQt(w) || w->objectName().isEmpty() ? w->parentWidget()->objectName()
                                                   : w->objectName();
}
} // namespace

void TstAccessibility::init()
{
    REQUIRE_FIXTURE_SNAPSHOT();
    m_settings = std::make_unique<TestSettings>();
    // The settings must point at the snapshot before the windows are made from them. makeWindows()
    // reports failure as text, and an empty string means success.
    QVERIFY(FixtureSnapshot::use(*m_settings));
    m_boxes = std::make_unique<BoxRecorder>();
    const QString error = FixtureSnapshot::makeWindows(true, *m_boxes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Undoes init() in reverse order: the windows go first, while the recorder and settings they were
// made with still exist.
void TstAccessibility::cleanup()
{
    zniszczOkna();
    m_boxes.reset();
    m_settings.reset();
}

void TstAccessibility::controlsAreNamedAsAPersonSaysThem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // Tags the row with window and control, as in "main DBGrid1", since names like BitBtn1 occur
    // in several windows. The role travels as an int to fit its column, and the texts are decoded
    // as UTF-8 for the Polish letters.
    const auto wiersz = [](const char *okno, const char *kontrolka, QAccessible::Role rola,
                           const char *nazwa) {
        QTest::addRow("%s %s", okno, kontrolka)
            << QString::fromUtf8(okno) << QString::fromUtf8(kontrolka) << int(rola)
            << QString::fromUtf8(nazwa);
    };
    wiersz("main", "DBLookupComboBox1", QAccessible::ComboBox, "Grupa maszyn");
    wiersz("main", "DBLookupComboBox2", QAccessible::ComboBox, "Producent");
    wiersz("main", "ToolButton1", QAccessible::Button, "Pusty przycisk");
    wiersz("main", "BitBtn2", QAccessible::Button, "Szukaj w internecie");
    wiersz("main", "BitBtn1", QAccessible::Button, "Kopiuj do TARNIX-7");
    wiersz("main", "DBGrid1", QAccessible::Table, "Lista maszyn");
    wiersz("main", "DBGrid2", QAccessible::Table, "Parametry maszyny");
    wiersz("main", "DBEdit1", QAccessible::EditableText, "Nazwa");
    wiersz("main", "DBEdit2", QAccessible::EditableText, "Typ");
    wiersz("main", "DBEdit3", QAccessible::EditableText, "Producent");
    wiersz("main", "DBEdit4", QAccessible::EditableText, "Grupa maszyn");
    wiersz("main", "DBEdit5", QAccessible::EditableText, "Cena (tys.zł)");
    wiersz("main", "DBEdit6", QAccessible::EditableText, "Uwagi");
    wiersz("main", "Image1", QAccessible::StaticText, "Zdjęcie maszyny");
    wiersz("main", "CheckBox1", QAccessible::CheckBox, "Baza danych");
    wiersz("main", "StatusBar1", QAccessible::StatusBar, "Pasek stanu");
    wiersz("options", "ComboBox4", QAccessible::ComboBox, "Profil połączenia");
    wiersz("options", "Edit1", QAccessible::EditableText, "serwer");
    wiersz("options", "Edit4", QAccessible::EditableText, "hasło");
    wiersz("options", "BitBtn1", QAccessible::Button, "OK");
    wiersz("options", "BitBtn2", QAccessible::Button, "Anuluj");
    wiersz("password", "Password", QAccessible::EditableText, "Podaj hasło:");
    wiersz("password", "CancelBtn", QAccessible::Button, "Anuluj");
    wiersz("message", "Memo1", QAccessible::EditableText, "Komunikat");
    wiersz("message", "Gauge1", QAccessible::ProgressBar, "Postęp");
    wiersz("update", "Button1", QAccessible::Button, "Sprawdź wersje");
    wiersz("update", "Button2", QAccessible::Button, "Pobierz");
    wiersz("about", "ProgramIcon", QAccessible::Graphic, "Logo programu");
    wiersz("about", "OKButton", QAccessible::Button, "OK");
    wiersz("viewer", "RichEdit1", QAccessible::EditableText, "Treść dokumentu");
}

// The name is compared exactly, so letter case and punctuation count: "Podaj hasło:" needs its
// colon and "serwer" its small letter.
void TstAccessibility::controlsAreNamedAsAPersonSaysThem()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget *w = okno(window)->findChild<QWidget *>(control);
    QVERIFY(w);
    QAccessibleInterface *a = dostep(w);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(int(a->role()), role);
}

void TstAccessibility::noControlGoesUnnamed_data()
{
    QTest::addColumn<QString>("window");
    // Parts hidden at first that the window's own steps show.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("main") << "main" << QStringList{};
    QTest::newRow("options") << "options" << QStringList{"Panel1"};
    QTest::newRow("password") << "password" << QStringList{};
    // The input edit is named by each prompt (inputBoxIsNamedByItsPrompt).
    QTest::newRow("message") << "message" << QStringList{"Memo1", "Gauge1", "BitBtn2"};
    QTest::newRow("update") << "update" << QStringList{"Button2"};
    QTest::newRow("about") << "about" << QStringList{};
    QTest::newRow("viewer") << "viewer" << QStringList{};
}

// Gathers the nameless controls of a window before comparing, so one failure lists them all with
// their classes.
void TstAccessibility::noControlGoesUnnamed()
{
    QFETCH(QString, window);
    QFETCH(QStringList, shown);
    QWidget *w = okno(window);
    // Must come before the sweep, which passes over hidden controls. Each name listed in the data
    // has to exist in the window, as the result of the search is used unchecked.
    for (const QString &n : shown)
        w->findChild<QWidget *>(n)->setVisible(true);
    QStringList bezNazwy;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        // The search also reaches into child windows, which the first test drops. isVisibleTo()
        // asks whether the control would show if the window did, so the window itself need not be
        // on screen.
        if (c->window() != w || !jestKontrolka(c) || czescQt(c) || !c->isVisibleTo(w))
            continue;
        // A name of nothing but spaces counts as none.
        if (dostep(c)->text(QAccessible::Name).trimmed().isEmpty())
            bezNazwy << c->objectName() + QLatin1Char(' ') + c->metaObject()->className();
    }
    QCOMPARE(bezNazwy.join(QStringLiteral(", ")), QString());
    QVERIFY(!dostep(w)->text(QAccessible::Name).isEmpty()); // the caption
}

// Compares the entries read through accessibility with the box's own item texts, before and after
// a pick.
void TstAccessibility::dropDownsExposeOnlyTheShownField()
{
    Glowne *m = glowne();
    auto dzieci = [](QComboBox *c) {
        // Qt exposes a combo box's drop-down list as its first child. Where that is missing or has
        // another role, the marker text makes the comparison fail readably instead of using a null
        // pointer.
        QAccessibleInterface *lista = dostep(c)->child(0);
        QStringList t;
        if (!lista || lista->role() != QAccessible::List)
            return QStringList{QStringLiteral("(no list)")};
        for (int i = 0; i < lista->childCount(); ++i)
            t << lista->child(i)->text(QAccessible::Name);
        return t;
    };
    auto pozycje = [](QComboBox *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    };
    // Without this, two empty lists would compare equal and prove nothing.
    QVERIFY(m->DBLookupComboBox1->count() > 1);
    QCOMPARE(dzieci(m->DBLookupComboBox1), pozycje(m->DBLookupComboBox1));
    // Pins a real entry, because the comparison above would also pass if both sides showed the
    // wrong field.
    QCOMPARE(dzieci(m->DBLookupComboBox1).first(), QStringLiteral("Agregaty"));

    // A picked entry is the query's current row; the list reads it by name.
    QVERIFY(chooseEntry(m->DBLookupComboBox1, QStringLiteral("Pługi")));
    QCOMPARE(m->UniQuery1->asText(QStringLiteral("nazwa")), QStringLiteral("Pługi"));
    QCOMPARE(dostep(m->DBLookupComboBox1)->text(QAccessible::Value), QStringLiteral("Pługi"));
    // Read after "Pługi" is picked in the first box; the four makers below are those expected for
    // that group, in this order.
    QCOMPARE(dzieci(m->DBLookupComboBox2), pozycje(m->DBLookupComboBox2));
    QCOMPARE(pozycje(m->DBLookupComboBox2),
             (QStringList{"Agromet", "Firma usunięta", "Przykład", "Stara Firma"}));
    QVERIFY(chooseEntry(m->DBLookupComboBox2, QStringLiteral("Przykład")));
    QCOMPARE(m->UniQuery2->asText(QStringLiteral("nazwa")), QStringLiteral("Przykład"));
    // The item's data carries the row's id, kept out of the texts read aloud. It must match the id
    // in the query's current row.
    const int row = m->DBLookupComboBox2->currentIndex();
    QCOMPARE(m->DBLookupComboBox2->itemData(row).toString(),
             m->UniQuery2->asText(QStringLiteral("id")));
}

void TstAccessibility::inputBoxIsNamedByItsPrompt()
{
    TAlarmF *a = okna().AlarmF();
    QString nazwa;
    // Set up before PodajNapis(), which runs the box modally: the name is read while the box is
    // up, and reject() then ends it so the call can return.
    gdyModalne(this, a, [a, &nazwa] {
        nazwa = dostep(a->Edit1)->text(QAccessible::Name);
        a->reject();
    });
    // Qt can take an ampersand in a label as a shortcut mark. The prompt has one to check that it
    // survives whole in both the name and the label.
    a->PodajNapis(QStringLiteral("Nazwa & typ"));
    QCOMPARE(nazwa, QStringLiteral("Nazwa & typ"));
    QCOMPARE(a->StaticText1->text(), QStringLiteral("Nazwa & typ"));
}

// Each order starts with the control that holds the focus once the window is shown, and lists
// every stop up to the return to it. A control missing from the list must not take the focus by
// Tab.
void TstAccessibility::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("main: toolbar left to right, the lists")
        << "main" << QStringList{"DBLookupComboBox1", "DBLookupComboBox2", "BitBtn2",
                                 "BitBtn1",           "DBGrid1",           "DBGrid2"};
    QTest::newRow("options with the custom fields")
        << "options" << QStringList{"PageControl1", "ComboBox4", "Edit1",   "Edit2",  "Edit3",
                                    "Edit4",        "Edit5",     "BitBtn1", "BitBtn2"};
    QTest::newRow("password") << "password" << QStringList{"Password", "OKBtn", "CancelBtn"};
    QTest::newRow("update") << "update" << QStringList{"Button1", "Button2"};
    QTest::newRow("about: OK, then the links")
        << "about" << QStringList{"OKButton", "Comments", "Label3"};
    QTest::newRow("viewer") << "viewer" << QStringList{"RichEdit1", "BitBtn1"};
}

void TstAccessibility::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QWidget *w = okno(window);
    // Picked before the walk because this row expects Edit1 to Edit5 among the stops.
    if (auto *o = qobject_cast<TOpcjeF *>(w))
        o->ComboBox4->setCurrentIndex(Profile::Wlasne);
    // Tab passes over hidden widgets, so Button2 has to be shown to be a stop.
    if (auto *u = qobject_cast<TAktualF *>(w))
        u->Button2->show();
    if (w == oknoGlowne()) { // a machine list with rows to move over
        Glowne *m = glowne();
        QVERIFY(chooseEntry(m->DBLookupComboBox1, QStringLiteral("Pługi")));
        QVERIFY(chooseEntry(m->DBLookupComboBox2, QStringLiteral("Przykład")));
    }
    // Shown as the program shows it, without a modal loop, and walked with the
    // Tab key from the control that holds the focus then, round to it again.
    w->show();
    // Waits for activation, as key presses and focus changes depend on the window being active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList kolejno;
    // Runs once more than there are stops, noting the focus before each Tab. For "update", with
    // two stops, it notes Button1, Button2, Button1, which shows that the round closes.
    for (int i = 0; i <= order.size(); ++i) {
        kolejno << nazwaFokusu(w);
        // The focus is looked up afresh for each press; with none, the key goes to the window and
        // the walk has "(none)" at that place.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Tab);
    }
    QCOMPARE(kolejno.join(u' '), (order + QStringList{order.first()}).join(u' '));
    w->hide();
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
