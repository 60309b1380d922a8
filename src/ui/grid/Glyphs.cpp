#include "ui/grid/Glyphs.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <functional>

namespace {

constexpr int kGlyphSize = 16;
const QColor kOutline(60, 72, 88);

// Sines of our own for the arcs below. Qt draws an arc at any angle but a right angle through
// the maths library's sine, whose tables add some 300 kB to the memory of a window that draws no
// other curve when it starts; a few terms of the series are plenty for a picture.
constexpr double kPi = 3.14159265358979323846;

constexpr double SineOfDegrees(double degrees) {
    while (degrees > 180)
        degrees -= 360;
    while (degrees < -180)
        degrees += 360;
    const double x = degrees * kPi / 180;
    double term = x;
    double sum = x;
    for (int n = 1; n < 12; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr double CosineOfDegrees(double degrees) {
    return SineOfDegrees(degrees + 90);
}

static_assert(SineOfDegrees(30) > 0.4999999 && SineOfDegrees(30) < 0.5000001);
static_assert(CosineOfDegrees(180) < -0.9999999);

// An arc of the circle around centre, with Qt's angles (0 at three o'clock, counter-clockwise,
// y down), as cubic pieces of at most 60 degrees, ready to stroke.
QPainterPath CircleArc(QPointF centre, double radius, double fromDegrees, double spanDegrees) {
    const auto at = [&](double degrees) {
        return centre + radius * QPointF(CosineOfDegrees(degrees), -SineOfDegrees(degrees));
    };
    // The direction of travel along the circle at an angle, scaled by the radius.
    const auto tangent = [&](double degrees) {
        return radius * QPointF(-SineOfDegrees(degrees), -CosineOfDegrees(degrees));
    };
    const int pieces = int(std::abs(spanDegrees) / 60.0 - 1e-9) + 1;
    const double step = spanDegrees / pieces;
    // The control points' distance that makes a cubic follow a circle most closely.
    const double k = 4.0 / 3.0 * SineOfDegrees(step / 4) / CosineOfDegrees(step / 4);
    QPainterPath path(at(fromDegrees));
    for (int i = 0; i < pieces; ++i) {
        const double a0 = fromDegrees + i * step;
        const double a1 = a0 + step;
        path.cubicTo(at(a0) + k * tangent(a0), at(a1) - k * tangent(a1), at(a1));
    }
    return path;
}

void drawPage(QPainter &p) {
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(210, 220, 232));
    p.drawPolygon(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void drawFolder(QPainter &p) {
    p.setPen(QPen(QColor(150, 110, 30), 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {13.5, 5.5}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(252, 222, 130));
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void drawPrinter(QPainter &p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 180, 195));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QPen(QColor(70, 170, 90), 1));
    p.drawPoint(QPointF(12.5, 8.5));
}

void drawDisk(QPainter &p) {
    p.setPen(QPen(QColor(30, 60, 120), 1));
    p.setBrush(QColor(60, 110, 190));
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 210, 225));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    p.setPen(QPen(QColor(30, 60, 120), 1));
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 5.5));
}

// A small handheld radio with an arrow: towards it for a write, away from it for a read.
void drawRadio(QPainter &p, bool towards) {
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(3.5, 1), QPointF(3.5, 5));
    p.setBrush(QColor(70, 80, 95));
    p.drawRoundedRect(QRectF(1.5, 4.5, 7, 10), 1.5, 1.5);
    p.setBrush(QColor(150, 220, 160));
    p.drawRect(QRectF(3, 6, 4, 3));
    // The head is filled, not stroked: a stroked corner costs the maths library's arc tangent.
    const QColor arrow = towards ? QColor(200, 70, 40) : QColor(40, 140, 70);
    const QLineF shaft = towards ? QLineF(15.5, 9.5, 12.5, 9.5) : QLineF(9.5, 9.5, 12.5, 9.5);
    const QPolygonF head = towards ? QPolygonF({{9.8, 9.5}, {13.4, 6.3}, {13.4, 12.7}})
                                   : QPolygonF({{15.9, 9.5}, {12.3, 6.3}, {12.3, 12.7}});
    p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(shaft);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(head);
}

// The question mark is drawn, not written: a text would load and shape a font before the
// window's first paint, a cost that showed in the start-up time.
void drawHelp(QPainter &p) {
    p.setPen(QPen(QColor(30, 80, 160), 1));
    p.setBrush(QColor(70, 130, 210));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.4, 10.6, 3.4, 10.6, 6.2);
    hook.cubicTo(10.6, 7.9, 8, 7.9, 8, 9.8);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.3), 1.15, 1.15);
}

void drawChannelEdit(QPainter &p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 11, 11));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    for (double y : {5.5, 8.5, 11.5})
        p.drawLine(QPointF(2, y), QPointF(12, y));
    p.drawLine(QPointF(5.5, 3), QPointF(5.5, 13));
    p.setPen(QPen(QColor(200, 130, 20), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 12), QPointF(14.5, 5.5));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(7, 13), QPointF(8, 12));
}

// An icon drawn at the size it is shown, when it is first shown. Drawing every size ahead for
// every picture was a good part of the work before the main window's first paint, for pictures
// that are mostly never shown at those sizes (or at all, as the window icon offscreen).
class DrawnIconEngine : public QIconEngine {
public:
    using Draw = std::function<void(QPainter &)>;

    // draw paints into a square of designSize units; the engine scales it to the size asked.
    // sizes are those offered to whoever picks one (a window frame, a task bar).
    DrawnIconEngine(Draw draw, int designSize, QList<int> sizes)
        : m_draw(std::move(draw)), m_design(designSize), m_sizes(std::move(sizes)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = scaledPixmap(rect.size(), mode, state, ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize pixels = (QSizeF(size) * scale).toSize();
        const QString key =
            QStringLiteral("%1x%2/%3").arg(pixels.width()).arg(pixels.height()).arg(int(mode));
        if (const auto cached = m_cache.constFind(key); cached != m_cache.cend())
            return *cached;
        QPixmap image(pixels);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            const int side = qMin(pixels.width(), pixels.height());
            p.translate((pixels.width() - side) / 2.0, (pixels.height() - side) / 2.0);
            p.scale(qreal(side) / m_design, qreal(side) / m_design);
            m_draw(p);
        }
        image.setDevicePixelRatio(scale);
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            image = QApplication::style()->generatedIconPixmap(mode, image, &option);
        }
        Q_UNUSED(state);
        m_cache.insert(key, image);
        return image;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : m_sizes)
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_draw, m_design, m_sizes); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
    Draw m_draw;
    int m_design;
    QList<int> m_sizes;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon ToolbarGlyph(Glyph glyph) {
    const auto draw = [glyph](QPainter &p) {
        switch (glyph) {
        case Glyph::New:
            drawPage(p);
            break;
        case Glyph::Open:
            drawFolder(p);
            break;
        case Glyph::Print:
            drawPrinter(p);
            break;
        case Glyph::Save:
            drawDisk(p);
            break;
        case Glyph::Write:
            drawRadio(p, true);
            break;
        case Glyph::Help:
            drawHelp(p);
            break;
        case Glyph::Read:
            drawRadio(p, false);
            break;
        case Glyph::ChannelEdit:
            drawChannelEdit(p);
            break;
        case Glyph::Spare:
            break;
        }
    };
    return QIcon(new DrawnIconEngine(draw, kGlyphSize, {kGlyphSize}));
}

QPixmap BackgroundPicture() {
    // A quiet blue-grey tile with faint radio waves; it repeats without visible seams because
    // every shape stays inside the tile.
    QPixmap tile(200, 150);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 150);
    fill.setColorAt(0, QColor(96, 122, 150));
    fill.setColorAt(0.5, QColor(104, 131, 160));
    fill.setColorAt(1, QColor(96, 122, 150));
    p.fillRect(tile.rect(), fill);
    p.setBrush(Qt::NoBrush);
    const QPointF centre(100, 75);
    for (int i = 1; i <= 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 26 - 4 * i), 3));
        const double r = 14.0 * i;
        p.drawPath(CircleArc(centre, r, 30, 120));
        p.drawPath(CircleArc(centre, r, 210, 120));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(centre, 4, 4);
    return tile;
}

QIcon ProgramIcon() {
    // A handheld radio with waves, drawn at the sizes window frames and task bars ask for.
    static const QIcon icon(new DrawnIconEngine(
        [](QPainter &p) {
            p.setPen(QPen(QColor(40, 48, 60), 1.5));
            p.drawLine(QPointF(9, 2), QPointF(9, 10));
            p.setBrush(QColor(60, 72, 90));
            p.drawRoundedRect(QRectF(4, 9, 14, 21), 3, 3);
            p.setBrush(QColor(150, 220, 160));
            p.drawRect(QRectF(7, 12, 8, 6));
            p.setPen(QPen(QColor(230, 120, 40), 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            for (const int r : {5, 9, 13})
                p.drawPath(CircleArc(QPointF(18, 12), r, -40, 80));
        },
        32, {16, 24, 32, 48, 64}));
    return icon;
}
