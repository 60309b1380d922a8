#include "ui/dialogs/TestFrequency.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/ProgramData.h"
#include "radio/TestFrequencies.h"
#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kRowHeight = 22;
constexpr int kColumnWidths[] = {60, 100, 100};
constexpr int kClientWidth = 290;
constexpr int kClientHeight = 380;

// The cell editor takes what a frequency cell can hold (five integer digits, five decimals,
// no sign) and hands the typed text to the dialog instead of writing it into the cell: the
// dialog decides what the cell becomes.
class FrequencyCellDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(int row, int column, const QString &text)>;
    FrequencyCellDelegate(TTestFrequencyGrid *grid, Commit commit)
        : QStyledItemDelegate(grid), m_grid(grid), m_commit(std::move(commit)) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("gvDataEditor"));
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,5}(\\.[0-9]{0,5})?")), edit));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->SetEditor(edit);
        return edit;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (edit && m_commit)
            m_commit(index.row(), index.column(), edit->text());
    }
    // An editor still open when the dialog is destroyed commits as it loses the focus, after
    // the dialog's own members are gone: from then on nothing is handed over.
    void Forget() { m_commit = nullptr; }

private:
    TTestFrequencyGrid *m_grid;
    Commit m_commit;
};

// The reminder is written with the old "#10#13" line-break notation; a message box breaks the
// line there instead of showing the codes.
QString reminderText(const QString &caption) {
    QString text = caption;
    text.replace(QLatin1String("#10#13"), QLatin1String("\n"));
    text.replace(QLatin1String("#13#10"), QLatin1String("\n"));
    return text;
}

} // namespace

bool TTestFrequencyGrid::EndEdit() {
    // A closed editor lingers, hidden, until its deferred deletion.
    if (!m_editor || !m_editor->isVisible() || state() != EditingState)
        return false;
    QLineEdit *editor = m_editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

QModelIndex TTestFrequencyGrid::moveCursor(CursorAction cursorAction,
                                           Qt::KeyboardModifiers modifiers) {
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTableWidget::moveCursor(cursorAction, modifiers);
    // The frequency cells in reading order, numbered from 0.
    const int perRow = TfTestFrequency::ColTx - TfTestFrequency::ColRx + 1;
    const QModelIndex current = currentIndex();
    int at = -1;
    if (current.isValid())
        at = current.row() * perRow + qMax(current.column() - TfTestFrequency::ColRx, 0);
    at += cursorAction == MoveNext ? 1 : -1;
    if (!current.isValid() && cursorAction == MovePrevious)
        at = rowCount() * perRow - 1;
    if (at < 0 || at >= rowCount() * perRow)
        return {}; // past the ends: the focus moves on
    return model()->index(at / perRow, TfTestFrequency::ColRx + at % perRow);
}

bool TTestFrequencyGrid::focusNextPrevChild(bool next) {
    if (state() != EditingState &&
        !moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier).isValid())
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

// ---------------------------------------------------------------------------------------------

TfTestFrequency::TfTestFrequency(ProgramData &maindb, QWidget *parent)
    : TRecordDialog(maindb, "fTestFrequency", QStringLiteral("Test Frequency"),
                    Qt::WindowMinimizeButtonHint, parent) {

    gvData = new TTestFrequencyGrid(TestFrequencies::kCount, 3, this);
    gvData->setObjectName(QStringLiteral("gvData"));
    gvData->setItemDelegate(
        new FrequencyCellDelegate(gvData, [this](int row, int column, const QString &text) {
            gvDataSetForeText(row, column, text);
        }));
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gvData->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData->horizontalHeader()->setHighlightSections(false);
    gvData->setSelectionMode(QAbstractItemView::SingleSelection);
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    gvData->setContextMenuPolicy(Qt::NoContextMenu);
    gvData->setWordWrap(false);

    Label1 =
        new QLabel(QStringLiteral("The test frequencies do not match the radio.#10#13Read data "
                                  "from the radio or write to the radio."),
                   this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide(); // carries the closing reminder in the current language

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gvData, 0, Qt::AlignHCenter);
    layout->addLayout(CreateButtonRow());
    FixSizeAtLeast(this, layout, QSize(kClientWidth, kClientHeight));
    SetFields({gvData});

    connect(btnOk, &QPushButton::clicked, this, &TfTestFrequency::btnOkClick);
}

TfTestFrequency::~TfTestFrequency() {
    if (auto *delegate = dynamic_cast<FrequencyCellDelegate *>(gvData->itemDelegate()))
        delegate->Forget();
}

void TfTestFrequency::FormShow() {
    SetUpGrid();
    ApplyChosenLanguage();
    const TestFrequencies &fre = *m_db.TestFre;
    for (int n = 1; n <= TestFrequencies::kCount; ++n) {
        gvData->item(n - 1, ColRx)->setText(fre.RxFreq[n]);
        gvData->item(n - 1, ColTx)->setText(fre.TxFreq[n]);
    }
    FitGridToRows();
    gvData->setCurrentCell(0, ColRx); // typing starts on channel 1's RX
    m_changed = false;
}

void TfTestFrequency::FitGridToRows() {
    // Every row shows without scrolling, whatever the language's titles make of the title row.
    QHeaderView *titles = gvData->horizontalHeader();
    titles->ensurePolished();
    const int frame = 2 * gvData->frameWidth();
    int width = frame;
    for (int c = 0; c < 3; ++c)
        width += gvData->columnWidth(c);
    const int titleHeight = qMax(titles->sizeHint().height(), titles->height());
    gvData->setFixedSize(width, frame + titleHeight + TestFrequencies::kCount * kRowHeight);
    gvData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TfTestFrequency::SetUpGrid() {
    gvData->setUpdatesEnabled(false);
    gvData->setHorizontalHeaderLabels(
        {QStringLiteral("信道"), QStringLiteral("接收[MHz]"), QStringLiteral("发射[MHz]")});
    for (int c = 0; c < 3; ++c)
        gvData->setColumnWidth(c, kColumnWidths[c]);
    const QBrush buttonFace = palette().button();
    for (int row = 0; row < TestFrequencies::kCount; ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(buttonFace);
        gvData->setItem(row, ColChannel, number);
        for (int column : {ColRx, ColTx}) {
            auto *cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gvData->setItem(row, column, cell);
        }
    }
    gvData->setUpdatesEnabled(true);
}

QString TfTestFrequency::CellText(int column, int channel) const {
    const QTableWidgetItem *cell = gvData->item(channel - 1, column);
    return cell ? cell->text() : QString();
}

void TfTestFrequency::gvDataSetForeText(int row, int column, const QString &text) {
    // The rule may show message boxes; run from the editor's commit, a box would take the
    // editor's focus and commit it again, so the edit is handled once the editor is closed.
    m_pendingEdits.append({row, column, text});
    QTimer::singleShot(0, this, &TfTestFrequency::HandlePendingEdits);
}

void TfTestFrequency::HandlePendingEdits() {
    while (!m_pendingEdits.isEmpty()) {
        const Edit edit = m_pendingEdits.takeFirst();
        QTableWidgetItem *cell = gvData->item(edit.row, edit.column);
        if (!cell || edit.text == cell->text())
            continue; // left without a change
        // A text that is no number keeps the cell's previous value.
        const std::optional<QString> value =
            CheckTestFrequency(edit.text, *m_db.All, *m_db.Language);
        if (!value)
            continue;
        cell->setText(*value);
        m_changed = true;
    }
}

void TfTestFrequency::EndEditing() {
    gvData->EndEdit();
    HandlePendingEdits();
}

void TfTestFrequency::btnOkClick() {
    EndEditing();
    TestFrequencies &fre = *m_db.TestFre;
    for (int n = 1; n <= TestFrequencies::kCount; ++n) {
        fre.RxFreq[n] = CellText(ColRx, n);
        fre.TxFreq[n] = CellText(ColTx, n);
    }
    accept();
}

void TfTestFrequency::done(int result) {
    if (m_closing)
        return;
    m_closing = true;
    EndEditing();
    if (m_changed)
        ShowMsgBox({QStringLiteral("TestFrequencyReminder")}, m_db.Language->Confirmation,
                   reminderText(Label1->text()), MsgBoxKind::Info);
    QDialog::done(result);
    m_closing = false;
}
