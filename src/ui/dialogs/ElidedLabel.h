#pragma once

#include <QLabel>

// A label for a text that may not fit its room, such as a device path in the status bar: it
// shows the start and the end with the middle left out ("/dev/serial/by…-if00-port0"), since
// both ends tell one cable from another. The whole text stays the label's text, which screen
// readers read, and the tooltip shows it whenever it is cut.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    // text: what to show; toolTip: what the tooltip shows while the text is cut (the path
    // without the caption before it, say). Use instead of setText.
    void SetFullText(const QString &text, const QString &toolTip);
    // The label asks for room for this many average characters at most; a longer text is cut.
    void SetMaximumCharacters(int characters);

    QString ShownText() const;
    bool IsElided() const { return ShownText() != text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int widthFor(int characters) const;
    void updateToolTip();

    QString m_toolTip;
    int m_maximumCharacters = 40;
};
