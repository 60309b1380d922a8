#include "ui/SetPort.h"

#include "app/AppState.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/SerialPorts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfSetPort::TfSetPort(TALL &all, QWidget *parent) : QDialog(parent), m_all(all) {
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));
    setModal(true);
    lbName = new QLabel(QStringLiteral("通Port:"), this);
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
    if (m_shown)
        return;
    m_shown = true;
    if (m_all.LangIndex > 0)
        ApplyLanguage(this, LanguageFilePath(m_all.AppPath, m_all.LangName), true);
    QStringList ports;
    ListComPorts(&ports);
    FillPorts(ports);
}

void TfSetPort::FillPorts(const QStringList &ports) {
    cbCom->clear();
    cbCom->addItems(ports);
    cbCom->setCurrentIndex(ports.isEmpty() ? -1 : 0);
    const int match = ports.indexOf(m_all.ComPort); // the case counts
    if (match >= 0)
        cbCom->setCurrentIndex(match);
    else if (m_all.ComPort.startsWith(QLatin1Char('/')))
        cbCom->setEditText(m_all.ComPort); // a typed path stays what it was
    else if (ports.isEmpty())
        cbCom->setEditText(QString());
}

void TfSetPort::btnOkClick() {
    m_all.ComPort = cbCom->currentText().trimmed();
    accept();
}
