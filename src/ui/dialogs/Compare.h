#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class AppState;

// Shows what a comparison with the radio or with a file found: a summary line and the list of
// differences, which can be selected and copied. The main window creates one per comparison.
class TfCompare : public QDialog {
    Q_OBJECT
public:
    // title: the window's caption when it is not the radio compare's (a file compare).
    TfCompare(const AppState &all, const QString &summary, const QStringList &differences,
              QWidget *parent = nullptr, const QString &title = QString());

    QLabel *lResult = nullptr;
    QListWidget *lbDiff = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnClose = nullptr;

    // The selected lines, or every line when none is selected, one a line.
    QString CopiedText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnCopyClick();

    const AppState &m_all;
    QString m_title;
    bool m_shown = false;
};
