#pragma once

#include <QUrl>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;
class AppState;

// The user guide inside the program: the help pages of the current language with their
// contents and back and forward, so that help opens where no browser or help viewer is set up.
// The main window owns the one instance and keeps it in the current language.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const AppState &all, QWidget *parent);

    // Shows the pages of the current language, at the same place when the reader is inside
    // them already; the window texts follow the language too.
    void ShowPages();

    QTextBrowser *Browser() const { return m_browser; }
    QListWidget *Contents() const { return m_contents; }

private:
    void fillContents();
    void contentsClicked(QListWidgetItem *item);

    const AppState &m_all;
    QUrl m_index;
    QPushButton *btnBack = nullptr;
    QPushButton *btnForward = nullptr;
    QPushButton *btnHome = nullptr;
    QListWidget *m_contents = nullptr;
    QTextBrowser *m_browser = nullptr;
};
