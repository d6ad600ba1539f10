/*
 * Compares machines side by side in a window, one column per machine, and exports the result as
 * CSV, PDF or print. m_maszyny and m_miniatury are parallel lists: index i in both is column i of
 * the table, so they must change together. Changes to the set end in odswiez, which rebuilds
 * m_tabela from the machines, feeds the model and updates the widgets; the exports then read
 * m_tabela, not the grid. m_kluczBazy ties the set to one database: nowaBaza reloads the machines
 * when the key is the same and clears them when it differs.
 */
#include "windows/compare/PorownanieU.h"

#include "base/stanuzytkownika.h"
#include "base/zawijanie.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "logic/compare/drukporownania.h"
#include "logic/compare/modelporownania.h"
#include "logic/export/csv.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"
#include "windows/common/errordisplay.h"
#include "windows/common/messagebox.h"
#include "windows/common/nawigacja.h"
#include "windows/common/placement.h"
#include "windows/common/podlacz.h"
#include "windows/compare/ramkakolumny.h"
#include "windows/export/dialogi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The box a thumbnail is fitted into; the header also reserves this height above each title.
const QSize rozmiarMiniatury(96, 72);
const QString kKluczRozmiaru = QStringLiteral("porownanie/rozmiar");

// Column titles of machines: the thumbnail above name, type and manufacturer.
class NaglowekMaszyn : public QHeaderView
{
public:
    explicit NaglowekMaszyn(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // A header made by hand is not clickable by default, and without this sectionClicked would
        // not be emitted, so no machine could be chosen. Bottom alignment keeps the title clear of
        // the thumbnail above it.
        setSectionsClickable(true);
        setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }

    // The widest a machine's column grows to fit its title and values.
    static constexpr int najszersza = 240;

protected:
    // Name, type and manufacturer, each wrapped at blanks to the widest column.
    QString tytul(int logicalIndex) const
    {
        // The limit leaves room for the padding that sectionSizeFromContents adds back. With a
        // header margin of 4, lines are wrapped at 240 - 8 - 4 = 228 pixels, and 228 + 12 gives
        // 240 again. Change the padding in both places.
        const QFontMetrics fm(font());
        const int margines = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const auto miara = [&fm](const QString &t) { return double(fm.horizontalAdvance(t)); };
        QStringList linie;
        const QString t = model()->headerData(logicalIndex, orientation()).toString();
        for (const QString &l : t.split(u'\n'))
            linie << linieWSpacjach(l, miara, najszersza - 2 * margines - 4);
        return linie.join(u'\n');
    }

    // The base paints from this option, so the text drawn is the same wrapped title that
    // sectionSizeFromContents measures.
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = tytul(logicalIndex);
    }

    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const int margines = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const QSize tekst = QFontMetrics(font()).size(0, tytul(logicalIndex)) +
                            QSize(2 * margines + 4, 2 * margines);
        // A short title still gets 120 pixels, enough for the 96 of a thumbnail. The 8 extra
        // pixels of height are the 4 that paintSection leaves above the picture and 4 more between
        // it and the title.
        return {std::clamp(tekst.width(), 120, najszersza),
                rozmiarMiniatury.height() + tekst.height() + 8};
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The base leaves an empty clip behind.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // Drawn after the base, whose background would otherwise cover it. A machine without a
        // picture has a null pixmap and shows its title alone.
        const QPixmap p =
            model()
                ->headerData(logicalIndex, orientation(), ModelPorownania::RolaMiniatury)
                .value<QPixmap>();
        if (p.isNull())
            return;
        const QSize s = p.size().scaled(rozmiarMiniatury, Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(QPoint(rect.center().x() - s.width() / 2, rect.top() + 4), s), p);
    }
};

// Fits the picture into the thumbnail box and keeps its proportions: 6000 × 4000 becomes 96 × 64.
// A null image gives a null pixmap, so a machine without a picture still takes its place in
// m_miniatury.
QPixmap miniatura(const QImage &obrazek)
{
    if (obrazek.isNull())
        return {};
    return QPixmap::fromImage(
        obrazek.scaled(rozmiarMiniatury, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPushButton *przycisk(QWidget *rodzic, const QString &nazwa, const QString &tekst)
{
    auto *b = new QPushButton(tekst, rodzic);
    b->setObjectName(nazwa);
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Builds the widgets first, then the connections, and calls odswiez last, because that touches the
// grid, the labels, the buttons and Usun1. The grid gets its header and model before anything is
// connected to them: setModel creates a new selection model, and a connection to an earlier one
// would be lost.
TPorownanieF::TPorownanieF(Nawigacja *nawigacja, QWidget *rodzic)
    : QWidget(rodzic, Qt::Window), m_nawigacja(nawigacja)
{
    setObjectName(QStringLiteral("PorownanieF"));
    setWindowTitle(QStringLiteral("Porównanie maszyn"));
    resize(820, 520);

    auto *uklad = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    uklad->addWidget(Label1);

    Label2 = new QLabel(QStringLiteral("Dodaj maszyny przez Maszyny → Dodaj do porównania "
                                       "(Ctrl+D) lub z okna Szukaj maszyny"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    uklad->addWidget(Label2);

    CheckBox1 = new QCheckBox(QStringLiteral("Tylko różnice"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    uklad->addWidget(CheckBox1);

    m_model = new ModelPorownania(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Porównanie maszyn"));
    StringGrid1->setHorizontalHeader(new NaglowekMaszyn(StringGrid1));
    StringGrid1->setModel(m_model);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A machine is chosen by its column title alone; a cell click chooses
    // nothing, and the choice is a frame that leaves the marks as they are.
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectColumns);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setItemDelegate(new RamkaKolumny(StringGrid1));
    StringGrid1->verticalHeader()->setHighlightSections(false);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(150);
    uklad->addWidget(StringGrid1, 1);
    budujOdniesienie();
    uklad->addWidget(Legenda);

    auto *przyciski = new QHBoxLayout;
    Button1 = przycisk(this, QStringLiteral("Button1"), QStringLiteral("Usuń"));
    Button2 = przycisk(this, QStringLiteral("Button2"), QStringLiteral("Wyczyść"));
    Button3 = przycisk(this, QStringLiteral("Button3"), QStringLiteral("CSV..."));
    Button4 = przycisk(this, QStringLiteral("Button4"), QStringLiteral("PDF..."));
    Button5 = przycisk(this, QStringLiteral("Button5"), QStringLiteral("Drukuj..."));
    Button6 = przycisk(this, QStringLiteral("Button6"), QStringLiteral("Zamknij"));
    Button7 = przycisk(this, QStringLiteral("Button7"), QStringLiteral("Otwórz zestaw..."));
    Button8 = przycisk(this, QStringLiteral("Button8"), QStringLiteral("Zapisz zestaw..."));
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    przyciski->addStretch(1);
    przyciski->addWidget(Button7);
    przyciski->addWidget(Button8);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);
    przyciski->addWidget(Button5);
    przyciski->addStretch(1);
    przyciski->addWidget(Button6);
    uklad->addLayout(przyciski);

    // podlacz puts each handler inside the error display, so a handler may simply throw, for
    // instance when a file can't be written.
    podlacz(Button1, &QPushButton::clicked, this, &TPorownanieF::usunZaznaczona);
    podlacz(Button2, &QPushButton::clicked, this, &TPorownanieF::wyczyscClick);
    podlacz(Button3, &QPushButton::clicked, this, &TPorownanieF::zapiszCsvClick);
    podlacz(Button4, &QPushButton::clicked, this, &TPorownanieF::zapiszPdfClick);
    podlacz(Button5, &QPushButton::clicked, this, &TPorownanieF::drukujClick);
    podlacz(Button6, &QPushButton::clicked, this, &TPorownanieF::zamknijClick);
    podlacz(Button7, &QPushButton::clicked, this, &TPorownanieF::otworzZestawClick);
    podlacz(Button8, &QPushButton::clicked, this, &TPorownanieF::zapiszZestawClick);
    Zamknij1 = new QAction(QStringLiteral("Zamknij"), this);
    Zamknij1->setObjectName(QStringLiteral("Zamknij1"));
    Zamknij1->setShortcut(QKeySequence(Qt::Key_Escape));
    Usun1 = new QAction(QStringLiteral("Usuń"), this);
    Usun1->setObjectName(QStringLiteral("Usun1"));
    Usun1->setShortcut(QKeySequence(QKeySequence::Delete));
    // A shortcut works only when its action belongs to a widget. Esc needs one here because a
    // plain QWidget, unlike a QDialog, does not close on it.
    addAction(Zamknij1);
    addAction(Usun1);
    podlacz(Zamknij1, &QAction::triggered, this, &TPorownanieF::zamknijClick);
    podlacz(Usun1, &QAction::triggered, this, &TPorownanieF::usunZaznaczona);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { odswiez(); });
    // Open when the program ends: its size is kept all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // A window already hidden had its size saved by hideEvent.
        if (isVisible())
            zapamietajRozmiar();
    });
    // Connected by hand because podlacz drops the signal's arguments and the handler needs the
    // column; the guard is therefore written out.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) {
                ErrorDisplay::guarded([this, kolumna] { naglowekDwuklik(kolumna); });
            });
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int kolumna) {
                // Goes straight to the selection model, because the view's NoSelection mode stops
                // its own ways of selecting. ClearAndSelect leaves one column chosen at a time.
                StringGrid1->selectionModel()->select(m_model->index(0, kolumna),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Columns);
            });
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ustawPrzyciski(); });
    odswiez();
}

bool TPorownanieF::tylkoRoznice() const
{
    return CheckBox1->isChecked();
}

// The same machine is recognised by maszynaId alone; group and firm are not compared. That test
// comes before the limit, so adding a machine already present to a full set gives JuzJest and no
// message. The data is loaded before dodajDane is entered, so a load that throws leaves the set as
// it was.
OpisyPorownania::Dodanie TPorownanieF::dodaj(const KluczMaszyny &klucz)
{
    using OpisyPorownania::Dodanie;
    for (const DaneMaszyny &m : std::as_const(m_maszyny)) {
        if (m.klucz.maszynaId == klucz.maszynaId)
            return Dodanie::JuzJest;
    }
    if (m_maszyny.size() >= NajwiecejMaszyn) {
        MessageBoxes::plain(QStringLiteral("Można porównać najwyżej 6 maszyn"));
        return Dodanie::Pelne;
    }
    // Six photos of 6000 × 4000 pixels would take 576 MB at their own size.
    dodajDane(wczytajIstniejacaMaszyne(*m_nawigacja->katalog(), m_nawigacja->http(), klucz,
                                       najwiekszyObrazekPorownania()));
    return Dodanie::Dodano;
}

void TPorownanieF::dodajDane(const DaneMaszyny &dane)
{
    // The first machine decides which database the set belongs to; nowaBaza later compares against
    // this key.
    if (m_maszyny.isEmpty())
        m_kluczBazy = m_nawigacja->katalog()->kluczBazy();
    Label1->hide();
    m_maszyny << dane;
    m_miniatury << miniatura(dane.obrazek);
    odswiez();
}

// An index outside the set is ignored. Both lists lose the same index, and usunietoKolumne learns
// of it before odswiez rebuilds the table from the shortened set.
void TPorownanieF::usun(int kolumna)
{
    if (kolumna < 0 || kolumna >= m_maszyny.size())
        return;
    m_maszyny.removeAt(kolumna);
    m_miniatury.removeAt(kolumna);
    usunietoKolumne(kolumna);
    odswiez();
}

void TPorownanieF::wyczysc()
{
    ustawMaszyny({});
}

// Replaces the whole set and makes the thumbnails anew, in the same order. The -1 passed to
// usunietoKolumne stands for no single column. m_kluczBazy is left alone, and neither the limit
// nor duplicates are checked here.
void TPorownanieF::ustawMaszyny(const QList<DaneMaszyny> &maszyny)
{
    m_maszyny = maszyny;
    m_miniatury.clear();
    for (const DaneMaszyny &m : maszyny)
        m_miniatury << miniatura(m.obrazek);
    usunietoKolumne(-1);
    Label1->hide();
    odswiez();
}

// The first showing sets the size and only then centres the window, since centring depends on the
// size. Later a hidden window comes back where it was, moved only if it no longer fits the screen,
// and a visible one is just brought to the front.
void TPorownanieF::pokaz(QWidget *nad)
{
    if (!m_bylPokazany) {
        m_bylPokazany = true;
        // The size the user left it at, else wide enough for the set.
        const QSize zapamietany = StanUzytkownika::rozmiar(kKluczRozmiaru);
        if (zapamietany.isValid())
            resize(zapamietany);
        else
            dopasujRozmiar();
        wysrodkujNad(this, nad);
    } else if (!isVisible()) {
        naEkranie(this, nad);
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// A minimised or maximised window is skipped, as its size is not one the user chose, and so is a
// window never shown, which still has the size from the constructor.
void TPorownanieF::zapamietajRozmiar() const
{
    if (m_bylPokazany && !isMinimized() && !isMaximized())
        StanUzytkownika::zapiszRozmiar(kKluczRozmiaru, size());
}

// Closing the window hides it, so this covers the Zamknij button, Esc and the title bar alike.
void TPorownanieF::hideEvent(QHideEvent *event)
{
    zapamietajRozmiar();
    QWidget::hideEvent(event);
}

void TPorownanieF::dopasujRozmiar()
{
    // Wide enough for every machine of the set, as far as the screen allows.
    int szer = StringGrid1->verticalHeader()->sizeHint().width() + 2 * StringGrid1->frameWidth() +
               StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_model->columnCount(); ++c)
        szer += StringGrid1->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    szer += m.left() + m.right();
    const QScreen *ekran = screen();
    const int najwiecej = ekran ? ekran->availableGeometry().width() * 9 / 10 : szer;
    // Never narrower than now and never wider than nine tenths of the screen. On a 1920 pixel
    // screen the limit is 1728: from a width of 820, a need of 2000 gives 1728 and a need of 600
    // stays at 820. The inner max keeps the upper bound from falling below the lower one on a
    // small screen, which std::clamp requires.
    resize(std::clamp(szer, width(), std::max(width(), najwiecej)), height());
}

// The same key means the same database, perhaps answered from another source, so the machines are
// kept and read again. Another key makes the old machine keys meaningless, and the set is cleared;
// an empty set only takes over the key, without a notice.
void TPorownanieF::nowaBaza(const QString &kluczBazy)
{
    if (kluczBazy == m_kluczBazy) {
        wczytajZBiezacego();
        return;
    }
    m_kluczBazy = kluczBazy;
    if (m_maszyny.isEmpty())
        return;
    wyczysc();
    // Must follow wyczysc, which hides Label1 through ustawMaszyny.
    Label1->setText(QStringLiteral("Zmieniono bazę danych — porównanie wyczyszczone"));
    Label1->show();
}

void TPorownanieF::wczytajZBiezacego()
{
    Katalog *katalog = m_nawigacja->katalog();
    // A null time stands for the server. Machines whose stanDysku equals this value are skipped
    // below, so only those read from another source, or from a disk copy of another date, are
    // loaded again.
    const QDateTime teraz = katalog->zDysku() ? katalog->stanZ() : QDateTime();
    bool zmiana = false;
    for (qsizetype i = 0; i < m_maszyny.size(); ++i) {
        if (m_maszyny[i].stanDysku == teraz)
            continue;
        // A machine the source now answering does not have keeps its column and
        // its mark; a failure is said once and the rest keep theirs too.
        const bool ok = ErrorDisplay::guarded([&] {
            DaneMaszyny d = wczytajDaneMaszyny(*katalog, m_nawigacja->http(), m_maszyny[i].klucz,
                                               najwiekszyObrazekPorownania(), Qt::KeepAspectRatio);
            // Leaves only the lambda: the column stays as it is and the loop goes on to the next
            // machine.
            if (!d.jest())
                return;
            d.plikObrazka.clear();
            // The thumbnail has to be made before d is moved from on the next line.
            m_miniatury[i] = miniatura(d.obrazek);
            m_maszyny[i] = std::move(d);
            zmiana = true;
        });
        if (!ok)
            break;
    }
    // One refresh after the loop serves all replaced machines, including those done before a
    // failure ended it.
    if (zmiana)
        odswiez();
}

// Brings everything in line with m_maszyny and the check box; call it after any change to either.
// The model is filled before dopasujKolumny, which measures its contents, and the signal goes out
// last, so receivers find the window already up to date.
void TPorownanieF::odswiez()
{
    m_tabela = zbudujTabele(m_maszyny);
    m_model->ustaw(m_tabela, m_miniatury, tylkoRoznice());
    Label2->setVisible(m_maszyny.isEmpty());
    dopasujKolumny();
    ustawPrzyciski();
    odswiezLegende();
    emit zmieniono();
}

void TPorownanieF::dopasujKolumny()
{
    StringGrid1->horizontalHeader()->setMinimumHeight(
        StringGrid1->horizontalHeader()->sizeHint().height());
    // Each machine's column as wide as its title and values need, up to a limit.
    StringGrid1->resizeColumnsToContents();
    // Long cell values could widen a column past the limit that the titles are wrapped to, so the
    // width is capped here as well.
    for (int c = 0; c < m_model->columnCount(); ++c)
        StringGrid1->setColumnWidth(
            c, std::min(StringGrid1->columnWidth(c), int(NaglowekMaszyn::najszersza)));
}

// Removing needs a chosen column, the other buttons handled here only a machine in the set.
// Button6 and Button7 are not touched, since closing and opening a saved set make sense with
// nothing to compare.
void TPorownanieF::ustawPrzyciski()
{
    const bool sa = !m_maszyny.isEmpty();
    Button1->setEnabled(sa && !StringGrid1->selectionModel()->selectedColumns().isEmpty());
    Button2->setEnabled(sa);
    Button3->setEnabled(sa);
    Button4->setEnabled(sa);
    Button5->setEnabled(sa);
    Button8->setEnabled(sa);
    // Disabling the action as well keeps the Delete key in step with the button.
    Usun1->setEnabled(Button1->isEnabled());
}

// Serves both Button1 and the Delete key. A header click leaves at most one column chosen, so the
// first is the one meant.
void TPorownanieF::usunZaznaczona()
{
    const QModelIndexList kolumny = StringGrid1->selectionModel()->selectedColumns();
    if (!kolumny.isEmpty())
        usun(kolumny.first().column());
}

void TPorownanieF::wyczyscClick()
{
    if (MessageBoxes::ask(QStringLiteral("Usunąć wszystkie maszyny z porównania?")))
        wyczysc();
}

QString TPorownanieF::proponowanaNazwa() const
{
    QStringList nazwy;
    for (const DaneMaszyny &m : m_maszyny)
        nazwy << m.nazwa;
    // Six long names could make an unwieldy file name, so the whole is cut at 120 characters; the
    // prefix takes 11 of them and leaves 109 for the names.
    return (QStringLiteral("Porównanie ") + nazwy.join(QStringLiteral(", "))).left(120);
}

void TPorownanieF::zapiszCsv(const QString &sciezka) const
{
    // Writes the table odswiez built last, with the same "Tylko różnice" choice as on the screen.
    // The text is complete before the file is touched.
    const QByteArray dane = tekstCsv(wierszeTekstu(m_tabela, tylkoRoznice(), QLocale()));
    zapiszAtomowo(sciezka, dane);
}

// Paints for the printer what zapiszPdf writes to a file: both pass the same table, filter,
// footer, locale and reference, so a change to one belongs in the other too.
void TPorownanieF::maluj(QPagedPaintDevice &urzadzenie) const
{
    malujPorownanie(urzadzenie, m_tabela, tylkoRoznice(),
                    stopkaTeraz(m_nawigacja->katalog()->nazwaBazy(), stanDyskuTabeli(m_tabela)),
                    QLocale(), odniesienie());
}

void TPorownanieF::zapiszPdf(const QString &sciezka) const
{
    zapiszAtomowo(sciezka, pdfPorownania(m_tabela, tylkoRoznice(),
                                         stopkaTeraz(m_nawigacja->katalog()->nazwaBazy(),
                                                     stanDyskuTabeli(m_tabela)),
                                         QLocale(), odniesienie()));
}

void TPorownanieF::zapiszCsvClick()
{
    const QString sciezka = DialogiZapisu::zapytajOPlik(
        this, QStringLiteral("Zapisz porównanie jako CSV"),
        proponowanaNazwaPliku(proponowanaNazwa(), QStringLiteral("csv")),
        QStringLiteral("CSV (*.csv)"));
    // An empty path means that no file was chosen, and nothing is written.
    if (!sciezka.isEmpty())
        zapiszCsv(sciezka);
}

void TPorownanieF::zapiszPdfClick()
{
    const QString sciezka = DialogiZapisu::zapytajOPlik(
        this, QStringLiteral("Zapisz porównanie jako PDF"),
        proponowanaNazwaPliku(proponowanaNazwa(), QStringLiteral("pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (!sciezka.isEmpty())
        zapiszPdf(sciezka);
}

void TPorownanieF::drukujClick()
{
    QPrinter drukarka(QPrinter::HighResolution);
    // The page is set up before the dialog gets the printer, so the dialog starts from the
    // comparison's own layout.
    ustawStronePorownania(drukarka);
    // The callback has its own guard, so a failure while painting is shown at once and does not
    // unwind through zapytajODruk.
    DialogiZapisu::zapytajODruk(drukarka, this,
                                [this](QPrinter &p) { ErrorDisplay::guarded([&] { maluj(p); }); });
}

void TPorownanieF::zamknijClick()
{
    close();
}

// Shows the machine of the double-clicked title in the main window. The first click of the pair
// has already chosen the column through sectionClicked. The set itself does not change: a machine
// that is no longer listed is reported, but its column stays.
void TPorownanieF::naglowekDwuklik(int kolumna)
{
    if (kolumna < 0 || kolumna >= m_maszyny.size())
        return;
    const KluczMaszyny &k = m_maszyny[kolumna].klucz;
    if (!m_nawigacja->pokazMaszyne(k.grupaId, k.firmaId, k.maszynaId))
        MessageBoxes::plain(QStringLiteral("Tej maszyny nie ma już na liście"));
}
