#include "ui/grid/Glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kGlyphSize = 16;
const QColor kOutline(60, 72, 88);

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
    const QColor arrow = towards ? QColor(200, 70, 40) : QColor(40, 140, 70);
    p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (towards) {
        p.drawLine(QPointF(15, 9.5), QPointF(10.5, 9.5));
        p.drawPolyline(QPolygonF({{12.5, 7}, {10.5, 9.5}, {12.5, 12}}));
    } else {
        p.drawLine(QPointF(10.5, 9.5), QPointF(15, 9.5));
        p.drawPolyline(QPolygonF({{13, 7}, {15, 9.5}, {13, 12}}));
    }
}

void drawHelp(QPainter &p) {
    p.setPen(QPen(QColor(30, 80, 160), 1));
    p.setBrush(QColor(70, 130, 210));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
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

} // namespace

QIcon ToolbarGlyph(Glyph glyph) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(kGlyphSize * scale, kGlyphSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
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
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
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
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 210 * 16, 120 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(centre, 4, 4);
    return tile;
}

QIcon ProgramIcon() {
    // A handheld radio with waves, drawn at the sizes window frames and task bars ask for.
    static const QIcon icon = [] {
        QIcon result;
        for (const int size : {16, 24, 32, 48, 64}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / 32.0, size / 32.0);
            p.setPen(QPen(QColor(40, 48, 60), 1.5));
            p.drawLine(QPointF(9, 2), QPointF(9, 10));
            p.setBrush(QColor(60, 72, 90));
            p.drawRoundedRect(QRectF(4, 9, 14, 21), 3, 3);
            p.setBrush(QColor(150, 220, 160));
            p.drawRect(QRectF(7, 12, 8, 6));
            p.setPen(QPen(QColor(230, 120, 40), 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            for (const int r : {5, 9, 13})
                p.drawArc(QRectF(18 - r, 12 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
            p.end();
            result.addPixmap(pixmap);
        }
        return result;
    }();
    return icon;
}
