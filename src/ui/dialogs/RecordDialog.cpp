#include "ui/dialogs/RecordDialog.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

TRecordDialog::TRecordDialog(ProgramData &maindb, const char *name, const QString &caption,
                             Qt::WindowFlags extraButtons, QWidget *parent)
    : QDialog(parent), m_db(maindb) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | extraButtons);
    setModal(true);
    // The buttons exist before the dialog's own controls, so Qt's own order would start the
    // keyboard on OK; SetFields puts them last.
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QHBoxLayout *TRecordDialog::CreateButtonRow() {
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    return row;
}

void TRecordDialog::SetFields(const QList<QWidget *> &fields) {
    SetTabChain(fields + QList<QWidget *>{btnOk, btnCancel});
    m_firstField = fields.isEmpty() ? btnOk : fields.first();
}

void TRecordDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    // What the user types first belongs in the first field, not on a button.
    if (m_firstField)
        m_firstField->setFocus(Qt::TabFocusReason);
}

void TRecordDialog::ApplyChosenLanguage() {
    ApplyCurrentLanguage(this, *m_db.All, true);
}
