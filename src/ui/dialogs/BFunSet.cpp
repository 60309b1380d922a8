/*
 * Edits the function settings record of the program data in a modal dialog whose value controls
 * are found by object name. The kFunctionSettings table drives both directions: FormShow reads
 * each field into its named control according to the setting's kind, and btnOkClick writes the
 * controls back through the same member pointers and then marks the data modified. A stored value
 * that a list or the vox level box cannot show appears as a marked extra entry and stays unchanged
 * unless the user picks another value. All built-in captions and list items come from one shared
 * TFunSetTexts.
 */
#include "ui/dialogs/BFunSet.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The smallest client size given to FixSizeAtLeast; the layout may make the dialog larger.
constexpr int kClientWidth = 462;
constexpr int kClientHeight = 271;

// The built-in captions and items are kept with the printed report's, so the two cannot drift.
const TFunSetTexts &builtIn() {
    // Built on first use and shared by every caption and item lookup of every dialog instance.
    static const TFunSetTexts texts = TFunSetTexts::BuiltIn();
    return texts;
}

QString caption(const char *control) {
    // The control's object name is the key, so a caption follows the name given in createControls.
    return builtIn().Caption(QString::fromLatin1(control));
}

// A list holding a stored value it does not offer has one more entry after its own, marked.
constexpr int kNotListedRole = Qt::UserRole;

// The stored value stays while its marked entry is chosen: the user did not pick another one.
void storeList(const QComboBox *box, qint32 &field) {
    const int index = box->currentIndex();
    // The list index is the stored value: choosing the third item stores 2. No selection (index
    // -1) leaves the field as it was.
    if (index >= 0 && !box->itemData(index, kNotListedRole).toBool())
        field = index;
}

void loadCheck(QCheckBox *box, qint32 value) {
    // Only 1 checks the box: a stored 2 shows unchecked and becomes 0 on OK.
    box->setChecked(value == 1);
}

void storeCheck(const QCheckBox *box, qint32 &field) {
    field = box->isChecked() ? 1 : 0;
}

} // namespace

TfBFunSet::TfBFunSet(ProgramData &maindb, QWidget *parent)
    : TRecordDialog(maindb, kFunSetWindowName, caption(kFunSetWindowName), {}, parent) {
    createControls();
    connect(chVoxFun, &QCheckBox::toggled, this, &TfBFunSet::chVoxFunClick);
    connect(btnOk, &QPushButton::clicked, this, &TfBFunSet::btnOkClick);
}

void TfBFunSet::createControls() {
    auto *left = new QGridLayout;
    left->setHorizontalSpacing(8);
    left->setVerticalSpacing(6);
    int row = 0;
    // Each call puts a right-aligned label and its list on the next grid row. The list is filled
    // from the built-in items under the box's name, and both widgets are returned through the
    // referenced members.
    const auto list = [this, left, &row](QLabel *&label, const char *labelName, QComboBox *&box,
                                         const char *boxName) {
        label = new QLabel(caption(labelName), this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(boxName));
        // Item order is the stored value, since loadList and storeList use the index directly.
        box->addItems(builtIn().Items(box->objectName()));
        box->setMinimumWidth(110);
        label->setBuddy(box);
        left->addWidget(label, row, 0);
        left->addWidget(box, row, 1);
        ++row;
    };
    list(Label1, "Label1", cbSQvelch, "cbSQvelch");
    list(Label2, "Label2", cbMonikey, "cbMonikey");
    list(Label3, "Label3", cbTxTimeout, "cbTxTimeout");
    list(Label5, "Label5", cxScan, "cxScan");
    list(Label4, "Label4", cxWaveof, "cxWaveof");
    list(Label10, "Label10", cbVoice, "cbVoice");
    list(Label6, "Label6", cxAlt, "cxAlt");
    list(Label7, "Label7", cxFM, "cxFM");
    SetTag(cbSQvelch, -2);   // the squelch levels are numbers in every language
    SetTag(cbTxTimeout, -3); // only "Off" is a word
    // The row after the last list takes any extra height, so the lists stay at the top.
    left->setRowStretch(row, 1);

    const auto check = [](QWidget *owner, const char *name) {
        auto *box = new QCheckBox(caption(name), owner);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };

    GroupBox2 = new QGroupBox(caption("GroupBox2"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    chVoxFun = check(GroupBox2, "chVoxFun");
    Panel1 = new QWidget(GroupBox2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label8 = new QLabel(caption("Label8"), Panel1);
    Label8->setObjectName(QStringLiteral("Label8"));
    seVoxLevel = new QSpinBox(Panel1);
    seVoxLevel->setObjectName(QStringLiteral("seVoxLevel"));
    // loadVoxLevel may lower this minimum by one step to show a stored value outside the range.
    seVoxLevel->setRange(kVoxLevelLow, kVoxLevelHigh);
    Label8->setBuddy(seVoxLevel);
    chVoxInhibit = check(Panel1, "chVoxInhibit");
    auto *panelLayout = new QGridLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Label8, 0, 0);
    panelLayout->addWidget(seVoxLevel, 0, 1);
    panelLayout->setColumnStretch(2, 1);
    panelLayout->addWidget(chVoxInhibit, 1, 0, 1, 3);
    auto *voxLayout = new QVBoxLayout(GroupBox2);
    voxLayout->addWidget(chVoxFun);
    voxLayout->addWidget(Panel1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cbBattSave = check(Bevel1, "cbBattSave");
    cbBeepTone = check(Bevel1, "cbBeepTone");
    cbVolhigh = check(Bevel1, "cbVolhigh");
    cbVolLow = check(Bevel1, "cbVolLow");
    auto *bevelLayout = new QVBoxLayout(Bevel1);
    for (QCheckBox *box : {cbBattSave, cbBeepTone, cbVolhigh, cbVolLow})
        bevelLayout->addWidget(box);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox2);
    right->addWidget(Bevel1);
    right->addStretch();
    right->addLayout(CreateButtonRow());

    // Hidden label: it only carries the translatable mark used by loadList and loadVoxLevel.
    lNotListed = new QLabel(caption("lNotListed"), this);
    lNotListed->setObjectName(QStringLiteral("lNotListed"));
    lNotListed->hide();

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    FixSizeAtLeast(this, columns, QSize(kClientWidth, kClientHeight));
    SetFields({cbSQvelch, cbMonikey, cbTxTimeout, cxScan, cxWaveof, cbVoice, cxAlt, cxFM, chVoxFun,
               seVoxLevel, chVoxInhibit, cbBattSave, cbBeepTone, cbVolhigh, cbVolLow});
}

void TfBFunSet::FormShow() {
    // The language is applied first, so lNotListed holds the translated mark before any marked
    // entry is built.
    ApplyChosenLanguage();
    const FunctionSettings &fun = *m_db.Fun;
    for (const FunctionSetting &setting : kFunctionSettings) {
        // findChild searches all descendants, so controls inside GroupBox2 and Panel1 are found as
        // well.
        QWidget *control = findChild<QWidget *>(QLatin1String(setting.valueControl));
        const qint32 value = fun.*setting.field;
        switch (setting.kind) {
        case SettingKind::OnOff:
            loadCheck(qobject_cast<QCheckBox *>(control), value);
            break;
        case SettingKind::List:
            loadList(qobject_cast<QComboBox *>(control), value);
            break;
        case SettingKind::VoxLevel:
            loadVoxLevel(value);
            break;
        }
    }
    // Set here directly, because setChecked emits toggled only when the state changes, and
    // chVoxFunClick might not run.
    Panel1->setEnabled(chVoxFun->isChecked());
}

void TfBFunSet::loadList(QComboBox *box, qint32 value) {
    // A box of 4 items takes values 0 to 3. A stored 7 or -1 gets the marked extra entry instead.
    if (value >= 0 && value < box->count()) {
        box->setCurrentIndex(value);
        return;
    }
    // Data files are not range-checked, and a radio with other firmware may store more: the
    // value is shown as it is, so the user sees it and OK keeps it.
    box->addItem(NotListedText(lNotListed->text(), value));
    // The role flag lets storeList tell this entry from the box's own entries.
    box->setItemData(box->count() - 1, true, kNotListedRole);
    box->setCurrentIndex(box->count() - 1);
}

void TfBFunSet::loadVoxLevel(qint32 value) {
    // Widened to qint64, so adding the display offset to an extreme stored value cannot overflow.
    const qint64 shown = qint64(value) + kVoxLevelShown;
    if (shown >= kVoxLevelLow && shown <= kVoxLevelHigh) {
        seVoxLevel->setValue(int(shown));
        return;
    }
    // One step below the range stands for the stored value, shown as it is; the first step
    // the user takes leaves it for good.
    seVoxLevel->setMinimum(kVoxLevelLow - 1);
    seVoxLevel->setSpecialValueText(NotListedText(lNotListed->text(), shown));
    seVoxLevel->setValue(kVoxLevelLow - 1);
    // Once the user reaches the normal range, the extra step and its text are removed, so the
    // stored value cannot be chosen again.
    connect(seVoxLevel, &QSpinBox::valueChanged, this, [this](int level) {
        if (level < kVoxLevelLow)
            return;
        seVoxLevel->setSpecialValueText(QString());
        seVoxLevel->setMinimum(kVoxLevelLow);
    });
}

void TfBFunSet::chVoxFunClick() {
    Panel1->setEnabled(chVoxFun->isChecked());
}

void TfBFunSet::btnOkClick() {
    FunctionSettings &fun = *m_db.Fun;
    for (const FunctionSetting &setting : kFunctionSettings) {
        const QWidget *control = findChild<QWidget *>(QLatin1String(setting.valueControl));
        qint32 &field = fun.*setting.field;
        switch (setting.kind) {
        case SettingKind::OnOff:
            storeCheck(qobject_cast<const QCheckBox *>(control), field);
            break;
        case SettingKind::List:
            storeList(qobject_cast<const QComboBox *>(control), field);
            break;
        case SettingKind::VoxLevel:
            // Below the range stands the stored value the list does not offer: it stays.
            if (seVoxLevel->value() >= kVoxLevelLow)
                field = seVoxLevel->value() - kVoxLevelShown;
            break;
        }
    }
    // Set on every OK, even when no value changed.
    m_db.All->Modified = true;
    accept();
}
