// The View, Window and Help menus of the main window: the toolbar and status bar switches,
// the arrangement of the child windows, help and About.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/Maindb.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/main/HelpLauncher.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

void TfMainFrm::nCoolClick() {
    pBar->setVisible(nCool->isChecked());
}

void TfMainFrm::nBarClick() {
    MainBar->setVisible(nBar->isChecked());
}

void TfMainFrm::CascadeCommand() {
    RestoreMinimizedWindows();
    MdiArea->cascadeSubWindows();
}

void TfMainFrm::TileHorizontallyCommand() {
    TileWindows(Qt::Horizontal);
}

void TfMainFrm::TileVerticallyCommand() {
    TileWindows(Qt::Vertical);
}

void TfMainFrm::RestoreMinimizedWindows() {
    for (QMdiSubWindow *w : MdiArea->subWindowList())
        if (w->isMinimized())
            w->showNormal();
}

void TfMainFrm::TileWindows(Qt::Orientation orientation) {
    // Horizontal tiling stacks the windows one above the other, vertical tiling side by side.
    RestoreMinimizedWindows();
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : MdiArea->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect r;
        if (orientation == Qt::Horizontal) {
            const int h = area.height() / count;
            r = QRect(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / count;
            r = QRect(i * w, 0, w, area.height());
        }
        windows[i]->showNormal();
        windows[i]->setGeometry(r);
    }
}

void TfMainFrm::ArrangeIcons() {
    const QRect area = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *w : MdiArea->subWindowList()) {
        if (!w->isMinimized())
            continue;
        w->move(x, area.height() - w->height());
        x += w->width();
    }
}

void TfMainFrm::CloseAllWindows() {
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

void TfMainFrm::HelpCommand() {
    // Desktops other than Windows have no way to find another program's window by its title,
    // so the viewer is simply asked to open the file; a second request usually raises it.
    const TALL &all = *m_db.All;
    if (HelpLauncher().open(all.AppPath, all.HelpName, all.LangName) !=
        HelpLauncher::Opened::Nothing)
        return;
    // Pages that are there but that nothing can show can still be opened by hand.
    QString text = m_db.Language->HelpMissing;
    const QString pages = HelpLauncher::HtmlIndexPath(all.AppPath, all.LangName);
    if (QFileInfo::exists(pages))
        text += QLatin1Char('\n') + QDir::toNativeSeparators(pages);
    ShowMsgBox({QStringLiteral("HelpMissing")}, m_db.Language->Confirmation, text,
               MsgBoxKind::Info);
}

void TfMainFrm::AboutCommand() {
    TfFrmAbout dialog(*m_db.All, this);
    dialog.exec();
}
