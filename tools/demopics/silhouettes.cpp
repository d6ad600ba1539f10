/*
 * Draws side views of farm machines from simple shapes, picking the drawer by the name of the
 * kind. drawSilhouette() looks the name up in a table and hands the drawer a Box, which turns
 * fractions of the target rectangle into painter coordinates. The drawers share one painter, and
 * its pen and brush carry over from step to step, so each shape depends on the last fill(),
 * steelPen() or setBrush() before it. Later shapes cover earlier ones, which makes the order of
 * the calls part of the picture.
 */
#include "silhouettes.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>
#include <initializer_list>

namespace
{
// These colours do not follow the body colour, so tyres, steel and glass look the same for every
// firm.
const QColor kTyre(35, 35, 35);
const QColor kRim(210, 190, 70);
const QColor kSteel(90, 95, 100);
const QColor kGlass(190, 225, 250);

// Coordinates in fractions of the drawing box, so every kind scales alike.
struct Box {
    // x() and y() give positions and include the corner of the box; w() and h() give lengths and
    // do not. With a box at left 36 and 330 wide, x(0.5) is 201 but w(0.5) is 165.
    QRectF r;
    double x(double f) const { return r.left() + f * r.width(); }
    double y(double f) const { return r.top() + f * r.height(); }
    double w(double f) const { return f * r.width(); }
    double h(double f) const { return f * r.height(); }
    QPointF pt(double fx, double fy) const { return {x(fx), y(fy)}; }
    // Takes a corner and a size. Some drawers build a QRectF from two pt() calls instead, and
    // there the second pair is the opposite corner.
    QRectF rect(double fx, double fy, double fw, double fh) const
    {
        return {x(fx), y(fy), w(fw), h(fh)};
    }
    QPolygonF poly(std::initializer_list<std::pair<double, double>> pts) const
    {
        QPolygonF out;
        for (const auto &[fx, fy] : pts)
            out << pt(fx, fy);
        return out;
    }
};

// The radius is a fraction of the width in both directions, so the wheel stays round in a box that
// is not square. There is no height to pass: the centre sits one radius above the bottom of the
// box. In a box 330 wide ending at y 200, radius 0.19 gives 62.7 and a centre at y 137.3.
void wheel(QPainter &p, const Box &b, double fx, double radius)
{
    const double rad = b.w(radius);
    const QPointF c(b.x(fx), b.r.bottom() - rad);
    p.setPen(Qt::NoPen);
    p.setBrush(kTyre);
    p.drawEllipse(c, rad, rad);
    p.setBrush(kRim);
    p.drawEllipse(c, rad * 0.45, rad * 0.45);
    p.setBrush(kTyre);
    p.drawEllipse(c, rad * 0.12, rad * 0.12);
}

// Only sets the pen and brush for the shapes that follow. The outline is a darker shade of the
// fill, and its width of 1.5 does not scale with the box.
void fill(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 1.5));
    p.setBrush(c);
}

// Also clears the brush, so a closed shape drawn next is only an outline. Drawers that want a
// solid steel part set the brush again after this call.
void steelPen(QPainter &p, double width)
{
    p.setPen(QPen(kSteel, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Shared by ciagnik() and ladowacz(), which pass different boxes and colours. The front is on the
// left, with the small wheel; the wheels come last so that they cover the lower edge of the body.
void tractorBody(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawPolygon(b.poly({{0.06, 0.72},
                          {0.06, 0.48},
                          {0.48, 0.44},
                          {0.52, 0.10},
                          {0.80, 0.10},
                          {0.84, 0.46},
                          {0.96, 0.52},
                          {0.96, 0.74}}));
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawPolygon(b.poly({{0.56, 0.15}, {0.77, 0.15}, {0.79, 0.42}, {0.54, 0.42}}));
    // The pipe starts at 0.46, just under the top edge of the body, which lies at about 0.45 here,
    // so no gap shows between them.
    steelPen(p, b.w(0.012));
    p.drawLine(b.pt(0.36, 0.46), b.pt(0.36, 0.18));
    wheel(p, b, 0.76, 0.19);
    wheel(p, b, 0.2, 0.12);
}

void ciagnik(QPainter &p, const Box &b, const QColor &c)
{
    tractorBody(p, b, c);
}

void kombajn(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawPolygon(b.poly({{0.22, 0.78}, {0.22, 0.30}, {0.90, 0.26}, {0.98, 0.40}, {0.98, 0.80}}));
    // The cab ends at 0.04 + 0.26 = 0.30, the height of the body's front corner, so the two join.
    p.drawRect(b.rect(0.24, 0.04, 0.2, 0.26));
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawRect(b.rect(0.26, 0.07, 0.16, 0.2));
    // header with its reel
    fill(p, c.darker(115));
    p.drawPolygon(b.poly({{0.0, 0.92}, {0.02, 0.66}, {0.2, 0.62}, {0.24, 0.88}}));
    steelPen(p, b.w(0.008));
    // Both radii use w(), which keeps the reel round; h() for the second would flatten it in a
    // wide box.
    p.drawEllipse(b.pt(0.09, 0.58), b.w(0.07), b.w(0.07));
    p.drawLine(b.pt(0.09, 0.58), b.pt(0.26, 0.5));
    // unloading auger
    p.setPen(QPen(c.darker(140), b.w(0.02), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b.pt(0.86, 0.3), b.pt(0.72, 0.02));
    p.drawLine(b.pt(0.72, 0.02), b.pt(0.52, 0.0));
    wheel(p, b, 0.38, 0.13);
    wheel(p, b, 0.86, 0.08);
}

void plug(QPainter &p, const Box &b, const QColor &c)
{
    steelPen(p, b.w(0.025));
    p.drawLine(b.pt(0.08, 0.35), b.pt(0.92, 0.45));
    fill(p, c);
    p.drawPolygon(b.poly({{0.02, 0.15}, {0.14, 0.15}, {0.18, 0.55}, {0.02, 0.55}}));
    // The boards stand at x 0.24, 0.41, 0.58 and 0.75. Each starts 0.02 lower than the one before,
    // because the beam falls by 0.10 over 0.84 of the width, or about 0.02 per step of 0.17.
    for (int i = 0; i < 4; ++i) {
        const double x = 0.24 + i * 0.17;
        QPainterPath board;
        board.moveTo(b.pt(x, 0.38 + i * 0.02));
        board.cubicTo(b.pt(x + 0.12, 0.42), b.pt(x + 0.14, 0.7), b.pt(x + 0.03, 0.95));
        board.lineTo(b.pt(x - 0.05, 0.95));
        board.cubicTo(b.pt(x + 0.02, 0.75), b.pt(x + 0.02, 0.55), b.pt(x - 0.02, 0.4));
        board.closeSubpath();
        // Has to be repeated for each board, as the steelPen() call at the end of the previous
        // round cleared the brush.
        fill(p, c);
        p.drawPath(board);
        steelPen(p, b.w(0.01));
        p.drawLine(b.pt(x - 0.05, 0.95), b.pt(x + 0.06, 0.97));
    }
    wheel(p, b, 0.92, 0.08);
}

void brona(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawRect(b.rect(0.1, 0.35, 0.8, 0.12));
    p.drawPolygon(b.poly({{0.02, 0.1}, {0.12, 0.1}, {0.16, 0.36}, {0.06, 0.36}}));
    steelPen(p, b.w(0.01));
    // Twelve tines from x 0.14 to 0.14 + 11 * 0.062 = 0.822, all hanging from the lower edge of
    // the frame at 0.35 + 0.12 = 0.47.
    for (int i = 0; i < 12; ++i) {
        const double x = 0.14 + i * 0.062;
        p.drawLine(b.pt(x, 0.47), b.pt(x + 0.02, 0.9));
    }
    p.setPen(QPen(kSteel.darker(120), 1.5));
    p.setBrush(kSteel);
    p.drawEllipse(b.pt(0.86, 0.78), b.w(0.08), b.w(0.08));
    // The arm is drawn after the disc so that its end stays visible at the hub.
    steelPen(p, b.w(0.012));
    p.drawLine(b.pt(0.82, 0.47), b.pt(0.86, 0.78));
}

void siewnik(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawPolygon(b.poly({{0.18, 0.1}, {0.86, 0.1}, {0.8, 0.5}, {0.24, 0.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(130));
    p.drawRect(b.rect(0.18, 0.1, 0.68, 0.06));
    steelPen(p, b.w(0.016));
    p.drawLine(b.pt(0.1, 0.55), b.pt(0.95, 0.55));
    p.drawLine(b.pt(0.1, 0.55), b.pt(0.02, 0.62));
    // Each disc is centred just below the end of its tube and overlaps it: in a box of 330 by 166
    // the tube ends 5 pixels above the centre, while the radius is 7.3.
    for (int i = 0; i < 8; ++i) {
        const double x = 0.26 + i * 0.07;
        steelPen(p, b.w(0.008));
        p.drawLine(b.pt(x, 0.55), b.pt(x - 0.03, 0.85));
        p.setBrush(kSteel);
        p.drawEllipse(b.pt(x - 0.03, 0.88), b.w(0.022), b.w(0.022));
    }
    wheel(p, b, 0.9, 0.09);
}

void opryskiwacz(QPainter &p, const Box &b, const QColor &c)
{
    steelPen(p, b.w(0.018));
    p.drawLine(b.pt(0.02, 0.68), b.pt(0.7, 0.68));
    // The tank has a fixed pale colour; the firm's colour appears only on the frame drawn over its
    // lower edge.
    fill(p, QColor(235, 235, 225));
    p.drawRoundedRect(b.rect(0.16, 0.2, 0.5, 0.44), b.w(0.05), b.w(0.05));
    fill(p, c);
    p.drawRect(b.rect(0.14, 0.6, 0.56, 0.1));
    // boom with nozzles and their spray
    steelPen(p, b.w(0.014));
    p.drawLine(b.pt(0.66, 0.4), b.pt(0.99, 0.4));
    p.drawLine(b.pt(0.7, 0.4), b.pt(0.7, 0.7));
    p.setPen(Qt::NoPen);
    // An alpha of 110 lets the background show through the spray.
    p.setBrush(QColor(120, 170, 230, 110));
    // Nozzles run from x 0.75 to 0.975, so the last fan reaches 1.005. Nothing clips to the box,
    // so a caller should leave some margin around it.
    for (int i = 0; i < 4; ++i) {
        const double x = 0.75 + i * 0.075;
        p.drawPolygon(b.poly({{x, 0.42}, {x - 0.03, 0.8}, {x + 0.03, 0.8}}));
    }
    wheel(p, b, 0.42, 0.12);
}

void rozsiewacz(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawPolygon(b.poly({{0.2, 0.08}, {0.8, 0.08}, {0.6, 0.6}, {0.4, 0.6}}));
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(130));
    p.drawRect(b.rect(0.2, 0.08, 0.6, 0.06));
    steelPen(p, b.w(0.014));
    p.drawLine(b.pt(0.42, 0.6), b.pt(0.4, 0.92));
    p.drawLine(b.pt(0.58, 0.6), b.pt(0.6, 0.92));
    p.drawLine(b.pt(0.25, 0.75), b.pt(0.75, 0.75));
    p.drawLine(b.pt(0.25, 0.75), b.pt(0.12, 0.55));
    p.setBrush(kSteel);
    // Given by opposite corners, each disc is 0.2 wide and 0.06 high, a flat ellipse as if seen
    // from the side. The two meet at x 0.5.
    p.drawEllipse(QRectF(b.pt(0.3, 0.68), b.pt(0.5, 0.74)));
    p.drawEllipse(QRectF(b.pt(0.5, 0.68), b.pt(0.7, 0.74)));
    p.setPen(QPen(QColor(250, 250, 250, 170), b.w(0.008), Qt::DotLine));
    // Three dotted lines fan out on each side, ending at heights 0.6, 0.7 and 0.8. The two sides
    // mirror each other around x 0.5.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(b.pt(0.3, 0.71), b.pt(0.05, 0.6 + i * 0.1));
        p.drawLine(b.pt(0.7, 0.71), b.pt(0.95, 0.6 + i * 0.1));
    }
}

void przyczepa(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    p.drawRect(b.rect(0.16, 0.22, 0.8, 0.44));
    p.setPen(QPen(c.darker(150), b.w(0.006)));
    // Two lines split the side into three equal boards: 0.44 / 3 is about 0.147, which puts them
    // at 0.367 and 0.514.
    for (int i = 1; i < 3; ++i)
        p.drawLine(b.pt(0.16, 0.22 + i * 0.147), b.pt(0.96, 0.22 + i * 0.147));
    steelPen(p, b.w(0.018));
    p.drawLine(b.pt(0.16, 0.7), b.pt(0.96, 0.7));
    p.drawLine(b.pt(0.16, 0.66), b.pt(0.0, 0.76));
    // The centres are 0.24 apart and the radii add up to 0.2, which leaves a narrow gap between
    // the wheels.
    wheel(p, b, 0.5, 0.1);
    wheel(p, b, 0.74, 0.1);
}

void kosiarka(QPainter &p, const Box &b, const QColor &c)
{
    steelPen(p, b.w(0.02));
    p.drawLine(b.pt(0.04, 0.3), b.pt(0.24, 0.55));
    fill(p, c);
    p.drawPolygon(b.poly({{0.2, 0.5}, {0.98, 0.55}, {0.98, 0.82}, {0.18, 0.82}}));
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(125));
    p.drawRect(b.rect(0.2, 0.5, 0.78, 0.05));
    // Each disc is 0.12 wide in steps of 0.125, so neighbours almost touch and the row ends at
    // 0.965, within the deck above.
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(kSteel.darker(130), 1));
        p.setBrush(kSteel);
        p.drawEllipse(QRectF(b.pt(0.22 + i * 0.125, 0.84), b.pt(0.34 + i * 0.125, 0.95)));
    }
    p.setPen(QPen(QColor(70, 130, 40), b.w(0.006)));
    // The grass comes last and rises to 0.9, in front of the discs, which reach down to 0.95.
    for (int i = 0; i < 20; ++i) {
        const double x = 0.2 + i * 0.04;
        p.drawLine(b.pt(x, 1.0), b.pt(x + 0.01, 0.9));
    }
}

void prasa(QPainter &p, const Box &b, const QColor &c)
{
    fill(p, c);
    QPainterPath body;
    body.moveTo(b.pt(0.3, 0.85));
    body.lineTo(b.pt(0.3, 0.35));
    // The control points at height 0 only pull the curve upwards; the roof itself peaks at a
    // quarter of 0.35, about 0.09.
    body.cubicTo(b.pt(0.32, 0.0), b.pt(0.86, 0.0), b.pt(0.9, 0.35));
    body.lineTo(b.pt(0.92, 0.85));
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(c.darker(150), b.w(0.008)));
    p.setBrush(Qt::NoBrush);
    // Here the radii use w() and h(), so unlike a wheel this ring stretches with the box.
    p.drawEllipse(b.pt(0.61, 0.45), b.w(0.2), b.h(0.32));
    steelPen(p, b.w(0.016));
    p.drawLine(b.pt(0.3, 0.6), b.pt(0.02, 0.55));
    // pick-up with its tines
    p.setBrush(kSteel);
    p.drawRect(b.rect(0.16, 0.82, 0.16, 0.1));
    steelPen(p, b.w(0.006));
    for (int i = 0; i < 5; ++i)
        p.drawLine(b.pt(0.17 + i * 0.035, 0.92), b.pt(0.15 + i * 0.035, 0.99));
    wheel(p, b, 0.7, 0.09);
}

void ladowacz(QPainter &p, const Box &b, const QColor &c)
{
    // a grey tractor carrying the loader
    Box t{QRectF(b.x(0.3), b.y(0.2), b.w(0.7), b.h(0.8))};
    // The smaller box ends where the outer one does (0.2 + 0.8 = 1), so the wheels still touch the
    // ground. Its width is 0.7 of the outer one, and the wheels shrink with it.
    tractorBody(p, t, QColor(150, 150, 150));
    // The outline runs down to the bucket along one curve and back along another to its starting
    // point, so it needs no closeSubpath(). Drawn after the tractor, the arm lies in front of it.
    QPainterPath arm;
    arm.moveTo(b.pt(0.62, 0.28));
    arm.lineTo(b.pt(0.66, 0.22));
    arm.cubicTo(b.pt(0.42, 0.15), b.pt(0.22, 0.25), b.pt(0.14, 0.62));
    arm.lineTo(b.pt(0.09, 0.62));
    arm.cubicTo(b.pt(0.18, 0.2), b.pt(0.4, 0.1), b.pt(0.62, 0.28));
    fill(p, c);
    p.drawPath(arm);
    p.drawRect(b.rect(0.6, 0.25, 0.05, 0.35));
    // bucket
    fill(p, c.darker(115));
    p.drawPolygon(b.poly({{0.02, 0.58}, {0.16, 0.56}, {0.18, 0.94}, {0.0, 0.98}}));
}

using Drawer = std::function<void(QPainter &, const Box &, const QColor &)>;
} // namespace

// Kinds are matched exactly, including case; an unknown one returns false before the painter is
// touched. The table is built once, on the first call. A new kind needs a drawer with the same
// parameters and an entry here.
bool drawSilhouette(QPainter &p, const QString &kind, const QRectF &r, const QColor &body)
{
    static const QHash<QString, Drawer> drawers{{QStringLiteral("ciagnik"), ciagnik},
                                                {QStringLiteral("kombajn"), kombajn},
                                                {QStringLiteral("plug"), plug},
                                                {QStringLiteral("brona"), brona},
                                                {QStringLiteral("siewnik"), siewnik},
                                                {QStringLiteral("opryskiwacz"), opryskiwacz},
                                                {QStringLiteral("rozsiewacz"), rozsiewacz},
                                                {QStringLiteral("przyczepa"), przyczepa},
                                                {QStringLiteral("kosiarka"), kosiarka},
                                                {QStringLiteral("prasa"), prasa},
                                                {QStringLiteral("ladowacz"), ladowacz}};
    const auto it = drawers.constFind(kind);
    if (it == drawers.constEnd())
        return false;
    // The drawers leave their own pen and brush behind; save() and restore() give the caller its
    // settings back.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    (*it)(p, Box{r}, body);
    p.restore();
    return true;
}
