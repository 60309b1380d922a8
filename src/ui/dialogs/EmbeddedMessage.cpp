#include "ui/dialogs/EmbeddedMessage.h"

#include "radio/EmbeddedMessage.h"
#include "radio/MessageCounter.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/DialogButtons.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

constexpr int kEditWidth = 260;
constexpr int kClientWidth = 279;
constexpr int kClientHeight = 91;

// Whatever reaches a line (typed keys, a paste from the context menu, a drop, an input
// method) loses the characters the radio cannot show; the rest stays where it was put.
class MessageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (!MessageCounter::IsTemplateCharacter(input.at(i)))
                continue;
            kept.append(input.at(i));
            if (i < pos)
                ++keptPos;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }
};

} // namespace

TfEmbeddedMessage::TfEmbeddedMessage(ProgramData &maindb, QWidget *parent)
    : TRecordDialog(maindb, "fEmbeddedMessage", QStringLiteral("Embedded Message"), {}, parent) {
    edEMA = createLineEdit("edEMA");
    edEMB = createLineEdit("edEMB");
    lLineA = createLabel("lLineA", QStringLiteral("Line &1:"), edEMA);
    lLineB = createLabel("lLineB", QStringLiteral("Line &2:"), edEMB);
    lHint = new QLabel(QStringLiteral("Up to 32 letters, digits and spaces a line. When the write "
                                      "dialog numbers the radios, {n} becomes each radio's "
                                      "number; {nn} and {nnn} add leading zeros."),
                       this);
    lHint->setObjectName(QStringLiteral("lHint"));
    lHint->setWordWrap(true);
    // As wide as the lines, however long the text of the language: it wraps instead.
    lHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lLineA, 0, 0);
    layout->addWidget(edEMA, 0, 1);
    layout->addWidget(lLineB, 1, 0);
    layout->addWidget(edEMB, 1, 1);
    layout->addWidget(lHint, 2, 0, 1, 2);
    layout->addLayout(CreateButtonRow(), 3, 0, 1, 2);
    FixSizeAtLeast(this, layout, QSize(kClientWidth, kClientHeight));
    SetFields({edEMA, edEMB});

    connect(btnOk, &QPushButton::clicked, this, &TfEmbeddedMessage::btnOkClick);
}

QLineEdit *TfEmbeddedMessage::createLineEdit(const char *name) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(EmbeddedMessage::kLineLength);
    // Wide enough for 32 of the widest letters in the current font.
    edit->setMinimumWidth(qMax(
        kEditWidth,
        edit->fontMetrics().horizontalAdvance(QString(EmbeddedMessage::kLineLength, u'W')) + 12));
    edit->installEventFilter(this);
    return edit;
}

QLabel *TfEmbeddedMessage::createLabel(const char *name, const QString &text, QLineEdit *buddy) {
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy); // names the line for a screen reader, and its key moves there
    return label;
}

void TfEmbeddedMessage::FormShow() {
    ApplyChosenLanguage();
    // A line from a data file is shown as it is; the filter applies to what the user enters.
    edEMA->setText(m_db.EnMsg->LineA);
    edEMB->setText(m_db.EnMsg->LineB);
    edEMA->setValidator(new MessageValidator(edEMA));
    edEMB->setValidator(new MessageValidator(edEMB));
}

bool TfEmbeddedMessage::eventFilter(QObject *watched, QEvent *event) {
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && (edit == edEMA || edit == edEMB) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        // Filtered before the length limit cuts the pasted text, so a paste keeps as many
        // usable characters as fit.
        edit->insert(FilterMessageText(QApplication::clipboard()->text()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfEmbeddedMessage::btnOkClick() {
    EmbeddedMessage &msg = *m_db.EnMsg;
    if (edEMA->text() != msg.LineA || edEMB->text() != msg.LineB) {
        msg.LineA = edEMA->text();
        msg.LineB = edEMB->text();
        m_db.All->Modified = true;
    }
    accept();
}
