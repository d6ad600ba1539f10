// Draws the splash picture, the logo and the toolbar icons into a folder, and
// the Windows program icon's sizes and the setup program's pictures.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
// Draws the tractor that every picture built on it shares, placing each part at a fraction of the
// rectangle r, so one drawing serves a 16-pixel icon and the splash alike. Later shapes cover
// earlier ones: hull, window, wheels, hubs, then the upright bar on the bonnet. It leaves the
// painter without a pen and with a changed brush, so callers must set a pen again before drawing
// text or lines.
void tractor(QPainter &p, const QRectF &r, const QColor &body)
{
    const double w = r.width(), h = r.height();
    auto X = [&](double f) { return r.left() + f * w; };
    auto Y = [&](double f) { return r.top() + f * h; };
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    QPainterPath hull;
    hull.moveTo(X(0.08), Y(0.62));
    hull.lineTo(X(0.08), Y(0.45));
    hull.lineTo(X(0.45), Y(0.45));
    hull.lineTo(X(0.50), Y(0.12));
    hull.lineTo(X(0.78), Y(0.12));
    hull.lineTo(X(0.80), Y(0.45));
    hull.lineTo(X(0.95), Y(0.50));
    hull.lineTo(X(0.95), Y(0.68));
    hull.closeSubpath();
    p.drawPath(hull);
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(X(0.54), Y(0.17), w * 0.19, h * 0.22));
    p.setBrush(QColor(40, 40, 40));
    // Both radii come from the width, which keeps the wheels round in any rectangle. Once r is
    // wider than 1.5 times its height, this wheel passes the bottom edge: at 272 x 176 it ends at
    // 123.2 + 54.4 = 177.6, so leave a margin there.
    p.drawEllipse(QPointF(X(0.72), Y(0.70)), w * 0.20, w * 0.20);
    p.drawEllipse(QPointF(X(0.20), Y(0.78)), w * 0.12, w * 0.12);
    p.setBrush(QColor(220, 200, 60));
    p.drawEllipse(QPointF(X(0.72), Y(0.70)), w * 0.08, w * 0.08);
    p.drawEllipse(QPointF(X(0.20), Y(0.78)), w * 0.05, w * 0.05);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(X(0.30), Y(0.20), w * 0.03, h * 0.25));
}
// The program's icon at one size, drawn as the 64-pixel one is.
QImage appIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the background must be cleared before painting.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the scale is 0.25 and the tractor's rectangle becomes 0.5, 1.5, 15 x 13.
    const double s = size / 64.0;
    tractor(p, QRectF(2 * s, 6 * s, 60 * s, 52 * s), QColor(200, 40, 30));
    return icon;
}
} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before fonts can be used for the text below.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Also creates the output folder itself, which must exist before the first save.
    QDir().mkpath(out + QStringLiteral("/icons"));

    QImage splash(1660, 1260, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&splash);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 1260);
        sky.setColorAt(0, QColor(120, 180, 235));
        // The last stop is at 756 pixels; below it the colour stays the same down to the ground at
        // 820.
        sky.setColorAt(0.6, QColor(210, 235, 250));
        p.fillRect(splash.rect(), sky);
        p.setBrush(QColor(96, 150, 60));
        p.setPen(Qt::NoPen);
        p.drawRect(0, 820, 1660, 440);
        p.setPen(QPen(QColor(70, 120, 40), 10));
        // Furrows fan out from one point on the horizon to x = -800 up to 2450 on the bottom edge;
        // the parts outside the picture are clipped.
        for (int i = 0; i < 14; ++i)
            p.drawLine(830, 820, -800 + i * 250, 1260);
        tractor(p, QRectF(560, 380, 760, 560), QColor(200, 40, 30));
        p.setPen(QColor(30, 60, 30));
        QFont f(QStringLiteral("DejaVu Sans"), 150, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(0, 60, 1660, 260), Qt::AlignCenter, QStringLiteral("Korvalo"));
        f.setPointSize(46);
        f.setBold(false);
        // The painter keeps its own copy of the font, so the changed one must be set again.
        p.setFont(f);
        p.drawText(QRect(0, 290, 1660, 90), Qt::AlignCenter,
                   QStringLiteral("Katalog maszyn rolniczych"));
    }
    splash.save(out + QStringLiteral("/splash.png"));

    QImage logo(292, 196, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        tractor(p, QRectF(10, 10, 272, 176), QColor(200, 40, 30));
    }
    logo.save(out + QStringLiteral("/logo.png"));

    appIcon(64).save(out + QStringLiteral("/icons/korvalo.png"));
    // The sizes Windows asks an icon for (lists, Explorer, taskbar, large views).
    QDir().mkpath(out + QStringLiteral("/windows"));
    // Each size is drawn afresh rather than scaled from a larger picture.
    for (const int size : {16, 24, 32, 48, 64, 256})
        appIcon(size).save(out + QStringLiteral("/windows/korvalo-%1.png").arg(size));

    // The setup program's welcome and finish pages (164 x 314) and page header
    // (150 x 57), which it wants as BMP files.
    QImage side(164, 314, QImage::Format_RGB32);
    {
        QPainter p(&side);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 314);
        sky.setColorAt(0, QColor(120, 180, 235));
        // 0.7 of 314 is about 220, where the ground begins.
        sky.setColorAt(0.7, QColor(210, 235, 250));
        p.fillRect(side.rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 150, 60));
        p.drawRect(0, 220, 164, 94);
        tractor(p, QRectF(14, 130, 136, 110), QColor(200, 40, 30));
        p.setPen(QColor(30, 60, 30));
        QFont f(QStringLiteral("DejaVu Sans"), 17, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(0, 30, 164, 40), Qt::AlignCenter, QStringLiteral("Korvalo"));
    }
    side.save(out + QStringLiteral("/windows/setup-side.bmp"));
    QImage header(150, 57, QImage::Format_RGB32);
    header.fill(Qt::white);
    {
        QPainter p(&header);
        p.setRenderHint(QPainter::Antialiasing);
        // Keeps to the right, leaving the left 84 pixels white.
        tractor(p, QRectF(84, 4, 62, 50), QColor(200, 40, 30));
    }
    header.save(out + QStringLiteral("/windows/setup-header.bmp"));

    QImage search(20, 20, QImage::Format_ARGB32);
    search.fill(Qt::transparent);
    {
        QPainter p(&search);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 128), 2.2));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(QPen(QColor(0, 0, 128), 3.0, Qt::SolidLine, Qt::RoundCap));
        // The handle starts just under the ring's outer edge, so no gap shows, and its round cap
        // ends at 19.5, inside the 20 pixels.
        p.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
    }
    search.save(out + QStringLiteral("/icons/search.png"));

    QImage transfer(16, 16, QImage::Format_ARGB32);
    transfer.fill(Qt::transparent);
    {
        // Without antialiasing, these whole-pixel lines stay sharp at this small size.
        QPainter p(&transfer);
        p.setPen(QColor(0, 0, 0));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(1, 1, 8, 10);
        // The white fill hides the corner of the first sheet, so this one appears to lie on top.
        p.drawRect(6, 4, 8, 10);
        p.setPen(QColor(128, 0, 0));
        for (int y = 7; y < 13; y += 2)
            p.drawLine(8, y, 12, y);
    }
    transfer.save(out + QStringLiteral("/icons/transfer.png"));
    return 0;
}
