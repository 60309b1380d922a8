#pragma once

#include "print/Report.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

// What the page layouts share: places in millimetres from the top left corner of the printable
// area, and the report's fonts. Only the layouts include this.

// Gives the device the layout's page and starts painting on it; false when either fails.
inline bool beginPages(QPainter &painter, QPagedPaintDevice &device, const QPageLayout &layout) {
    return device.setPageLayout(layout) && painter.begin(&device);
}

// The time the page header shows: the one set, else the moment of drawing.
inline QDateTime shownPrintTime(const QDateTime &set) {
    return set.isValid() ? set : QDateTime::currentDateTime();
}

struct Cell {
    double left;
    double width;
};

// Font sizes are given in pixels of a 96 dpi screen, as the report was designed on one.
inline QFont reportFont(double pixels, bool bold, const QString &family = Report::FontFamily()) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

class MmPainter {
public:
    explicit MmPainter(QPainter &painter)
        : m_painter(painter), m_x(painter.device()->logicalDpiX() / 25.4),
          m_y(painter.device()->logicalDpiY() / 25.4) {}

    QRectF rect(Cell cell, double top, double height) const {
        return QRectF(cell.left * m_x, top * m_y, cell.width * m_x, height * m_y);
    }
    // Text that does not fit its cell is cut short with an ellipsis rather than running into
    // the next column.
    void text(Cell cell, double top, double height, const QFont &font, int alignment,
              const QString &text) {
        const QRectF r = rect(cell, top, height);
        m_painter.setFont(font);
        const QString shown =
            m_painter.fontMetrics().elidedText(text, Qt::ElideRight, qRound(r.width()));
        m_painter.drawText(r, alignment | Qt::TextSingleLine, shown);
    }
    // Text that may take several lines of its cell, broken between words.
    void wrappedText(Cell cell, double top, double height, const QFont &font, int alignment,
                     const QString &text) {
        m_painter.setFont(font);
        m_painter.drawText(rect(cell, top, height), alignment | Qt::TextWordWrap, text);
    }
    // How wide the text is in millimetres in that font, on this device.
    double textWidth(const QFont &font, const QString &text) const {
        return QFontMetricsF(font, m_painter.device()).horizontalAdvance(text) / m_x;
    }
    void rule(double top, double width, double thickness) {
        m_painter.setPen(QPen(Qt::black, thickness * m_y));
        m_painter.drawLine(QPointF(0, top * m_y), QPointF(width * m_x, top * m_y));
    }
    void box(Cell cell, double top, double height, double thickness) {
        m_painter.setPen(QPen(Qt::black, thickness * m_y));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(rect(cell, top, height));
    }

private:
    QPainter &m_painter;
    double m_x;
    double m_y;
};
