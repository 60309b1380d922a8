#pragma once

#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "ui/grid/ChannelGrid.h"

#include <QMdiSubWindow>

#include <functional>
#include <optional>

class ChannelTableModel;
class QComboBox;
class QLabel;
class QListWidget;
class ProgramData;

// The child window "Channel Information": holds the channel table for the whole run and edits
// it in place. Closing it only minimises it, so the table survives.
class TfChInfo : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TfChInfo(ProgramData &maindb, QWidget *parent = nullptr);
    ~TfChInfo() override;

    // The first showing: language, none text, columns from BColText, the empty channel rows.
    void FormShow();

    TChannelTable &Table() { return m_table; }
    const TChannelTable &Table() const { return m_table; }
    ChannelTableModel *Model() const { return m_model; }
    // The language-dependent texts as the window's controls currently hold them.
    ChannelTexts Texts() const;
    QString NoneText() const;

    void ResetChannels();
    void TransferReadChannels(const TChannelTable &staging);
    // After a language change: window texts, titles, none texts and option texts; Modified stays.
    void RefreshChannelTexts();
    // True while a language switch rewrites the cells: a selector that closes meanwhile chose
    // nothing.
    bool IsRefreshingTexts() const { return m_refreshing; }

    // Runs a change of the table as one undo step named by a message key; changes with the same
    // non-zero token that follow each other are one step. Without one, changes simply run.
    using ChangeRecorder = std::function<void(
        const QString &undoTextKey, const std::function<void()> &change, quintptr mergeToken)>;
    void SetChangeRecorder(ChangeRecorder recorder) { m_recorder = std::move(recorder); }

    // Ends cell editing, in a text cell or a selector: the first step of every command.
    void EndEditing();

    int SelectedColumn() const { return m_selectedColumn; }
    int SelectedRow() const { return m_selectedRow; }
    // Selects a cell (table numbering) as a click would.
    void SelectCell(int column, int row);

    TChannelGrid *gvData = nullptr;
    QComboBox *cbHave = nullptr;
    QComboBox *cbDQT = nullptr;
    QComboBox *cbQT = nullptr;
    QComboBox *cbfsgl = nullptr;
    QComboBox *cbkz = nullptr;
    QListWidget *BColText = nullptr;
    QLabel *lNone = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    QComboBox *makeSelector(const char *name, const QStringList &items, bool free,
                            const QList<int> &columns);
    void setUpColumns();
    // width, or more where the column's title needs it.
    int titleFit(int section, int width) const;
    void gvDataCurrentChanged(const QModelIndex &current);
    void gvDataPressed(const QModelIndex &index);
    void gvDataCellEdited(int column, int row, const QString &previous);
    // The frequency rule for a typed text cell, with its messages; nothing when refused.
    std::optional<QString> checkedCellText(int column, const QString &typed) const;
    void applyCellRule(int column, int row);
    // A change made while a selector is open, folded with the others of that opening.
    void record(const QString &undoTextKey, const std::function<void()> &change,
                quintptr mergeToken = 0);
    void recordSelectorChange(const std::function<void()> &change);
    void handlePendingEdits();
    void ShowSelector();
    void selectorOpened(const QModelIndex &cell);
    void selectorChosen(const QModelIndex &cell, const QString &text, int item);
    void selectorFinished(const QModelIndex &cell, const QString &typed);
    void restoreSelector(const QModelIndex &cell);
    void pickTone(const QModelIndex &cell);
    bool gridKey(QKeyEvent *key);
    void applyHeightRule();
    QComboBox *selectorFor(int column) const;
    bool rowHoldsChannel(int row) const;

    ProgramData &m_db;
    TChannelTable m_table;
    ChannelTableModel *m_model = nullptr;
    int m_selectedColumn = 0;
    int m_selectedRow = 0;
    // What the open selector's cell held when it opened, for Escape.
    QString m_shownDisplay;
    QString m_shownCode;
    bool m_shownModified = false;
    struct PendingEdit {
        int column;
        int row;
        QString typed;
        QString previous;
    };
    QList<PendingEdit> m_pendingEdits;
    ChangeRecorder m_recorder;
    quintptr m_selectorShowing = 0; // counts the openings of a selector
    bool m_refreshing = false;
};
