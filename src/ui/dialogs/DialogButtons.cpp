#include "ui/dialogs/DialogButtons.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

// A layout that fixes its window's size takes the size it wishes and overrides any minimum
// size given beside it, so the design size would be lost. This keeps the window fixed at the
// larger of the two, each time the layout settles (a language applied, a text changed).
class SizeFloor : public QObject {
public:
    SizeFloor(QDialog *dialog, QLayout *layout, QSize design)
        : QObject(dialog), m_dialog(dialog), m_layout(layout), m_design(design) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        // The layout has handled the event by now: it sees events before a window's filters.
        if (watched == m_dialog &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show ||
             event->type() == QEvent::ShowToParent))
            fit();
        return false;
    }

private:
    void fit() {
        m_layout->activate();
        QSize size = m_layout->totalSizeHint().expandedTo(m_design);
        // A text that wraps needs the height it takes at the width the window gets.
        if (m_layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), m_layout->totalHeightForWidth(size.width())));
        if (m_dialog->minimumSize() != size || m_dialog->maximumSize() != size)
            m_dialog->setFixedSize(size);
    }

    QDialog *m_dialog;
    QLayout *m_layout;
    QSize m_design;
};

} // namespace

QHBoxLayout *AddOkCancel(QDialog *dialog, QPushButton **ok, QPushButton **cancel) {
    *ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    (*ok)->setObjectName(QStringLiteral("btnOk"));
    (*ok)->setDefault(true);
    *cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    (*cancel)->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    return row;
}

void FixSizeAtLeast(QDialog *dialog, QLayout *layout, QSize design) {
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    new SizeFloor(dialog, layout, design);
}

void SetTabChain(const QList<QWidget *> &controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}
