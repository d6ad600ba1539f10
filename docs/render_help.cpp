// Renders the user guide's HTML source to PDF with Qt's own text layout.
//   korvalo_help_pdf <guide.html> <screenshot folder> <output.pdf>
// A screenshot is named in the source by a comment of the form
//   <!-- zrzut: main.png | Caption -->
// and shown, with its caption, only when the picture exists.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

namespace
{
// Widest a picture may be in the layout's units (A4 less the margins).
constexpr int kSzerokoscStrony = 600;

QString zrzuty(const QString &html, const QDir &obrazy, QTextDocument &doc)
{
    static const QRegularExpression znacznik(
        QStringLiteral("<!--\\s*zrzut:\\s*([A-Za-z0-9_.-]+)\\s*\\|\\s*(.*?)\\s*-->"));
    QString wynik;
    qsizetype od = 0;
    auto it = znacznik.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        wynik += html.mid(od, m.capturedStart() - od);
        od = m.capturedEnd();
        const QString plik = m.captured(1);
        const QImage obraz(obrazy.filePath(plik));
        if (obraz.isNull())
            continue;
        const QString nazwa = QStringLiteral("zrzut/") + plik;
        doc.addResource(QTextDocument::ImageResource, QUrl(nazwa), obraz);
        const int szerokosc = qMin(obraz.width(), kSzerokoscStrony);
        wynik += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\"></p>"
                                "<p align=\"center\"><i>%3</i></p>")
                     .arg(nazwa)
                     .arg(szerokosc)
                     .arg(m.captured(2));
    }
    wynik += html.mid(od);
    return wynik;
}
} // namespace

int main(int argc, char **argv)
{
    // Rendering needs no session; a private runtime folder keeps Qt quiet.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: korvalo_help_pdf <guide.html> <images> <output.pdf>\n");
        return 2;
    }
    QFile zrodlo(args[1]);
    if (!zrodlo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString html = QString::fromUtf8(zrodlo.readAll());

    QTextDocument doc;
    QFont czcionka(QStringLiteral("DejaVu Sans"));
    czcionka.setPointSizeF(10);
    doc.setDefaultFont(czcionka);
    doc.setHtml(zrzuty(html, QDir(args[2]), doc));

    const QString wyjscie = args[3];
    const QString tymczasowy = wyjscie + QStringLiteral(".part");
    {
        QPdfWriter pdf(tymczasowy);
        pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Korvalo"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        doc.print(&pdf);
    }
    // Replace the output only when the whole document was written.
    QFile::remove(wyjscie);
    if (QFileInfo(tymczasowy).size() == 0 || !QFile::rename(tymczasowy, wyjscie)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(wyjscie));
        return 1;
    }
    return 0;
}
