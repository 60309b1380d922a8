#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTableWidget>

#include "ui/dialogs/RecordDialog.h"

class QLabel;

// The grid of the test frequency dialog: a table whose open cell editor the dialog can end
// before it reads the cells.
class TTestFrequencyGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // Commits and closes the open cell editor; false when none was open.
    bool EndEdit();
    QLineEdit *Editor() const { return m_editor; }
    void SetEditor(QLineEdit *editor) { m_editor = editor; }

protected:
    // Tab steps through the frequency cells only, RX then TX of each channel, and leaves the
    // grid after the last one, so the keyboard reaches the buttons as well.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<QLineEdit> m_editor;
};

// The modal dialog "Test Frequency": edits the sixteen test frequency pairs of TestFrequencies and
// copies them back on OK. They are kept only in memory, so closing after an edit reminds the
// user that the radio still has its own.
class TfTestFrequency : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfTestFrequency(ProgramData &maindb, QWidget *parent = nullptr);
    ~TfTestFrequency() override;

    static constexpr int ColChannel = 0;
    static constexpr int ColRx = 1;
    static constexpr int ColTx = 2;

    // True once a frequency cell has taken an edit since the dialog was shown.
    bool Changed() const { return m_changed; }
    // The cell text of test channel n (1..16) in ColRx or ColTx.
    QString CellText(int column, int channel) const;

    TTestFrequencyGrid *gvData = nullptr;
    QLabel *Label1 = nullptr;

    void done(int result) override;

protected:
    void FormShow() override;

private:
    struct Edit {
        int row;
        int column;
        QString text;
    };

    void SetUpGrid();
    void FitGridToRows();
    void gvDataSetForeText(int row, int column, const QString &text);
    void HandlePendingEdits();
    void EndEditing();
    void btnOkClick();

    QList<Edit> m_pendingEdits;
    bool m_changed = false;
    bool m_closing = false;
};
