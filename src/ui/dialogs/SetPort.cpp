#include "ui/dialogs/SetPort.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/PortWatcher.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kNoAccessRole = Qt::UserRole + 1;
// Room beside the longest entry of the open list for the frame and a scroll bar.
constexpr int kListMargin = 32;

} // namespace

TfSetPort::TfSetPort(AppState &all, const TLanguage &texts, QWidget *parent, PortSource source)
    : QDialog(parent), m_all(all), m_texts(texts),
      m_watcher(new PortWatcher(std::move(source), this)) {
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
    lSerialNumber = new QLabel(QStringLiteral("Serial number"), this);
    lSerialNumber->setObjectName(QStringLiteral("lSerialNumber"));
    lSerialNumber->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(lbName, 0, 0);
    layout->addWidget(cbCom, 0, 1, 1, 2);
    layout->addWidget(btnOk, 1, 1);
    layout->addWidget(btnCancel, 1, 2);
    // Wide enough for a port with its description; the open list grows to the longest entry.
    setFixedSize(460, 100);
    connect(btnOk, &QPushButton::clicked, this, &TfSetPort::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_watcher, &PortWatcher::portsChanged, this, &TfSetPort::RefreshPorts);
    connect(cbCom, &QComboBox::activated, this, [this] { m_userChose = true; });
    connect(cbCom->lineEdit(), &QLineEdit::textEdited, this, [this] { m_userChose = true; });
}

void TfSetPort::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_shown) {
        // Shown again: catch up with what was plugged in or out meanwhile.
        m_watcher->start();
        m_watcher->poll();
        return;
    }
    m_shown = true;
    ApplyCurrentLanguage(this, m_all, true);
    m_watcher->start();
    FillPorts(m_watcher->ports());
}

void TfSetPort::hideEvent(QHideEvent *event) {
    m_watcher->stop();
    QDialog::hideEvent(event);
}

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
        addPort(port);
        if (match < 0 && port.name == m_all.ComPort) // the case counts
            match = cbCom->count() - 1;
    }
    cbCom->setCurrentIndex(firstUsable());
    if (match >= 0)
        cbCom->setCurrentIndex(match);
    else if (m_all.ComPort.startsWith(QLatin1Char('/')))
        cbCom->setEditText(m_all.ComPort); // a typed path stays what it was
    else if (ports.isEmpty())
        cbCom->setEditText(QString());
}

void TfSetPort::RefreshPorts(const QList<PortEntry> &ports) {
    const bool typed = typedText();
    const QString shown = cbCom->currentText();
    const int cursor = cbCom->lineEdit()->cursorPosition();
    bool noAccess = false;
    const QString picked = chosenPort(&noAccess);
    cbCom->clear();
    for (const PortEntry &port : ports)
        addPort(port);
    // Until the user has chosen, the saved port is selected the moment it is plugged in.
    int index = m_userChose ? -1 : cbCom->findData(m_all.ComPort, kNameRole);
    // A typed name that comes is shown with what the system says about it.
    if (index < 0 && !picked.isEmpty())
        index = cbCom->findData(picked, kNameRole);
    if (index >= 0) {
        cbCom->setCurrentIndex(index);
    } else if (!picked.isEmpty()) {
        // A port that went away stays as its name, so that it is taken again when it comes back
        // (or on OK, for the next read).
        cbCom->setCurrentIndex(-1);
        cbCom->setEditText(typed ? shown : picked);
        if (typed)
            cbCom->lineEdit()->setCursorPosition(cursor);
    } else {
        cbCom->setCurrentIndex(firstUsable());
    }
}

int TfSetPort::firstUsable() const {
    // A port the user may not open is offered only when no other is there.
    for (int i = 0; i < cbCom->count(); ++i)
        if (!cbCom->itemData(i, kNoAccessRole).toBool())
            return i;
    return cbCom->count() > 0 ? 0 : -1;
}

void TfSetPort::addPort(const PortEntry &port) {
    const QString label = PortLabel(port, lNoAccess->text());
    cbCom->addItem(label);
    QAbstractItemView *list = cbCom->view();
    list->setMinimumWidth(
        std::max(list->minimumWidth(), list->fontMetrics().horizontalAdvance(label) + kListMargin));
    const int index = cbCom->count() - 1;
    cbCom->setItemData(index, port.name, kNameRole);
    cbCom->setItemData(index, port.noAccess, kNoAccessRole);
    QString tip = port.location.isEmpty() ? port.name : port.location;
    if (!port.serialNumber.isEmpty())
        tip += QStringLiteral("\n%1: %2").arg(lSerialNumber->text(), port.serialNumber);
    cbCom->setItemData(index, tip, Qt::ToolTipRole);
}

bool TfSetPort::typedText() const {
    const int index = cbCom->currentIndex();
    return index < 0 || cbCom->currentText() != cbCom->itemText(index);
}

QString TfSetPort::chosenPort(bool *noAccess) const {
    const int index = cbCom->currentIndex();
    *noAccess = false;
    if (typedText())
        return cbCom->currentText().trimmed();
    *noAccess = cbCom->itemData(index, kNoAccessRole).toBool();
    return cbCom->itemData(index, kNameRole).toString();
}

void TfSetPort::btnOkClick() {
    bool noAccess = false;
    m_all.ComPort = chosenPort(&noAccess);
    // The choice is kept: the user may be added to the group before the next read.
    if (noAccess)
        ShowMsgBox({QStringLiteral("PortNoAccess")}, m_texts.Confirmation, m_texts.PortNoAccess,
                   MsgBoxKind::Info);
    accept();
}
