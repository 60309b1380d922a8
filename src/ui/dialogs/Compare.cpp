/*
 * Builds a dialog that shows a comparison's summary line above a list of differences, with Copy
 * and Close buttons. The constructor fills the list once and sizes the window by whether there are
 * any differences. The language's texts are applied only on the first show; after that, a caption
 * given by the caller replaces the window title. Copy puts the selected lines, or every line when
 * none is selected, on the clipboard as newline-joined text.
 */
#include "ui/dialogs/Compare.h"

#include "app/AppState.h"
#include "lang/widgets/ApplyLanguage.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same value -2 that the combo boxes in Model.cpp are tagged with.
constexpr int kTagKeepItems = -2;

} // namespace

TfCompare::TfCompare(const AppState &all, const QString &summary, const QStringList &differences,
                     QWidget *parent, const QString &title)
    : QDialog(parent), m_all(all), m_title(title) {
    setObjectName(QStringLiteral("fCompare"));
    setWindowTitle(QStringLiteral("Compare With Radio"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lResult = new QLabel(summary, this);
    lResult->setObjectName(QStringLiteral("lResult"));
    lResult->setWordWrap(true);
    lbDiff = new QListWidget(this);
    lbDiff->setObjectName(QStringLiteral("lbDiff"));
    // The lines are the comparison's, already in the current language.
    SetTag(lbDiff, kTagKeepItems);
    lbDiff->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDiff->addItems(differences);
    // With no differences, the list is hidden and Copy is disabled, so only the summary shows and
    // CopiedText would have nothing to return.
    lbDiff->setVisible(!differences.isEmpty());
    btnCopy = new QPushButton(QStringLiteral("&Copy"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setEnabled(!differences.isEmpty());
    // Not auto-default, so after Copy has had the focus, Enter still presses Close, the default
    // button.
    btnCopy->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("C&lose"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lResult);
    layout->addWidget(lbDiff, 1);
    layout->addLayout(buttons);
    resize(differences.isEmpty() ? QSize(360, 100) : QSize(560, 380));

    connect(btnCopy, &QPushButton::clicked, this, &TfCompare::btnCopyClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfCompare::CopiedText() const {
    QStringList lines;
    // In list order, not in the order the lines were selected.
    for (int row = 0; row < lbDiff->count(); ++row)
        if (lbDiff->item(row)->isSelected())
            lines << lbDiff->item(row)->text();
    // Nothing selected: every row is copied, so Copy works without a selection.
    if (lines.isEmpty())
        for (int row = 0; row < lbDiff->count(); ++row)
            lines << lbDiff->item(row)->text();
    return lines.join(QLatin1Char('\n'));
}

void TfCompare::btnCopyClick() {
    QApplication::clipboard()->setText(CopiedText());
}

void TfCompare::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show applies the language and the caption; later shows return here.
    if (m_shown)
        return;
    m_shown = true;
    ApplyCurrentLanguage(this, m_all, false);
    // The language file names the radio compare; a file compare keeps its own caption.
    if (!m_title.isEmpty())
        setWindowTitle(m_title);
}
