/*
 * Paints a label's text with its middle elided to the width the label has, while the label's own
 * text stays whole. The size hints cap the width at room for m_maximumCharacters average
 * characters, and the minimum at kLeastCharacters, so layouts can shrink the label. Each resize
 * and each SetFullText checks again whether the text is cut, then sets or clears the tooltip.
 */
#include "ui/dialogs/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Never squeezed below a few characters either side of the ellipsis.
constexpr int kLeastCharacters = 8;

} // namespace

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent) {}

void TElidedLabel::SetFullText(const QString &text, const QString &toolTip) {
    m_toolTip = toolTip;
    setText(text);
    updateGeometry();
    updateToolTip();
}

void TElidedLabel::SetMaximumCharacters(int characters) {
    m_maximumCharacters = characters;
    updateGeometry();
}

QString TElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

int TElidedLabel::widthFor(int characters) const {
    const QMargins margins = contentsMargins();
    // Example: with an average character width of 7 and no margins or frame, 40 characters ask for
    // 280 pixels.
    return fontMetrics().averageCharWidth() * characters + margins.left() + margins.right() +
           2 * frameWidth();
}

QSize TElidedLabel::sizeHint() const {
    const QSize full = QLabel::sizeHint();
    return {std::min(full.width(), widthFor(m_maximumCharacters)), full.height()};
}

QSize TElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    return {std::min(full.width(), widthFor(kLeastCharacters)), full.height()};
}

void TElidedLabel::paintEvent(QPaintEvent *event) {
    // The frame as a label draws it, then the text as it fits.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

void TElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void TElidedLabel::updateToolTip() {
    setToolTip(IsElided() ? m_toolTip : QString());
}
