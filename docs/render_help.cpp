// Renders the user guide's HTML source to PDF with Qt's own text layout.
//   korvalo_help_pdf <guide.html> <screenshot folder> <output.pdf>
// A screenshot is named in the source by a comment of the form
//   <!-- zrzut: main.png | Caption -->
// and shown, with its caption, only when the picture exists. The comment
//   <!-- spis treści -->
// becomes the table of contents: every chapter heading with its page.

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <cstdio>

namespace
{
// The page as the layout sees it: A4 less the margins, in the layout's pixels
// (96 per inch), with room at the foot for the page number.
constexpr double kDpi = 96.0;
constexpr double kStopka = 28.0;

struct Strona {
    double szerokosc = 0.0;
    double wysokosc = 0.0;
};

// Every screenshot at most the page's width and 60 % of its height, its
// aspect ratio kept, never above its own size.
QString zrzuty(const QString &html, const QDir &obrazy, QTextDocument &doc, const Strona &s)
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
        const QSizeF pole(s.szerokosc - 8.0, s.wysokosc * 0.6);
        QSizeF rozmiar = obraz.size();
        if (rozmiar.width() > pole.width() || rozmiar.height() > pole.height())
            rozmiar.scale(pole, Qt::KeepAspectRatio);
        wynik += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\">"
                                "</p><p align=\"center\"><i>%4</i></p>")
                     .arg(nazwa)
                     .arg(std::floor(rozmiar.width()))
                     .arg(std::floor(rozmiar.height()))
                     .arg(m.captured(2));
    }
    wynik += html.mid(od);
    return wynik;
}

// The chapters (h2) with the page each starts on; "…" for the page while unknown.
QString spisTresci(const QList<QPair<QString, int>> &rozdzialy)
{
    QString t = QStringLiteral("<h2>Spis treści</h2><table width=\"100%\" cellspacing=\"0\" "
                               "cellpadding=\"1\">");
    for (const auto &[tytul, strona] : rozdzialy)
        t += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                 .arg(tytul.toHtmlEscaped(),
                      strona > 0 ? QString::number(strona) : QStringLiteral("00"));
    return t + QStringLiteral("</table>");
}

int stronaBloku(const QTextDocument &doc, const QTextBlock &b)
{
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    return int(r.top() / doc.pageSize().height());
}

// Each block that must not end a page (a heading, a screenshot before its
// caption) starts a new page when what follows it would not stand beside it.
// Returns true when a break was added (the layout has then moved on).
bool trzymajZTekstem(QTextDocument &doc)
{
    const double h = doc.pageSize().height();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlock nastepny = b.next();
        if (!nastepny.isValid())
            break;
        bool obrazek = false;
        for (auto f = b.begin(); !f.atEnd(); ++f)
            obrazek = obrazek || f.fragment().charFormat().isImageFormat();
        if (b.blockFormat().headingLevel() == 0 && !obrazek)
            continue;
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        const QRectF n = doc.documentLayout()->blockBoundingRect(nastepny);
        // The heading and the first lines after it (or the caption) on one page.
        const QTextLayout *uklad = nastepny.layout();
        const double pierwsze =
            uklad && uklad->lineCount() > 0
                ? uklad->lineAt(std::min(2, uklad->lineCount() - 1)).rect().bottom()
                : n.height();
        const int strona = int(r.top() / h);
        if (int((n.top() + pierwsze) / h) != strona && r.top() > strona * h + 1.0) {
            QTextCursor c(b);
            QTextBlockFormat f = b.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
            return true;
        }
    }
    return false;
}

// The whole document laid out now: the layout otherwise works in steps.
void calosc(QTextDocument &doc)
{
    doc.documentLayout()->documentSize();
    doc.size();
}

void uloz(QTextDocument &doc)
{
    calosc(doc);
    for (int i = 0; i < 200 && trzymajZTekstem(doc); ++i)
        calosc(doc);
}

QList<QPair<QString, int>> rozdzialy(const QTextDocument &doc)
{
    QList<QPair<QString, int>> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 2 && b.text() != QStringLiteral("Spis treści"))
            r << qMakePair(b.text(), stronaBloku(doc, b) + 1);
    }
    return r;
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

    const QString wyjscie = args[3];
    const QString tymczasowy = wyjscie + QStringLiteral(".part");
    bool ok = false;
    {
        QPdfWriter pdf(tymczasowy);
        pdf.setCreator(QStringLiteral("Korvalo"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        const double skala = pdf.logicalDpiX() / kDpi;
        const Strona strona{pdf.width() / skala, pdf.height() / skala - kStopka};

        QTextDocument doc;
        QFont czcionka(QStringLiteral("DejaVu Sans"));
        czcionka.setPointSizeF(10);
        doc.setDefaultFont(czcionka);
        doc.setPageSize(QSizeF(strona.szerokosc, strona.wysokosc));
        const QString zObrazami = zrzuty(html, QDir(args[2]), doc, strona);
        const QString spis = QStringLiteral("<!-- spis treści -->");
        // Twice: the pages of the chapters are known once the contents stand in the text.
        QList<QPair<QString, int>> strony;
        for (int przebieg = 0; przebieg < 3; ++przebieg) {
            QString t = zObrazami;
            t.replace(spis, spisTresci(strony));
            doc.setHtml(t);
            uloz(doc);
            const QList<QPair<QString, int>> nowe = rozdzialy(doc);
            if (nowe == strony)
                break;
            strony = nowe;
        }
        pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));

        QPainter p;
        if (p.begin(&pdf)) {
            const int stron = doc.pageCount();
            // In the layout's pixels: the painter is scaled to them.
            QFont f = czcionka;
            f.setPixelSize(11);
            for (int s = 0; s < stron; ++s) {
                if (s > 0)
                    pdf.newPage();
                p.save();
                p.scale(skala, skala);
                p.translate(0, -s * strona.wysokosc);
                doc.drawContents(&p,
                                 QRectF(0, s * strona.wysokosc, strona.szerokosc, strona.wysokosc));
                p.restore();
                p.save();
                p.scale(skala, skala);
                p.setFont(f);
                p.setPen(Qt::darkGray);
                p.drawText(QRectF(0, strona.wysokosc, strona.szerokosc, kStopka),
                           Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("%1 / %2").arg(s + 1).arg(stron));
                p.restore();
            }
            ok = p.end();
        }
    }
    // Replace the output only when the whole document was written.
    QFile::remove(wyjscie);
    if (!ok || QFileInfo(tymczasowy).size() == 0 || !QFile::rename(tymczasowy, wyjscie)) {
        QFile::remove(tymczasowy);
        std::fprintf(stderr, "cannot write %s\n", qPrintable(wyjscie));
        return 1;
    }
    return 0;
}
