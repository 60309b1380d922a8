/*
 * Builds and runs the channel value controls that the channel dialogs share. Each tone box is an
 * editable combo whose text CommitTone checks on activation, on an index change or when editing
 * ends. m_committed keeps the last accepted text per box, and toneChanged fires only when that
 * text changes. Option boxes emit optionChanged, and each Yes/No check box drives a hidden list,
 * so all five options reach the table as an index. m_applying silences both signals while the code
 * itself sets values.
 */
#include "ui/dialogs/ChannelFields.h"

#include "app/Numbers.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/grid/ToneOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <optional>

namespace {

// The index of Yes and of No in the hidden lists, and the code the table holds for each.
constexpr int kYes = 0;
constexpr int kNo = 1;

// A typed character that a key filter decides about; Backspace, Enter, Delete, the navigation
// keys and shortcuts such as Ctrl+V always pass.
std::optional<QChar> typedCharacter(const QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return std::nullopt;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Keys with Ctrl, Alt or Meta pass, so a shortcut works even when its letter is no tone key.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = key->text();
    // Backspace, Enter and the arrows carry no single printable character and so pass the filter.
    if (text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}

bool isToneKey(QChar c) {
    // Digits, the point and D, I, N in either case are the only characters a tone box takes from
    // the keyboard.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
           QStringLiteral("DINdin").contains(c);
}

int optionIndex(const TChannelTable &table, int column, int row) {
    // An unparsable code gives 0, and every value is forced to 0 or 1, e.g. "5" gives 1.
    return std::clamp(parseInteger(table.CodeText(column, row)).value_or(0), 0, 1);
}

} // namespace

QLineEdit *MakeFrequencyBox(const char *name, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits and points only, typed or pasted; twelve of them keep every value far inside
    // what the raster arithmetic can count.
    box->setMaxLength(12);
    // The validator matches the pattern against the whole text, so any other character is refused;
    // an empty box is accepted.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), box));
    return box;
}

ChannelFields::ChannelFields(ProgramData &maindb, QWidget *dialog) : QObject(dialog), m_db(maindb) {
    const ChannelTexts builtIn = ChannelTexts::BuiltIn();
    cbQT = makeToneBox("cbQT", dialog);
    cbDQT = makeToneBox("cbDQT", dialog);
    cbkz = makeOptionBox("cbkz", builtIn.BandwidthItems, dialog);
    cbfsgl = makeOptionBox("cbfsgl", builtIn.PowerItems, dialog);
    cbsmtj = makeOptionBox("cbsmtj", builtIn.YesNoItems, dialog);
    cbpppy = makeOptionBox("cbpppy", builtIn.YesNoItems, dialog);
    cbfm = makeOptionBox("cbfm", builtIn.YesNoItems, dialog);
    // The hidden lists start at No, which matches a check box that is not ticked.
    for (QComboBox *list : {cbsmtj, cbpppy, cbfm}) {
        list->setCurrentIndex(kNo);
        list->hide();
    }
    chsmtj = makeYesNo("chsmtj", QStringLiteral("Scan Add"), cbsmtj, dialog);
    chpppy = makeYesNo("chpppy", QStringLiteral("Beat Shift"), cbpppy, dialog);
    chfm = makeYesNo("chfm", QStringLiteral("Busy Lockout"), cbfm, dialog);
}

QComboBox *ChannelFields::makeToneBox(const char *name, QWidget *dialog) {
    auto *box = new QComboBox(dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // what is typed stays as typed until the rule runs
    box->addItems(ToneList(ChannelTexts::BuiltIn().NoneText));
    box->setMaxVisibleItems(16);
    SetTag(box, -3); // the language file replaces only the none text
    box->lineEdit()->installEventFilter(this);
    // The first item is the none text, so a first commit of none reports nothing.
    m_committed.insert(box, box->itemText(0));
    // Several of these signals can fire for one edit; the later calls find the text already
    // committed and emit nothing.
    connect(box, &QComboBox::activated, this, [this, box] { CommitTone(box); });
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { CommitTone(box); });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { CommitTone(box); });
    return box;
}

QComboBox *ChannelFields::makeOptionBox(const char *name, const QStringList &items,
                                        QWidget *dialog) {
    auto *box = new QComboBox(dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_applying)
            emit optionChanged();
    });
    return box;
}

QCheckBox *ChannelFields::makeYesNo(const char *name, const QString &caption, QComboBox *list,
                                    QWidget *dialog) {
    auto *box = new QCheckBox(caption, dialog);
    box->setObjectName(QString::fromLatin1(name));
    // The hidden list carries the value into the table as every other option does.
    connect(box, &QCheckBox::clicked, this,
            [list](bool ticked) { list->setCurrentIndex(ticked ? kYes : kNo); });
    return box;
}

void ChannelFields::setTone(QComboBox *box, const QString &text) {
    // A text not in the list gives -1, which clears the selection; setEditText still shows it, so
    // a valid tone missing from the list can be displayed.
    const int index = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(index);
    box->setEditText(text);
}

void ChannelFields::CommitTone(QComboBox *box) {
    if (m_applying)
        return;
    // setTone changes the index, and currentIndexChanged would re-enter CommitTone without this
    // flag.
    m_applying = true;
    const QString typed = box->currentText().trimmed();
    const QString none = box->itemText(0);
    if (typed.isEmpty() || typed == none) {
        setTone(box, none);
    } else if (typed != m_committed.value(box)) {
        // A refused text goes back to the last tone taken, which stays what the channel holds.
        const std::optional<QString> tone = CheckTone(typed, *m_db.Language);
        setTone(box, tone ? *tone : m_committed.value(box));
    }
    // The flag is cleared before emitting, so the receiver's own changes are handled normally.
    m_applying = false;
    const QString tone = box->currentText();
    if (m_committed.value(box) == tone)
        return;
    m_committed.insert(box, tone);
    emit toneChanged(box);
}

void ChannelFields::CommitTones() {
    CommitTone(cbQT);
    CommitTone(cbDQT);
}

void ChannelFields::ClearTone(QComboBox *box) {
    // m_committed is updated along with the box, so the next commit sees no change and stays
    // silent.
    m_applying = true;
    setTone(box, box->itemText(0));
    m_committed.insert(box, box->itemText(0));
    m_applying = false;
}

void ChannelFields::Reset() {
    ClearTone(cbQT);
    ClearTone(cbDQT);
    m_applying = true;
    // An empty channel shows the options a new channel gets, so what the user sees before
    // typing a frequency is what the channel becomes.
    const auto &options = TChannelTable::kNewChannelOptions;
    cbfsgl->setCurrentIndex(options[0]);
    cbkz->setCurrentIndex(options[1]);
    const std::pair<QComboBox *, QCheckBox *> yesNo[] = {
        {cbsmtj, chsmtj}, {cbpppy, chpppy}, {cbfm, chfm}};
    for (int i = 0; i < 3; ++i) {
        yesNo[i].first->setCurrentIndex(options[2 + i]);
        // A check box is ticked for any index other than No.
        yesNo[i].second->setChecked(options[2 + i] != kNo);
    }
    m_applying = false;
}

ChannelTexts ChannelFields::Texts(const QString &noneText) const {
    // The item texts are read from the controls, so the table gets the same texts the user sees.
    const auto items = [](const QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    ChannelTexts texts = ChannelTexts::BuiltIn();
    texts.NoneText = noneText;
    texts.PowerItems = items(cbfsgl);
    texts.BandwidthItems = items(cbkz);
    texts.YesNoItems = items(cbsmtj);
    return texts;
}

void ChannelFields::LoadRow(const TChannelTable &table, int row, const QString &noneText) {
    for (auto [box, column] : {std::pair{cbQT, int(TChannelTable::ColDecode)},
                               std::pair{cbDQT, int(TChannelTable::ColEncode)}}) {
        const QString text = table.DisplayText(column, row);
        // An empty cell is treated as no tone as well.
        if (text == noneText || text.isEmpty()) {
            ClearTone(box);
        } else {
            m_applying = true;
            setTone(box, text);
            m_committed.insert(box, text);
            m_applying = false;
        }
    }
    m_applying = true;
    cbfsgl->setCurrentIndex(optionIndex(table, TChannelTable::ColPower, row));
    cbkz->setCurrentIndex(optionIndex(table, TChannelTable::ColBandwidth, row));
    const std::pair<QComboBox *, QCheckBox *> yesNo[] = {
        {cbsmtj, chsmtj}, {cbpppy, chpppy}, {cbfm, chfm}};
    // The Yes/No columns follow ColScanAdd one by one, in the order of yesNo.
    int column = TChannelTable::ColScanAdd;
    for (const auto &[list, box] : yesNo) {
        const int index = optionIndex(table, column++, row);
        list->setCurrentIndex(index);
        box->setChecked(index != kNo);
    }
    m_applying = false;
}

QString ChannelFields::toneText(const QComboBox *box, const QString &noneText) const {
    const QString text = box->currentText().trimmed();
    // The box's own none text can differ from noneText; the table always gets noneText.
    if (text.isEmpty() || text == box->itemText(0))
        return noneText;
    // CommitTone has already judged the text; what it could not take was put back.
    const ToneEntry entry = ApplyToneRule(text);
    return entry.refused() ? noneText : entry.text;
}

void ChannelFields::WriteRow(TChannelTable &table, int row, const QString &noneText) const {
    table.SetDisplayText(TChannelTable::ColDecode, row, toneText(cbQT, noneText));
    table.SetDisplayText(TChannelTable::ColEncode, row, toneText(cbDQT, noneText));
    const QComboBox *options[] = {cbfsgl, cbkz, cbsmtj, cbpppy, cbfm};
    // Five consecutive columns from ColPower, in the order of options, each receiving its index as
    // code and the item text as display text.
    int column = TChannelTable::ColPower;
    for (const QComboBox *list : options) {
        // An index of -1 from an empty list becomes 0, and anything past 1 becomes 1.
        const int index = std::clamp(list->currentIndex(), 0, 1);
        table.SetCodeText(column, row, QString::number(index));
        table.SetDisplayText(column, row, list->itemText(index));
        ++column;
    }
}

void ChannelFields::pickTone(QComboBox *box) {
    QString picked;
    {
        // The picker lives only in this block, so it is gone before the box changes.
        TfToneOption picker(m_db, box->window());
        picker.exec();
        picked = picker.PickedTone();
    }
    // An empty pick leaves the box as it was.
    if (picked.isEmpty())
        return;
    box->setEditText(picked);
    // A picked tone goes through the same check and report as a typed one.
    CommitTone(box);
}

bool ChannelFields::eventFilter(QObject *watched, QEvent *event) {
    for (QComboBox *box : {cbQT, cbDQT}) {
        // The box pointers stay null until makeToneBox has returned.
        if (!box || watched != box->lineEdit())
            continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            pickTone(box);
            // The double click is consumed, so the line edit does not also act on it.
            return true;
        }
        // Only the refused key press is dropped; every other event goes on to the line edit.
        if (const auto c = typedCharacter(event); c && !isToneKey(*c))
            return true; // dropped
    }
    return QObject::eventFilter(watched, event);
}
