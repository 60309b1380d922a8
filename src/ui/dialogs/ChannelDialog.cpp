/*
 * Builds the shared base of the channel dialogs. The constructor creates one ChannelFields and
 * copies its control pointers into the dialog's fields. The first show event applies the language
 * texts, lets the derived dialog arrange, fixes the size, focuses the first Tab control and only
 * then calls FormShow. TChannelNumberBox lets an out-of-range number be typed and clamps it when
 * the entry is complete.
 */
#include "ui/dialogs/ChannelDialog.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/ChannelFields.h"
#include "ui/dialogs/DialogButtons.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>

TChannelDialog::TChannelDialog(ProgramData &maindb, TChannelTable &table, const char *name,
                               const QString &caption, QWidget *parent)
    : QDialog(parent), m_db(maindb), m_table(table) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_fields = new ChannelFields(m_db, this);
    cbQT = m_fields->cbQT;
    cbDQT = m_fields->cbDQT;
    cbkz = m_fields->cbkz;
    cbfsgl = m_fields->cbfsgl;
    chsmtj = m_fields->chsmtj;
    chpppy = m_fields->chpppy;
    chfm = m_fields->chfm;
    cbsmtj = m_fields->cbsmtj;
    cbpppy = m_fields->cbpppy;
    cbfm = m_fields->cbfm;
}

void TChannelDialog::showEvent(QShowEvent *event) {
    if (!m_shown) {
        m_shown = true;
        {
            // m_loading is held only while the texts go in, so changes the language step makes to
            // the controls are not stored as edits.
            const QScopedValueRollback loading(m_loading, true);
            ApplyCurrentLanguage(this, *m_db.All, true);
        }
        arrange();
        const QSize hint = sizeHint();
        // Each direction takes the larger of hint and design size, e.g. hint 300x240 with design
        // 353x220 gives 353x240.
        setFixedSize(hint.expandedTo(designSize()));
        if (m_firstControl)
            m_firstControl->setFocus(Qt::TabFocusReason);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TChannelDialog::disconnectControls() {
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // This also cuts every connection from the fields object's own signals.
    m_fields->disconnect();
}

void TChannelDialog::setTabChain(std::initializer_list<QWidget *> controls) {
    SetTabChain(QList<QWidget *>(controls));
    m_firstControl = controls.size() > 0 ? *controls.begin() : nullptr;
}

QLabel *MakeLabel(const char *name, const QString &caption, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

namespace {

// Digits only, no more than a channel count can need: anything longer is a slip.
bool isTypedNumber(const QString &text) {
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,4}")));
    return digits.match(text).hasMatch();
}

} // namespace

QValidator::State TChannelNumberBox::validate(QString &input, int &pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    // E.g. "17" with maximum 16: the base says Invalid, and Intermediate keeps the keystroke so
    // fixup can clamp it.
    if (state == QValidator::Invalid && isTypedNumber(input.trimmed()))
        return QValidator::Intermediate;
    return state;
}

void TChannelNumberBox::fixup(QString &input) const {
    const QString text = input.trimmed();
    if (isTypedNumber(text))
        input = QString::number(std::clamp(text.toInt(), minimum(), maximum()));
    else
        QSpinBox::fixup(input);
}
