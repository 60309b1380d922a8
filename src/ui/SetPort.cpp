/*
 * Lets the user pick the serial port stored in ComPort of the shared state. The dialog builds its
 * controls once, fills the list only on its first show and writes the choice back on OK. Each
 * entry keeps the bare port name and a no-access flag in item data, so its text can carry a mark
 * while chosenPort still returns the plain name. Text that no longer equals the selected entry's
 * text counts as typed.
 */
#include "ui/SetPort.h"

#include "app/AppState.h"
#include "lang/Language.h"
#include "lang/MsgBox.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/SerialPorts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Item data roles: the port name without the mark, and whether the user may not open that port.
constexpr int kNameRole = Qt::UserRole;
constexpr int kNoAccessRole = Qt::UserRole + 1;

} // namespace

TfSetPort::TfSetPort(TALL &all, const TLanguage &texts, QWidget *parent)
    : QDialog(parent), m_all(all), m_texts(texts) {
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));
    setModal(true);
    lbName = new QLabel(QStringLiteral("Port:"), this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbCom = new QComboBox(this);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    // Listed ports are picked as usual; a typed path reaches a pseudo-terminal or a device the
    // system does not list.
    cbCom->setEditable(true);
    cbCom->setInsertPolicy(QComboBox::NoInsert);
    SetTag(cbCom, -2);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lNoAccess = new QLabel(QStringLiteral("(no access)"), this);
    lNoAccess->setObjectName(QStringLiteral("lNoAccess"));
    lNoAccess->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(lbName, 0, 0);
    layout->addWidget(cbCom, 0, 1, 1, 2);
    layout->addWidget(btnOk, 1, 1);
    layout->addWidget(btnCancel, 1, 2);
    setFixedSize(300, 100);
    connect(btnOk, &QPushButton::clicked, this, &TfSetPort::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSetPort::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show sets the language and fills the list, so reopening the same dialog keeps
    // what was typed or chosen.
    if (m_shown)
        return;
    m_shown = true;
    // The language is applied first, so lNoAccess already holds the translated mark when FillPorts
    // builds the entry texts.
    ApplyCurrentLanguage(this, m_all, true);
    FillPorts(ListSerialPorts());
}

// Plain names become ports the user may open, so both overloads share one filling path.
void TfSetPort::FillPorts(const QStringList &ports) {
    QList<PortEntry> entries;
    for (const QString &name : ports)
        entries.append(PortEntry{name, false});
    FillPorts(entries);
}

void TfSetPort::FillPorts(const QList<PortEntry> &ports) {
    cbCom->clear();
    int match = -1;
    for (const PortEntry &port : ports) {
        const QString shown =
            port.noAccess ? port.name + QLatin1Char(' ') + lNoAccess->text() : port.name;
        cbCom->addItem(shown);
        const int index = cbCom->count() - 1;
        cbCom->setItemData(index, port.name, kNameRole);
        cbCom->setItemData(index, port.noAccess, kNoAccessRole);
        // Only the first exact match is chosen: ComPort "com1" does not select an entry "COM1".
        if (match < 0 && port.name == m_all.ComPort) // the case counts
            match = index;
    }
    // The first entry is the default and a match overrides it. With no match, a ComPort of
    // "/dev/pts/3" is put back as the edit text instead of the first port. An empty list with a
    // ComPort that is not a path leaves the box empty.
    cbCom->setCurrentIndex(ports.isEmpty() ? -1 : 0);
    if (match >= 0)
        cbCom->setCurrentIndex(match);
    else if (m_all.ComPort.startsWith(QLatin1Char('/')))
        cbCom->setEditText(m_all.ComPort); // a typed path stays what it was
    else if (ports.isEmpty())
        cbCom->setEditText(QString());
}

QString TfSetPort::chosenPort(bool *noAccess) const {
    const int index = cbCom->currentIndex();
    *noAccess = false;
    // An edit text that differs from the current item's text means the user typed over it. For
    // example, "ttyS0 (no access)" edited to "/dev/ttyUSB9" returns the trimmed typed text with
    // noAccess false.
    if (index < 0 || cbCom->currentText() != cbCom->itemText(index))
        return cbCom->currentText().trimmed(); // typed
    *noAccess = cbCom->itemData(index, kNoAccessRole).toBool();
    // The stored name is returned, not the shown text, so the no-access mark never reaches
    // ComPort.
    return cbCom->itemData(index, kNameRole).toString();
}

void TfSetPort::btnOkClick() {
    bool noAccess = false;
    m_all.ComPort = chosenPort(&noAccess);
    // The choice is kept: the user may be added to the group before the next read.
    if (noAccess)
        ShowMsgBox(m_texts.Confirmation, m_texts.PortNoAccess, MsgBoxKind::Info);
    accept();
}
