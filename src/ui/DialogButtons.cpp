/*
 * Builds the Ok/Cancel row and the fixed-size rule that small dialogs share; the caller puts the
 * returned row into a layout, which then owns it, and handles Ok itself.
 */
#include "ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *AddOkCancel(QDialog *dialog, QPushButton **ok, QPushButton **cancel) {
    *ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    (*ok)->setObjectName(QStringLiteral("btnOk"));
    (*ok)->setDefault(true);
    *cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    (*cancel)->setObjectName(QStringLiteral("btnCancel"));
    // Only Cancel is connected here, so accepting stays with the caller's own Ok handler.
    QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    return row;
}

void FixSizeAtLeast(QDialog *dialog, QLayout *layout, QSize design) {
    dialog->setMinimumSize(design);
    // With SetFixedSize the dialog follows its layout's size hint and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
