#include "ui/dialogs/ColumnFit.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

void FitColumnsToContents(QHeaderView *header) {
    // Stretched sections would keep their stretch and take no notice.
    const bool stretchLast = header->stretchLastSection();
    header->setStretchLastSection(false);
    for (int section = 0; section < header->count(); ++section) {
        if (header->sectionResizeMode(section) == QHeaderView::Stretch)
            header->setSectionResizeMode(section, QHeaderView::Interactive);
    }
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setStretchLastSection(stretchLast);
}

namespace {

// How much wider the view must be to show every column, with its frame and a vertical scroll
// bar that more rows may bring.
int missingWidth(const QAbstractItemView *view, const QHeaderView *header) {
    int columns = 0;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            columns += header->sectionSize(section);
    const int needed = columns + 2 * view->frameWidth() +
                       view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return needed - view->width();
}

} // namespace

void WidenForColumns(QWidget *window, const QHeaderView *header) {
    auto *view = qobject_cast<const QAbstractItemView *>(header->parentWidget());
    if (!view)
        return;
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int frameExtra = frame.width() - window->width();
    const int widest = available.width() - frameExtra;
    // A view beside others (a file dialog's side bar) may get only part of what the window
    // gains, so a shown window grows until the view has what it needs; a hidden one lays out
    // its views only when shown, so it grows once.
    const int tries = window->isVisible() ? 4 : 1;
    for (int i = 0; i < tries; ++i) {
        const int missing = missingWidth(view, header);
        if (missing <= 0 || window->width() >= widest)
            break;
        window->resize(std::min(window->width() + missing, widest), window->height());
    }
    if (window->width() > widest) // a design width that a small screen cannot give
        window->resize(widest, window->height());
    if (window->isVisible() && window->width() != frame.width() - frameExtra) {
        const int outer = window->width() + frameExtra;
        const int left = std::clamp(frame.center().x() - outer / 2, available.left(),
                                    std::max(available.left(), available.right() + 1 - outer));
        window->move(left, frame.top());
    }
}

void FitFileColumns(QFileDialog &dialog) {
    auto *model = dialog.findChild<QFileSystemModel *>();
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!model || !details)
        return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, details, [&dialog, details] {
        FitColumnsToContents(details->header());
        WidenForColumns(&dialog, details->header());
    });
}
