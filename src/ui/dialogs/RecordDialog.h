#pragma once

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QPushButton;
class ProgramData;

// Base of the small modal dialogs that edit one of the radio records in place: the fixed
// frame, the OK and Cancel buttons, and the loading of the record at the first show. Each use
// creates a new dialog.
class TRecordDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    // extraButtons: title-bar buttons besides the close button (none, or minimise).
    TRecordDialog(ProgramData &maindb, const char *name, const QString &caption,
                  Qt::WindowFlags extraButtons, QWidget *parent);

    // Runs at the first show: the language, then the record into the controls.
    virtual void FormShow() = 0;
    // The language file's texts, when a language other than the built-in one is chosen.
    void ApplyChosenLanguage();
    // OK and Cancel at the right; Cancel rejects, OK is the dialog's to connect.
    QHBoxLayout *CreateButtonRow();
    // The dialog's own controls in the order the Tab key visits them, as the layout reads. The
    // buttons follow them, and the keyboard starts in the first one.
    void SetFields(const QList<QWidget *> &fields);

    void showEvent(QShowEvent *event) override;

    ProgramData &m_db;

private:
    bool m_shown = false;
    QWidget *m_firstField = nullptr;
};
