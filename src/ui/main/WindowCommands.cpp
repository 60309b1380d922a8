// The View, Window and Help menus of the main window: the toolbar and status bar switches,
// the arrangement of the child windows, help and About.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/main/HelpLauncher.h"
#include "ui/main/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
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
    const AppState &all = *m_db.All;
    switch (HelpLauncher().open(all.AppPath, all.HelpName, all.LangName)) {
    case HelpLauncher::Opened::Chm:
        return;
    case HelpLauncher::Opened::Pages:
        ShowHelpWindow();
        return;
    case HelpLauncher::Opened::Nothing:
        break;
    }
    ShowMsgBox({QStringLiteral("HelpMissing")}, m_db.Language->Confirmation,
               m_db.Language->HelpMissing + QLatin1Char('\n') +
                   QDir::toNativeSeparators(all.AppPath + QStringLiteral("help")),
               MsgBoxKind::Info);
}

HelpWindow *TfMainFrm::Help() const {
    return m_help;
}

void TfMainFrm::ShowHelpWindow() {
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    if (!m_help) {
        m_help = new HelpWindow(*m_db.All, owner);
    } else if (m_help->parentWidget() != owner) {
        // A window parented elsewhere would be blocked by the dialog in front.
        m_help->setParent(owner, Qt::Window);
    }
    if (auto *dialog = qobject_cast<QDialog *>(owner)) {
        // Back to the main window when the dialog goes, so that the help stays open.
        connect(
            dialog, &QDialog::finished, m_help,
            [this] {
                if (m_help && m_help->parentWidget() != this) {
                    const bool open = m_help->isVisible();
                    m_help->setParent(this, Qt::Window);
                    m_help->setVisible(open);
                }
            },
            Qt::SingleShotConnection);
    }
    m_help->ShowPages();
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

bool TfMainFrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QWidget *modal = QApplication::activeModalWidget();
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && modal &&
            static_cast<QWidget *>(watched)->window() == modal) {
            HelpCommand();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMainFrm::AboutCommand() {
    TfFrmAbout dialog(*m_db.All, this);
    dialog.exec();
}
