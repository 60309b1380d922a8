#include "ui/dialogs/BInfoEdit.h"

#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/dialogs/ChannelFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

TfBInfoEdit::TfBInfoEdit(ProgramData &maindb, TChannelTable &table, QWidget *parent)
    : TChannelDialog(maindb, table, "fBInfoEdit", QStringLiteral("Channel Edit"), parent) {
    createControls();
}

TfBInfoEdit::~TfBInfoEdit() {
    disconnectControls();
}

void TfBInfoEdit::createControls() {
    sexd = new TChannelNumberBox(this);
    sexd->setObjectName(QStringLiteral("sexd"));
    sexd->setRange(1, std::max(1, m_table.RowCount() - 2));
    sexd->setValue(1);
    sexd->setKeyboardTracking(false); // a typed number counts once it is complete
    eReceive = MakeFrequencyBox("eReceive", this);

    pMain = new QWidget(this);
    pMain->setObjectName(QStringLiteral("pMain"));
    eSend = MakeFrequencyBox("eSend", pMain);
    // Everything below RX belongs to the panel, so an empty channel disables it as one.
    for (QWidget *w : std::initializer_list<QWidget *>{cbQT, cbDQT, cbkz, cbfsgl, chsmtj, chpppy,
                                                       chfm, cbsmtj, cbpppy, cbfm})
        w->setParent(pMain);

    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false); // Enter in a box ends the entry, it does not close

    auto *top = new QGridLayout;
    top->addWidget(MakeLabel("lsexd", QStringLiteral("Channel No."), sexd, this), 0, 0);
    top->addWidget(sexd, 0, 1);
    top->addWidget(MakeLabel("lReceive", QStringLiteral("RX Frequency"), eReceive, this), 0, 2);
    top->addWidget(eReceive, 0, 3);

    auto *grid = new QGridLayout(pMain);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakeLabel("lSend", QStringLiteral("TX Frequency"), eSend, pMain), 0, 2);
    grid->addWidget(eSend, 0, 3);
    grid->addWidget(MakeLabel("lQT", QStringLiteral("QT/DQT Decode"), cbQT, pMain), 1, 0);
    grid->addWidget(cbQT, 1, 1);
    grid->addWidget(MakeLabel("lDQT", QStringLiteral("QT/DQT Encode"), cbDQT, pMain), 1, 2);
    grid->addWidget(cbDQT, 1, 3);
    grid->addWidget(MakeLabel("lkz", QStringLiteral("Wide/Narrow"), cbkz, pMain), 2, 0);
    grid->addWidget(cbkz, 2, 1);
    grid->addWidget(MakeLabel("lfsgl", QStringLiteral("TX Power"), cbfsgl, pMain), 2, 2);
    grid->addWidget(cbfsgl, 2, 3);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chsmtj);
    checks->addWidget(chpppy);
    checks->addWidget(chfm);
    checks->addStretch();
    grid->addLayout(checks, 3, 0, 1, 4);
    // The two grids share their column widths so the form reads as one.
    for (QGridLayout *g : {top, grid}) {
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        g->setHorizontalSpacing(8);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pMain);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabChain({sexd, eReceive, eSend, cbQT, cbDQT, cbkz, cbfsgl, chsmtj, chpppy, chfm, btnClose});

    connect(sexd, &QSpinBox::valueChanged, this, &TfBInfoEdit::sexdChange);
    connect(eReceive, &QLineEdit::editingFinished, this, &TfBInfoEdit::eReceiveChange);
    connect(eSend, &QLineEdit::editingFinished, this, &TfBInfoEdit::eSendChange);
    connect(m_fields, &ChannelFields::toneChanged, this, [this] {
        if (!m_loading)
            StoreChannel();
    });
    connect(m_fields, &ChannelFields::optionChanged, this, [this] {
        if (!m_loading)
            StoreChannel();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfBInfoEdit::arrange() {
    // The label columns of both grids take the widest label, whatever the language.
    int labelWidth = 0;
    for (const QLabel *label : findChildren<QLabel *>())
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QGridLayout *g : findChildren<QGridLayout *>()) {
        g->setColumnMinimumWidth(0, labelWidth);
        g->setColumnMinimumWidth(2, labelWidth);
    }
}

void TfBInfoEdit::SetChannels(int initialChannel, int channelCount) {
    InitialChannel = initialChannel;
    sexd->setMaximum(channelCount);
}

void TfBInfoEdit::FormShow() {
    const int before = sexd->value();
    sexd->setValue(InitialChannel);
    if (sexd->value() == before)
        LoadChannel(); // no change was reported, so nothing has loaded it yet
}

int TfBInfoEdit::currentRow() const {
    return TChannelTable::RowOf(sexd->value());
}

void TfBInfoEdit::setReceive(const QString &text) {
    m_rx = text;
    eReceive->setText(text);
}

void TfBInfoEdit::setSend(const QString &text) {
    m_tx = text;
    eSend->setText(text);
}

void TfBInfoEdit::LoadChannel() {
    const QScopedValueRollback loading(m_loading, true);
    const int row = currentRow();
    if (!m_table.HoldsChannel(row)) {
        pMain->setEnabled(false);
        ResetFields();
        return;
    }
    pMain->setEnabled(true);
    setReceive(m_table.DisplayText(TChannelTable::ColRx, row));
    setSend(m_table.DisplayText(TChannelTable::ColTx, row));
    m_fields->LoadRow(m_table, row, m_table.NoneText());
}

void TfBInfoEdit::ResetFields() {
    const QScopedValueRollback loading(m_loading, true);
    setReceive(QString());
    setSend(QString());
    m_fields->Reset();
}

void TfBInfoEdit::StoreChannel() {
    if (m_loading)
        return;
    const int row = currentRow();
    if (!m_rx.isEmpty()) {
        m_table.SetDisplayText(TChannelTable::ColRx, row, m_rx);
        m_table.SetDisplayText(TChannelTable::ColTx, row, m_tx);
        m_fields->WriteRow(m_table, row, m_table.NoneText());
        m_table.MarkChannel(row);
    } else {
        m_table.ClearChannel(row);
    }
    m_db.All->Modified = true;
}

void TfBInfoEdit::sexdChange() {
    LoadChannel();
}

void TfBInfoEdit::eReceiveChange() {
    if (m_loading || m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    const QString text = eReceive->text().trimmed();
    if (text == m_rx)
        return;
    if (text.isEmpty()) {
        setReceive(QString());
        StoreChannel(); // empties the row
        ResetFields();
        pMain->setEnabled(false);
        return;
    }
    const std::optional<QString> rx = CheckFrequency(text, *m_db.All, *m_db.Language);
    if (!rx) {
        eReceive->setText(m_rx); // the table keeps the frequency it had
        return;
    }
    const bool newChannel = !m_table.HoldsChannel(currentRow());
    setReceive(*rx);
    pMain->setEnabled(true);
    if (newChannel) {
        // The same channel the grid makes from a frequency typed into an empty row.
        const int row = currentRow();
        m_table.SetDisplayText(TChannelTable::ColRx, row, m_rx);
        m_table.FillNewChannel(row, m_fields->Texts(m_table.NoneText()));
        m_db.All->Modified = true;
        LoadChannel();
        // Tab out of RX was judged while the panel was still closed and went to Close, where
        // the next Space would end the dialog: the keyboard belongs in TX, which opened now.
        if (btnClose->hasFocus())
            eSend->setFocus(Qt::TabFocusReason);
        return;
    }
    if (m_tx.isEmpty() && eSend->text().trimmed().isEmpty()) {
        // TX follows RX for a new channel.
        const QScopedValueRollback guard(m_txGuard, true);
        setSend(m_rx);
    }
    StoreChannel();
}

void TfBInfoEdit::eSendChange() {
    if (m_loading || m_txGuard || m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    const QString text = eSend->text().trimmed();
    if (text == m_tx)
        return;
    if (text.isEmpty()) {
        setSend(QString());
        m_fields->ClearTone(cbDQT); // a channel without TX has no encode tone
        StoreChannel();
        return;
    }
    const std::optional<QString> tx = CheckFrequency(text, *m_db.All, *m_db.Language);
    if (!tx) {
        eSend->setText(m_tx);
        return;
    }
    {
        const QScopedValueRollback guard(m_txGuard, true);
        setSend(*tx);
    }
    cbQT->setFocus(Qt::OtherFocusReason);
    StoreChannel();
}

void TfBInfoEdit::done(int result) {
    // Whatever closes the dialog, a value still being typed is handled as leaving its box
    // would handle it.
    eReceiveChange();
    eSendChange();
    if (pMain->isEnabled())
        m_fields->CommitTones();
    QDialog::done(result);
}
