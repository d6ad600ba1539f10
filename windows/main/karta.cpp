#include "windows/main/karta.h"

#include "base/errors.h"
#include "catalogue/client/query.h"
#include "catalogue/katalog.h"
#include "catalogue/pictures/obrazek.h"
#include "windows/common/kolumnysiatki.h"
#include "windows/main/dbfield.h"
#include "windows/main/wskaznikwiersza.h"

#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableView>

#include <limits>

Karta::Karta(Katalog *katalog, HttpClient *http, Zapytanie *grupy, Zapytanie *firmy,
             QWidget *parent)
    : QWidget(parent), m_katalog(katalog), m_http(http), m_grupy(grupy), m_firmy(firmy)
{
    setObjectName(QStringLiteral("Panel2"));
    setAccessibleName(QStringLiteral("Karta maszyny"));
    UniQuery4 = new Zapytanie(katalog, this);
    UniQuery4->setObjectName(QStringLiteral("UniQuery4"));
    UniQuery5 = new Zapytanie(katalog, this);
    UniQuery5->setObjectName(QStringLiteral("UniQuery5"));
    budujKarte();
    // The closed catalogue empties the record and the grid; the machine read
    // from it and its picture go with them.
    connect(katalog, &Katalog::zamyka, this, [this] {
        ukryjObrazek();
        if (!m_dane.rekord.names.isEmpty()) {
            m_dane = DaneMaszyny();
            emit zmieniona();
        }
    });
}

void Karta::budujKarte()
{
    auto label = [this](const QString &text, int x, int y) {
        auto *l = new QLabel(text, this);
        l->move(x, y);
        // The captions were laid out for a narrow font: shrink one that would run
        // under its field (which starts at 89) until it fits. Measured on the font
        // alone, the label takes the font once.
        QFont f = l->font();
        const QFont zwykla = f;
        while (x + QFontMetrics(f).horizontalAdvance(text) > 87 && f.pointSizeF() > 6.0)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        if (f != zwykla)
            l->setFont(f);
        l->adjustSize();
        return l;
    };
    auto edit = [this](const QString &name, int x, int y, int w) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 21);
        // Read only, not disabled: selectable, copyable, in the normal text colour;
        // Tab still passes them by, as it passed the disabled fields.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        // Show the catalogue's whole text, however long (the default limit cuts at 32767).
        e->setMaxLength(std::numeric_limits<int>::max());
        return e;
    };
    // Each caption is its field's label, so the field is named by it.
    QLabel *l = label(QStringLiteral("Id"), 18, 9);
    l->setObjectName(QStringLiteral("Label1"));
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(89, 9, 65, 17);
    DBText1->setAccessibleDescription(QStringLiteral("Id"));
    l->setBuddy(DBText1);
    l = label(QStringLiteral("Nazwa"), 18, 35);
    l->setObjectName(QStringLiteral("Label2"));
    DBEdit1 = edit(QStringLiteral("DBEdit1"), 89, 27, 200);
    l->setBuddy(DBEdit1);
    l = label(QStringLiteral("Typ"), 18, 62);
    l->setObjectName(QStringLiteral("Label3"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), 89, 54, 200);
    l->setBuddy(DBEdit2);
    l = label(QStringLiteral("Producent"), 18, 85);
    l->setObjectName(QStringLiteral("Label4"));
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 89, 77, 200);
    l->setBuddy(DBEdit3);
    l = label(QStringLiteral("Grupa maszyn"), 18, 112);
    l->setObjectName(QStringLiteral("Label5"));
    DBEdit4 = edit(QStringLiteral("DBEdit4"), 89, 104, 200);
    l->setBuddy(DBEdit4);
    l = label(QStringLiteral("Cena (tys.zł)"), 18, 139);
    l->setObjectName(QStringLiteral("Label6"));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 89, 131, 104);
    l->setBuddy(DBEdit5);
    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(209, 135, 65, 17);
    DBText2->setAccessibleDescription(QStringLiteral("Data ceny"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(304, 9, 201, 143);
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("Zdjęcie maszyny"));
    Image1->hide();
    DBGrid2 = siatkaDanych(this, QStringLiteral("DBGrid2"), QStringLiteral("Parametry maszyny"));
    DBGrid2->setGeometry(6, 158, 499, 251);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setModel(UniQuery5->model());
    l = label(QStringLiteral("Uwagi"), 6, 431);
    l->setObjectName(QStringLiteral("Label7"));
    DBEdit6 = new QPlainTextEdit(this);
    DBEdit6->setObjectName(QStringLiteral("DBEdit6"));
    DBEdit6->setGeometry(89, 431, 416, 21);
    DBEdit6->setReadOnly(true);
    DBEdit6->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    DBEdit6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line shows at the designed 21 pixels: no margins around it.
    DBEdit6->document()->setDocumentMargin(1);
    DBEdit6->setFrameShape(QFrame::StyledPanel);
    DBEdit6->setTabChangesFocus(true);
    DBEdit6->setFocusPolicy(Qt::ClickFocus);
    l->setBuddy(DBEdit6);

    PoleDBText1 = new PoleDanych(DBText1);
    PoleDBEdit1 = new PoleDanych(DBEdit1);
    PoleDBEdit2 = new PoleDanych(DBEdit2);
    PoleDBEdit3 = new PoleDanych(DBEdit3);
    PoleDBEdit4 = new PoleDanych(DBEdit4);
    PoleDBEdit5 = new PoleDanych(DBEdit5);
    PoleDBEdit6 = new PoleDanych(DBEdit6);
    PoleDBText2 = new PoleDanych(DBText2);
    for (PoleDanych *p :
         {PoleDBText1, PoleDBEdit1, PoleDBEdit2, PoleDBEdit5, PoleDBEdit6, PoleDBText2})
        p->setSource(UniQuery4);
}

void Karta::ustawKolumnyParametrow()
{
    const CatalogueModel *rec = UniQuery5->model();
    ukryjKolumne(DBGrid2, rec, Pola::id);
    // The designed widths at least, wider where a title or a value needs it.
    for (const auto &[pole, szerokosc] :
         {std::pair{"parametr", 100}, std::pair{"wartość", 50}, std::pair{"min", 50},
          std::pair{"max", 50}, std::pair{"jednostka", 50}, std::pair{"uwagi", 90}}) {
        const QString nazwa = QString::fromUtf8(pole);
        ustawKolumne(DBGrid2, rec, nazwa, szerokosc);
        const int col = rec->column(nazwa);
        if (col < 0)
            continue;
        DBGrid2->resizeColumnToContents(col);
        // A very long remark stays in its tooltip rather than push the rest away.
        DBGrid2->setColumnWidth(col, std::clamp(DBGrid2->columnWidth(col), szerokosc, 260));
    }
    ukryjKolumne(DBGrid2, rec, Pola::typ);
}

void Karta::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rozmiesc();
}

namespace
{
// The picture's room at the card's size: it grows with the width, and in height
// by up to its own height again.
QRect pokojObrazka(int dx, int dy)
{
    const int pola = std::min(dx / 3, 250);
    return {304 + pola, 9, 201 + dx - pola, 143 + std::min(dy / 3, 143)};
}
} // namespace

std::pair<QSize, Qt::AspectRatioMode> Karta::miejsceObrazka() const
{
    const int dx = std::max(0, width() - szerokoscBazowa);
    const int dy = std::max(0, height() - wysokoscBazowa);
    if (dx == 0 && dy == 0)
        return {QSize(201, 143), Qt::IgnoreAspectRatio};
    return {pokojObrazka(dx, dy).size(), Qt::KeepAspectRatio};
}

void Karta::rozmiesc()
{
    const int dx = std::max(0, width() - szerokoscBazowa);
    const int dy = std::max(0, height() - wysokoscBazowa);
    // The fields take a third of the new width, the picture the rest.
    const int pola = std::min(dx / 3, 250);
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        e->resize(200 + pola, 21);
    // The parameter grid gets the height the picture's room leaves.
    const QRect pokoj = pokojObrazka(dx, dy);
    QRect obraz(304, 9, 201, 143);
    if ((dx > 0 || dy > 0) && !m_obraz.isNull()) {
        // At its aspect ratio, never above its own size, centred in the room.
        QSize s = m_rozmiarObrazka;
        if (s.width() > pokoj.width() || s.height() > pokoj.height())
            s.scale(pokoj.size(), Qt::KeepAspectRatio);
        s = s.expandedTo({1, 1});
        obraz = QRect(QPoint(pokoj.left() + (pokoj.width() - s.width()) / 2, pokoj.top()), s);
    }
    Image1->setGeometry(obraz);
    // Decoded at the size shown, so painting never scales a larger picture.
    if (!m_obraz.isNull() && m_obraz.size() != obraz.size() && !m_plikObrazka.isEmpty()) {
        const QImage nowy = obrazJpeg(m_plikObrazka, obraz.size(), Qt::IgnoreAspectRatio);
        if (!nowy.isNull()) {
            m_obraz = nowy;
            Image1->setPixmap(QPixmap::fromImage(m_obraz));
        }
    }
    const int gora = pokoj.y() + pokoj.height() + 6;
    // The remarks grow by up to three lines at the foot of the card.
    const int uwagi = std::min(dy / 5, 3 * DBEdit6->fontMetrics().lineSpacing());
    const int dol = 431 + dy - uwagi;
    DBGrid2->setGeometry(6, gora, 499 + dx, dol - 22 - gora);
    DBEdit6->setGeometry(89, dol, 416 + dx, 21 + uwagi);
    if (auto *l = findChild<QLabel *>(QStringLiteral("Label7")))
        l->move(6, dol);
}

void Karta::wczytaj(const KluczMaszyny &klucz)
{
    // Everything is read before anything on the card changes.
    const auto [rozmiar, tryb] = miejsceObrazka();
    pokaz(wczytajDaneMaszyny(*m_katalog, m_http, klucz, rozmiar, tryb));
}

void Karta::pokaz(DaneMaszyny dane)
{
    ukryjObrazek();
    const QString id = dane.klucz.maszynaId;
    UniQuery4->setResult(dane.rekord, Prosba::maszyna(id));
    PoleDBText1->setFieldName(Pola::id);
    PoleDBEdit1->setFieldName(Pola::nazwa);
    PoleDBEdit2->setFieldName(Pola::typ);
    PoleDBEdit3->setFieldName(Pola::nazwa);
    PoleDBEdit4->setFieldName(Pola::nazwa);
    PoleDBEdit5->setFieldName(Pola::cena);
    PoleDBEdit6->setFieldName(Pola::uwagi);
    PoleDBText2->setFieldName(Pola::cenaData);
    UniQuery5->setResult(dane.tabelaParametrow, Prosba::parametry(id));
    ustawKolumnyParametrow();
    // A machine on the card: its firm and group are the lists' chosen rows.
    PoleDBEdit3->setSource(m_firmy);
    PoleDBEdit4->setSource(m_grupy);

    const std::optional<KorvaloError> blad = dane.bladObrazka;
    if (!dane.obrazek.isNull())
        pokazObraz(dane.obrazek, dane.plikObrazka, dane.adresObrazka);
    // The file stays with the card alone, not with copies of its data.
    dane.plikObrazka.clear();
    m_dane = std::move(dane);
    emit zmieniona();
    if (blad)
        throw *blad;
}

void Karta::oproznij()
{
    UniQuery4->close();
    UniQuery5->close();
    // No machine on the card: the firm and group fields go blank.
    PoleDBEdit3->setSource(UniQuery4);
    PoleDBEdit4->setSource(UniQuery4);
    ukryjObrazek();
    m_dane = DaneMaszyny();
    emit zmieniona();
}

void Karta::ukryjObrazek()
{
    Image1->hide();
    Image1->clear();
    m_obraz = QImage();
    m_plikObrazka.clear();
    m_rozmiarObrazka = QSize();
    m_adresObrazka.clear();
}

void Karta::pokazObraz(const QImage &obraz, const QByteArray &plik, const QString &adres)
{
    m_obraz = obraz;
    m_plikObrazka = plik;
    m_rozmiarObrazka = rozmiarJpeg(plik);
    if (!m_rozmiarObrazka.isValid())
        m_rozmiarObrazka = obraz.size();
    Image1->setPixmap(QPixmap::fromImage(obraz));
    rozmiesc();
    Image1->show();
    m_adresObrazka = adres;
}

void Karta::PokazObrazek(const QString &adres)
{
    m_adresObrazka.clear();
    const std::optional<QByteArray> plik =
        pobierzObrazek(m_http, adres, m_katalog->pracaBezPolaczenia());
    if (!plik)
        return;
    // Decoded at the size the card shows it with.
    const auto [rozmiar, tryb] = miejsceObrazka();
    const QImage obraz = obrazJpeg(*plik, rozmiar, tryb);
    if (obraz.isNull())
        throw KorvaloError(KorvaloError::Kind::Picture,
                           QStringLiteral("The picture is not a valid JPEG image"));
    pokazObraz(obraz, *plik, adres);
    m_dane.adresObrazka = adres;
}

bool Karta::jestMaszyna() const
{
    return UniQuery4->isActive() && !UniQuery4->isEmpty();
}

KluczMaszyny Karta::klucz() const
{
    if (!jestMaszyna())
        return {};
    KluczMaszyny k = m_dane.klucz;
    k.nazwa = m_dane.nazwa;
    k.typ = m_dane.typ;
    return k;
}

QString Karta::nazwaDoSzukania() const
{
    return DBEdit1->text() + QStringLiteral(" ") + DBEdit2->text() + QStringLiteral(" ") +
           DBEdit3->text();
}
