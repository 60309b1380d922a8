#include "ui/dialogs/BBatchEdit.h"

#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/dialogs/ChannelFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr double kKHzPerMHz = 1000.0;

template <typename Widget> Widget *named(Widget *widget, const char *name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QSpinBox *makeChannelBox(const char *name, QWidget *parent) {
    auto *box = named(new TChannelNumberBox(parent), name);
    box->setRange(1, 1);
    return box;
}

// A frequency past a limit stays at that limit, for this channel and the ones after it.
double intoLimits(double value, const AppState &all) {
    if (value > all.LimitHigh)
        value = all.LimitHigh;
    if (value < all.LimitLow)
        value = all.LimitLow;
    return value;
}

// The frequencies one channel of a batch receives.
struct PlannedChannel {
    QString rx;
    QString tx;
    bool clamped = false;  // a frequency stopped at the model's limit
    bool repeated = false; // the same frequencies as a channel before it in the batch
    bool outsideBand = false;
};

// The frequencies of every channel a batch writes, worked out before anything is written, so
// the user can be told what would go wrong and the write puts exactly these into the table.
QList<PlannedChannel> planChannels(double rx, double tx, double step, int count,
                                   const AppState &all) {
    QList<PlannedChannel> plan;
    for (int i = 0; i < count; ++i) {
        PlannedChannel channel;
        const double keptRx = intoLimits(rx, all);
        const double keptTx = intoLimits(tx, all);
        channel.clamped = keptRx != rx || keptTx != tx;
        channel.rx = FormatFrequency(SnapFrequency(keptRx));
        channel.tx = FormatFrequency(SnapFrequency(keptTx));
        for (const PlannedChannel &before : plan)
            channel.repeated |= before.rx == channel.rx && before.tx == channel.tx;
        // Judged by the written texts: the sums carry rounding noise past a band edge.
        for (const QString &text : {channel.rx, channel.tx}) {
            const double value = parseDecimal(text).value_or(0.0);
            channel.outsideBand |= value < all.BandLow || value > all.BandHigh;
        }
        plan.append(channel);
        // The sums go on unsnapped and unclamped; only the written texts lie on the raster.
        rx = keptRx + step;
        tx = keptTx + step;
    }
    return plan;
}

} // namespace

TfBBatchEdit::TfBBatchEdit(ProgramData &maindb, TChannelTable &table, QWidget *parent)
    : TChannelDialog(maindb, table, "fBBatchEdit", QStringLiteral("Batch Channel Edit"), parent) {
    createControls();
    SetChannelCount(m_table.RowCount() - 2);
}

TfBBatchEdit::~TfBBatchEdit() {
    disconnectControls();
}

void TfBBatchEdit::createControls() {
    eReceive = MakeFrequencyBox("eReceive", this);
    eSend = MakeFrequencyBox("eSend", this);
    for (QLineEdit *box : {eReceive, eSend}) {
        box->setText(FormatFrequency(0.0));
        connect(box, &QLineEdit::editingFinished, this, [this, box] { checkBox(box); });
    }
    cbStep = named(new QComboBox(this), "cbStep");
    cbStep->addItems({QStringLiteral("25.0"), QStringLiteral("12.5"), QStringLiteral("6.25"),
                      QStringLiteral("5.00")});
    SetTag(cbStep, -2); // the step values are numbers, not words

    rall = named(new QRadioButton(QStringLiteral("&All Channels"), this), "rall");
    rOne = named(new QRadioButton(QStringLiteral("C&hannels"), this), "rOne");
    pPd = named(new QWidget(this), "pPd");
    pPd->setEnabled(false);
    seFrom = makeChannelBox("seFrom", pPd);
    seTo = makeChannelBox("seTo", pPd);
    rasc = named(new QRadioButton(QStringLiteral("Ascending"), this), "rasc");
    rdesc = named(new QRadioButton(QStringLiteral("Descending"), this), "rdesc");
    // Two separate choices among siblings.
    auto *range = new QButtonGroup(this);
    range->addButton(rall);
    range->addButton(rOne);
    auto *direction = new QButtonGroup(this);
    direction->addButton(rasc);
    direction->addButton(rdesc);
    rall->setChecked(true);
    rasc->setChecked(true);
    m_fields->Reset(); // the channels written start as a new channel of the grid would

    btnOk = named(new QPushButton(QStringLiteral("&Ok"), this), "btnOk");
    btnCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");
    for (QPushButton *button : {btnOk, btnCancel})
        button->setAutoDefault(false); // Enter in a box ends the entry only

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(
        MakeLabel("lReceive", QStringLiteral("Start RX Frequency (MHz)"), eReceive, this), 0, 0);
    grid->addWidget(eReceive, 0, 1);
    grid->addWidget(MakeLabel("lSend", QStringLiteral("Start TX Frequency (MHz)"), eSend, this), 0,
                    2);
    grid->addWidget(eSend, 0, 3);
    grid->addWidget(MakeLabel("lStep", QStringLiteral("Frequency Step (kHz)"), cbStep, this), 1, 0);
    grid->addWidget(cbStep, 1, 1);
    grid->addWidget(MakeLabel("lQT", QStringLiteral("QT/DQT Decode"), cbQT, this), 2, 0);
    grid->addWidget(cbQT, 2, 1);
    grid->addWidget(MakeLabel("lDQT", QStringLiteral("QT/DQT Encode"), cbDQT, this), 2, 2);
    grid->addWidget(cbDQT, 2, 3);
    grid->addWidget(MakeLabel("lkz", QStringLiteral("Wide/Narrow"), cbkz, this), 3, 0);
    grid->addWidget(cbkz, 3, 1);
    grid->addWidget(MakeLabel("lfsgl", QStringLiteral("TX Power"), cbfsgl, this), 3, 2);
    grid->addWidget(cbfsgl, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *checks = new QHBoxLayout;
    checks->addWidget(chsmtj);
    checks->addWidget(chpppy);
    checks->addWidget(chfm);
    checks->addStretch();

    auto *rangeFields = new QHBoxLayout(pPd);
    rangeFields->setContentsMargins(0, 0, 0, 0);
    rangeFields->addWidget(MakeLabel("lFrom", QStringLiteral("&From"), seFrom, pPd));
    rangeFields->addWidget(seFrom);
    rangeFields->addWidget(MakeLabel("lTo", QStringLiteral("&To"), seTo, pPd));
    rangeFields->addWidget(seTo);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rall);
    rangeRow->addWidget(rOne);
    rangeRow->addWidget(pPd);
    rangeRow->addStretch();
    rangeRow->addWidget(rasc);
    rangeRow->addWidget(rdesc);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(rangeRow);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabChain({eReceive, eSend, cbStep, cbQT, cbDQT, cbkz, cbfsgl, chsmtj, chpppy, chfm, rall,
                 rOne, seFrom, seTo, rasc, rdesc, btnOk, btnCancel});

    // A range that cannot be edited would be no choice at all.
    connect(rOne, &QRadioButton::toggled, pPd, &QWidget::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, &TfBBatchEdit::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfBBatchEdit::SetChannelCount(int count) {
    const int maximum = std::max(1, count);
    seFrom->setMaximum(maximum);
    seTo->setMaximum(maximum);
}

bool TfBBatchEdit::checkBox(QLineEdit *box) {
    QString &kept = box == eReceive ? m_keptRx : m_keptTx;
    const QString text = box->text().trimmed();
    // Empty is told at Ok; a message box takes the focus, which finishes the editing again.
    if (m_checking || text.isEmpty() || text == kept)
        return true;
    const QScopedValueRollback checking(m_checking, true);
    FrequencyEntry entry = ApplyFrequencyRule(text, *m_db.All);
    // Ok counts the channels outside the band and asks once for all of them.
    if (entry.verdict == FrequencyVerdict::OutsideBand)
        entry.verdict = FrequencyVerdict::Kept;
    ReportFrequencyEntry(entry, *m_db.All, *m_db.Language);
    if (!entry.refused())
        kept = entry.text;
    box->setText(kept);
    return !entry.refused();
}

bool TfBBatchEdit::Check(double &rx, double &tx) {
    const TLanguage &texts = *m_db.Language;
    const AppState &all = *m_db.All;
    for (QLineEdit *box : {eReceive, eSend}) {
        if (!parseDecimal(box->text())) {
            // An empty start would otherwise make OK do nothing without a word.
            ShowMsgBox({QStringLiteral("ErrRange")}, texts.Caution, BeyondLimitsMessage(all, texts),
                       MsgBoxKind::Info);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    rx = *parseDecimal(eReceive->text());
    tx = *parseDecimal(eSend->text());
    if (!rOne->isChecked())
        return true; // the write moves every frequency into the limits
    if (seFrom->value() > seTo->value()) {
        ShowMsgBox({QStringLiteral("FChBigT")}, texts.Confirmation, texts.FChBigT,
                   MsgBoxKind::Info);
        return false;
    }
    for (const double value : {rx, tx}) {
        if (value > all.LimitHigh || value < all.LimitLow) {
            ShowMsgBox({QStringLiteral("ErrRange")}, texts.Caution, BeyondLimitsMessage(all, texts),
                       MsgBoxKind::Info);
            return false;
        }
    }
    return true;
}

bool TfBBatchEdit::Write(double rx, double tx) {
    AppState &all = *m_db.All;
    const TLanguage &texts = *m_db.Language;
    const int first = rOne->isChecked() ? seFrom->value() : 1;
    const int last = rOne->isChecked() ? seTo->value() : seTo->maximum();
    const std::optional<double> stepKHz = parseDecimal(cbStep->currentText());
    if (!stepKHz) {
        ShowMsgBox({QStringLiteral("ErrRange")}, texts.Caution, texts.ErrRange, MsgBoxKind::Info);
        return false;
    }
    const double step = (rdesc->isChecked() ? -*stepKHz : *stepKHz) / kKHzPerMHz;
    const QList<PlannedChannel> plan = planChannels(rx, tx, step, last - first + 1, all);
    // Channels stuck at a limit or written twice, and channels outside the band, are rarely
    // what the user meant: say how many before anything is written.
    const auto count = [&plan](auto which) {
        return std::count_if(plan.begin(), plan.end(), which);
    };
    const qsizetype stuck = count([](const PlannedChannel &c) { return c.clamped || c.repeated; });
    const qsizetype outside = count([](const PlannedChannel &c) { return c.outsideBand; });
    if ((stuck > 0 || outside > 0) &&
        ShowMsgBox({QStringLiteral("BatchCheck")}, texts.Confirmation,
                   texts.BatchCheck.arg(QString::number(plan.size()), QString::number(stuck),
                                        QString::number(outside), all.BandText),
                   MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return false;
    m_table.BeginUpdate();
    for (int n = first; n <= last; ++n) {
        const int row = TChannelTable::RowOf(n);
        const PlannedChannel &channel = plan.at(n - first);
        m_table.SetDisplayText(TChannelTable::ColRx, row, channel.rx);
        m_table.SetDisplayText(TChannelTable::ColTx, row, channel.tx);
        m_fields->WriteRow(m_table, row, m_table.NoneText());
        m_table.MarkChannel(row);
        all.Modified = true;
    }
    for (int n = 1; n <= m_table.RowCount() - 2; ++n)
        m_table.SetReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(n), false);
    m_table.EndUpdate();
    return true;
}

void TfBBatchEdit::btnOkClick() {
    // "&Ok" reached by its shortcut leaves the focus where it was: settle the boxes first.
    // A refused start has been told and put back: the user looks again before anything is written.
    if (!checkBox(eReceive) || !checkBox(eSend))
        return;
    m_fields->CommitTones();
    double rx = 0.0;
    double tx = 0.0;
    if (Check(rx, tx))
        Write(rx, tx);
}
