#pragma once

#include <QDialog>

class QGroupBox;
class QListWidget;
class QRadioButton;
class QTableWidget;
class ProgramData;

// The modal tone picker "Channel Tone Option": a CTCSS table and two DCS tables (normal and
// inverted); a double click on a tone closes it and hands the tone text back. Callers create
// one per pick and read PickedTone() afterwards.
class TfToneOption : public QDialog {
    Q_OBJECT
public:
    explicit TfToneOption(ProgramData &maindb, QWidget *parent = nullptr);

    // Empty when the user closed the dialog without a choice.
    QString PickedTone() const { return m_pickedTone; }

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *rCTCSS = nullptr;
    QRadioButton *rDCSN = nullptr;
    QRadioButton *rDCSI = nullptr;
    QListWidget *lbSel = nullptr;
    QGroupBox *gbList = nullptr;
    QTableWidget *gvCtcss = nullptr;
    QTableWidget *gvDcsN = nullptr;
    QTableWidget *gvDcsI = nullptr;
    QListWidget *lbValue = nullptr;

    // Whether the table cell (view row, view column) is a tone cell (a double click picks it).
    static bool IsToneColumn(const QTableWidget *grid, int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void BuildCtcssTable();
    void BuildDcsTables();
    void SwitchTable(int tag);
    void gridDoubleClick(QTableWidget *grid, int row, int column);

    ProgramData &m_db;
    QString m_pickedTone;
    bool m_shown = false;
};
