// korvalo-demopics: draws one JPEG per machine of the demo catalogue, from the
// picture list of korvalo-demogen, into ROOT/<folder>/<file>.
#include "silhouettes.h"
#include "tools/common/stablehash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace
{
// A null image for a kind of machine nobody draws.
QImage drawPicture(const QStringList &f)
{
    // Needs at least six cells, which main() ensures before the call. The order is that of the
    // fields in PictureJob.
    const QString &kind = f[2], &name = f[3], &type = f[4], &firm = f[5];
    // A new QImage holds undefined pixels; the sky is filled over the whole rectangle first, so
    // none of them remain.
    QImage img(402, 286, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at y 200 and keeps its last colour below that, where the ground strip from
    // y 196 covers it.
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(120, 175, 230));
    sky.setColorAt(1, QColor(215, 235, 250));
    p.fillRect(img.rect(), sky);
    p.fillRect(QRectF(0, 196, 402, 90), QColor(118, 160, 70));
    p.fillRect(QRectF(0, 196, 402, 6), QColor(96, 135, 55));

    // Each firm paints its machines in a colour of its own.
    const QColor body = QColor::fromHsv(int(stableHash(firm) % 360), 170, 200);
    // The box ends at y 34 + 166 = 200, four pixels below the top of the ground at 196, so wheels
    // stand in the grass and not on its edge.
    if (!drawSilhouette(p, kind, QRectF(36, 34, 330, 166), body))
        return {};

    // Partly transparent dark band from y 222 to the bottom edge (222 + 64 = 286), which keeps the
    // light captions readable over the grass.
    p.fillRect(QRectF(0, 222, 402, 64), QColor(20, 30, 25, 200));
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(22);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    // The width 378 is 402 less a margin of 12 on both sides. The metrics come from the painter,
    // so the font must be set before the text is elided.
    p.drawText(QRectF(12, 224, 378, 30), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(name, Qt::ElideRight, 378));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(QColor(220, 230, 220));
    p.drawText(
        QRectF(12, 254, 378, 24), Qt::AlignLeft | Qt::AlignVCenter,
        p.fontMetrics().elidedText(firm + QStringLiteral(" · ") + type, Qt::ElideRight, 378));
    return img;
}
} // namespace

int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value the user has set is kept.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, hence 3 for two operands.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: korvalo-demopics PICTURES.tsv ROOT\n");
        return 2;
    }
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korvalo-demopics: cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    const QStringList lines = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QDir root(args[2]);
    int drawn = 0;
    // Entry 0 is the heading row and is never drawn. A list with nothing else draws no pictures
    // and still succeeds.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'\t');
        if (f.size() < 7) {
            std::fprintf(stderr, "korvalo-demopics: %s:%d: 7 columns expected\n",
                         qPrintable(args[1]), i + 1);
            return 1;
        }
        // The names come from our own tables, but stay inside the root all the same.
        if (f[0].contains(u'/') || f[1].contains(u'/') || f[0].startsWith(u'.') ||
            f[1].startsWith(u'.')) {
            std::fprintf(stderr, "korvalo-demopics: %s:%d: bad folder or file name\n",
                         qPrintable(args[1]), i + 1);
            return 1;
        }
        // mkpath() also succeeds when the folder exists, so many rows can share one.
        if (!root.mkpath(f[0])) {
            std::fprintf(stderr, "korvalo-demopics: cannot create %s\n",
                         qPrintable(root.filePath(f[0])));
            return 2;
        }
        const QString path = root.filePath(f[0] + u'/' + f[1]);
        const QImage picture = drawPicture(f);
        // A null image means drawSilhouette() did not know the kind. The run stops here, and
        // pictures saved for earlier rows stay on disk.
        if (picture.isNull()) {
            std::fprintf(stderr, "korvalo-demopics: %s:%d: no drawing for \"%s\"\n",
                         qPrintable(args[1]), i + 1, qPrintable(f[2]));
            return 1;
        }
        // The format is named outright, so the file is a JPEG whatever its extension.
        if (!picture.save(path, "JPEG", 85)) {
            std::fprintf(stderr, "korvalo-demopics: cannot write %s\n", qPrintable(path));
            return 2;
        }
        ++drawn;
    }
    std::fprintf(stderr, "korvalo-demopics: %d pictures in %s\n", drawn,
                 qPrintable(root.absolutePath()));
    return 0;
}
