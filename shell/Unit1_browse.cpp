// Browsing: group and manufacturer lists, the machine card, its picture and
// the web search.
#include "shell/Unit1.h"

#include "catalogue/obrazek.h"
#include "catalogue/query.h"
#include "catalogue/settings.h"
#include "catalogue/statements.h"
#include "common/errors.h"
#include "common/kolumnalisty.h"
#include "common/messagebox.h"
#include "common/platform.h"
#include "shell/dbfield.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QUrl>

namespace
{
void ustawKolumne(QTableView *grid, const CatalogueModel *m, const QString &field, int width)
{
    const int col = m->column(field);
    if (col < 0)
        return;
    grid->setColumnHidden(col, false);
    grid->setColumnWidth(col, width);
}

void ukryjKolumne(QTableView *grid, const CatalogueModel *m, const QString &field)
{
    const int col = m->column(field);
    if (col >= 0)
        grid->setColumnHidden(col, true);
}
} // namespace

void TMainForm::ukryjObrazek()
{
    Image1->hide();
    Image1->clear();
    m_adresObrazka.clear();
}

void TMainForm::ustawKolumnyListy()
{
    const CatalogueModel *rec = UniQuery3->model();
    ustawKolumne(DBGrid1, rec, QStringLiteral("id"), 20);
    ukryjKolumne(DBGrid1, rec, QStringLiteral("id"));
    ustawKolumne(DBGrid1, rec, QStringLiteral("nazwa"), 150);
    ustawKolumne(DBGrid1, rec, QStringLiteral("typ"), 70);
}

void TMainForm::ustawKolumnyParametrow()
{
    const CatalogueModel *rec = UniQuery5->model();
    ukryjKolumne(DBGrid2, rec, QStringLiteral("id"));
    ustawKolumne(DBGrid2, rec, QStringLiteral("parametr"), 100);
    ustawKolumne(DBGrid2, rec, QStringLiteral("wartość"), 50);
    ustawKolumne(DBGrid2, rec, QStringLiteral("min"), 50);
    ustawKolumne(DBGrid2, rec, QStringLiteral("max"), 50);
    ustawKolumne(DBGrid2, rec, QStringLiteral("jednostka"), 50);
    ustawKolumne(DBGrid2, rec, QStringLiteral("uwagi"), 90);
    ukryjKolumne(DBGrid2, rec, QStringLiteral("typ"));
}

void TMainForm::DBLookupComboBox1Click()
{
    UniQuery2->close();
    UniQuery2->setStatement(Statements::S2(UniQuery1->asText(QStringLiteral("id"))));
    // Shown field "nazwa", key field "id" (the list's data source), source UniQuery2.
    ListaFirm->setSourceModel(UniQuery2->model());
    UniQuery2->open();
    DBLookupComboBox2->setCurrentIndex(-1);
    UniQuery3->close();
    UniQuery4->close();
    UniQuery5->close();
    DBGrid1->setEnabled(false);
    // No machine on the card: the firm and group fields go blank (see Unit1.h).
    PoleDBEdit3->setSource(UniQuery4);
    PoleDBEdit4->setSource(UniQuery4);
    ukryjObrazek();
}

void TMainForm::DBLookupComboBox2Click()
{
    const QString firma = UniQuery2->asText(QStringLiteral("id"));
    if (firma.isEmpty())
        return;
    UniQuery3->close();
    UniQuery3->setStatement(Statements::S3(UniQuery1->asText(QStringLiteral("id")), firma));
    DBGrid1->setModel(UniQuery3->model());
    UniQuery3->open();
    UniQuery4->close();
    UniQuery5->close();
    DBGrid1->setEnabled(true);
    ustawKolumnyListy();
    // No machine on the card: the firm and group fields go blank (see Unit1.h).
    PoleDBEdit3->setSource(UniQuery4);
    PoleDBEdit4->setSource(UniQuery4);
    ukryjObrazek();
}

void TMainForm::DBGrid1CellClick()
{
    // Without a row there is no machine id and no statement to build.
    if (!UniQuery3->isActive() || UniQuery3->eof())
        return;
    const QString id = UniQuery3->asText(QStringLiteral("id"));

    ukryjObrazek();
    UniQuery4->close();
    UniQuery4->setStatement(Statements::S4(id));
    UniQuery4->open();

    PoleDBText1->setFieldName(QStringLiteral("id"));
    PoleDBEdit1->setFieldName(QStringLiteral("nazwa"));
    PoleDBEdit2->setFieldName(QStringLiteral("typ"));
    PoleDBEdit3->setFieldName(QStringLiteral("nazwa"));
    PoleDBEdit4->setFieldName(QStringLiteral("nazwa"));
    PoleDBEdit5->setFieldName(QStringLiteral("cena"));
    PoleDBEdit6->setFieldName(QStringLiteral("uwagi"));
    PoleDBText2->setFieldName(QStringLiteral("cena_data"));

    UniQuery5->close();
    UniQuery5->setStatement(Statements::S5(id));
    UniQuery5->open();
    ustawKolumnyParametrow();

    // A machine on the card: its firm and group are the lists' chosen rows (see Unit1.h).
    PoleDBEdit3->setSource(UniQuery2);
    PoleDBEdit4->setSource(UniQuery1);

    // The machine may have been deleted since the list was read.
    if (UniQuery4->isEmpty())
        return;

    const QString adres = adresObrazkaMaszyny(*UniQuery7, UniQuery4->asText(QStringLiteral("xz")),
                                              UniQuery4->asText(QStringLiteral("id")));
    if (!adres.isEmpty())
        PokazObrazek(adres);
}

void TMainForm::PokazObrazek(const QString &adres)
{
    m_adresObrazka.clear();
    const std::optional<QByteArray> plik = pobierzObrazek(IdHTTP1, adres);
    if (!plik)
        return;
    // The control stretches the picture anyway: decode straight to its size.
    const QImage obraz = obrazJpeg(*plik, Image1->size());
    if (obraz.isNull())
        throw KorvaloError(KorvaloError::Kind::Picture,
                           QStringLiteral("The picture is not a valid JPEG image"));
    Image1->setPixmap(QPixmap::fromImage(obraz));
    Image1->show();
    m_adresObrazka = adres;
}

void TMainForm::BitBtn2Click()
{
    const QString zapytanie = DBEdit1->text() + QStringLiteral(" ") + DBEdit2->text() +
                              QStringLiteral(" ") + DBEdit3->text();
    if (zapytanie == QLatin1String("  ")) {
        MessageBoxes::plain(QStringLiteral("Wybierz maszynę"));
        return;
    }
    const QByteArray adres = DeploymentSettings::value(QStringLiteral("web/search")).toUtf8() +
                             "/search?q=" + QUrl::toPercentEncoding(zapytanie);
    Platform::openUrl(QUrl::fromEncoded(adres));
}
