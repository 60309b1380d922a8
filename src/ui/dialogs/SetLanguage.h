#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class AppState;

// The modal "Language File Setup" dialog: lists the languages of SysInfo.Ini by their display
// names and, on OK with another one chosen, makes it the current language (LangName,
// LangIndex) and raises Changed. The main window then applies it.
class TfSetLanguage : public QDialog {
    Q_OBJECT
public:
    explicit TfSetLanguage(AppState &all, QWidget *parent = nullptr);

    bool Changed = false;

    QLabel *lbName = nullptr;
    QComboBox *cbLanguage = nullptr;
    // Hidden: the file names of the languages, at the positions of cbLanguage.
    QListWidget *Language = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOkClick();

    AppState &m_all;
    bool m_shown = false;
};
