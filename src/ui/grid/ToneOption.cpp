/*
 * Shows a tone picker dialog with three code grids: CTCSS, DCS-N and DCS-I. The constructor builds
 * the controls and fills the hidden list lbValue with the tone entries. On first show, the grids
 * are filled from that list by item index, so the list must be filled before the dialog is shown.
 * Clicking a radio button calls SwitchTable, which shows the grid of whichever radio is checked.
 * Double-clicking a cell in a grid's tone column stores that cell's text in m_pickedTone and
 * accepts the dialog.
 */
#include "ui/grid/ToneOption.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The tone data: 45 CTCSS entries "number-tone-code" (the last three empty), then 85 DCS
// entries "number-Dcode" and three empty ones.
QStringList toneData() {
    // 42 CTCSS entries plus three empty ones make 45, which fills the 5 groups of 9 rows in the
    // CTCSS grid exactly.
    QStringList items = {
        "01-67.0-XZ",
        "02-69.3-WZ",
        "03-71.9-XA",
        "04-74.4-WA",
        "05-77.0-XB",
        "06-79.7-WB",
        "07-82.5-YZ",
        "08-85.4-YA",
        "09-88.5-YB",
        "0A-91.5-ZZ",
        "0B-94.8-ZA",
        "0C-97.4-ZB",
        "0D-100.0-1Z",
        "0E-103.5-1A",
        "0F-107.2-1B",
        "10-110.9-2Z",
        "11-114.8-2A",
        "12-118.8-2B",
        "13-123.0-3Z",
        "14-127.3-3A",
        "15-131.8-3B",
        "16-136.5-4Z",
        "17-141.3-4A",
        "18-146.2-4B",
        "19-151.4-5Z",
        "1A-156.7-5A",
        "1B-162.2-5B",
        "1C-167.9-6Z",
        "1D-173.8-6A",
        "1E-179.9-6B",
        "1F-186.2-7Z",
        "20-192.8-7A",
        "21-203.5-M1",
        "22-206.5-8Z",
        "23-210.7-M2",
        "24-218.1-M3",
        "25-225.7-M4",
        "26-229.1-9Z",
        "27-233.6-M5",
        "28-241.8-M6",
        "29-250.3-M7",
        "2A-254.1-0Z",
        "",
        "",
        "",
    };
    static const char *const kDcsCodes[] = {
        "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073",
        "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162",
        "165", "172", "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265",
        "271", "306", "311", "315", "331", "343", "346", "351", "364", "365", "371", "411", "412",
        "413", "423", "431", "432", "445", "464", "465", "466", "503", "506", "516", "525", "532",
        "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662", "664", "703",
        "712", "723", "731", "732", "734", "743", "754"};
    // DCS numbering is decimal and starts at 1, unlike the two-digit CTCSS numbers: the first code
    // becomes "1-D023".
    int k = 1;
    for (const char *code : kDcsCodes)
        items << QStringLiteral("%1-D%2").arg(k++).arg(QLatin1String(code));
    // 85 DCS entries plus these three empty ones make 88, which fills 8 groups of 11 rows. The
    // last index, 45 + 87 = 132, is the final empty item.
    items << QString() << QString() << QString();
    return items;
}

struct EntryParts {
    QString number;
    QString middle;
    QString last;
};

// Splits at the first two dashes. "01-67.0-XZ" gives number "01", middle "67.0" and last "XZ". A
// DCS entry "1-D023" has no second dash, so middle and last both hold "D023". An empty entry
// leaves all three parts empty.
EntryParts splitEntry(const QString &entry) {
    EntryParts parts;
    if (entry.isEmpty())
        return parts;
    const qsizetype first = entry.indexOf(QLatin1Char('-'));
    parts.number = entry.left(first);
    const QString rest = first < 0 ? QString() : entry.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('-'));
    if (second < 0) {
        parts.middle = rest;
        parts.last = rest;
    } else {
        parts.middle = rest.left(second);
        parts.last = rest.mid(second + 1);
    }
    return parts;
}

constexpr int kCtcssGroups = 5;
constexpr int kCtcssRows = 9;
constexpr int kDcsGroups = 8;
constexpr int kDcsRows = 11;
// The index in lbValue of the first DCS entry; it equals the 45 CTCSS items that come before it.
constexpr int kFirstDcsItem = 45;
// Stored in the UserRole data of row 0 of each tone column. IsToneColumn checks for it, so only
// those columns can be double-clicked.
const QString kToneMark = QStringLiteral("1");

QTableWidget *makeGrid(const char *name, int columns, int rows, int rowHeight, QWidget *parent) {
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    SetTag(grid, -2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With no edit triggers, a double click opens no editor but still emits cellDoubleClicked,
    // which is how a tone gets picked.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setFocusPolicy(Qt::StrongFocus);
    // Both scroll bars are turned off and rows have a fixed height. fitGrid then sizes the grid to
    // its full contents, so no cell is hidden.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setTextElideMode(Qt::ElideNone);
    // The columns are narrow by design; a compact font keeps "123.0" whole in bold.
    QFont font = grid->font();
    font.setPointSize(8);
    grid->setFont(font);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// One cell of a table: centred, not editable, coloured like its column.
void setCell(QTableWidget *grid, int row, int column, const QString &text, const QColor &colour,
             bool bold) {
    auto *item = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable keeps cells read-only even if the edit triggers are changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(colour);
    item->setForeground(Qt::black);
    if (bold) {
        QFont font = grid->font();
        font.setBold(true);
        item->setFont(font);
    }
    grid->setItem(row, column, item);
}

} // namespace

TfToneOption::TfToneOption(ProgramData &maindb, QWidget *parent) : QDialog(parent), m_db(maindb) {
    setObjectName(QStringLiteral("fToneOption"));
    setWindowTitle(QStringLiteral("Channel Tone Option"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // Only the empty controls and the hidden data list are made here. The grids are filled on
    // first show.
    createControls();
    // The design size, grown where this platform's fonts need more room for the tables.
    resize(585, 308);
}

void TfToneOption::createControls() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);

    GroupBox1 = new QGroupBox(QStringLiteral("Tone Type"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *radios = new QHBoxLayout(GroupBox1);
    radios->setContentsMargins(12, 4, 12, 4);
    const auto makeRadio = [this, radios](const char *name, const char *caption, int tag) {
        auto *radio = new QRadioButton(QString::fromLatin1(caption), GroupBox1);
        radio->setObjectName(QString::fromLatin1(name));
        SetTag(radio, tag);
        radios->addWidget(radio);
        // The tag, 0, 1 or 2, only picks the group title. SwitchTable reads the checked radio to
        // decide which grid to show.
        connect(radio, &QRadioButton::clicked, this, [this, tag] { SwitchTable(tag); });
        return radio;
    };
    rCTCSS = makeRadio("rCTCSS", "CTCSS", 0);
    rDCSN = makeRadio("rDCSN", "DCS-N", 1);
    rDCSI = makeRadio("rDCSI", "DCS-I", 2);
    radios->addStretch();
    rCTCSS->setChecked(true);
    layout->addWidget(GroupBox1);

    lbSel = new QListWidget(this);
    lbSel->setObjectName(QStringLiteral("lbSel"));
    lbSel->addItems({QStringLiteral("CTCSS"), QStringLiteral("DCS-N"), QStringLiteral("DCS-I")});
    lbSel->hide();

    gbList = new QGroupBox(QStringLiteral(" Code List"), this);
    gbList->setObjectName(QStringLiteral("gbList"));
    auto *tables = new QVBoxLayout(gbList);
    tables->setContentsMargins(6, 4, 6, 6);
    gvCtcss = makeGrid("gvCtcss", 3 * kCtcssGroups, kCtcssRows, 24, gbList);
    gvDcsN = makeGrid("gvDcsN", 2 * kDcsGroups, kDcsRows, 20, gbList);
    gvDcsI = makeGrid("gvDcsI", 2 * kDcsGroups, kDcsRows, 20, gbList);
    for (QTableWidget *grid : {gvCtcss, gvDcsN, gvDcsI}) {
        tables->addWidget(grid, 0, Qt::AlignHCenter | Qt::AlignTop);
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int row, int column) { gridDoubleClick(grid, row, column); });
    }
    layout->addWidget(gbList, 1);

    lbValue = new QListWidget(this);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    SetTag(lbValue, -2);
    lbValue->addItems(toneData());
    lbValue->hide();
}

void TfToneOption::showEvent(QShowEvent *event) {
    // m_shown makes the build run once. A second show keeps the grids and the previous
    // m_pickedTone.
    if (!m_shown) {
        m_shown = true;
        BuildCtcssTable();
        BuildDcsTables();
        m_pickedTone.clear();
        ApplyCurrentLanguage(this, *m_db.All, false);
        SwitchTable(0);
        // Width stays 585. Height is the larger of 308 and what the layout needs, so a platform
        // with bigger fonts still fits the tables.
        setFixedSize(585, qMax(308, layout()->minimumSize().height()));
    }
    QDialog::showEvent(event);
}

// Fits a grid to its columns and rows so that no scroll bar is needed.
static void fitGrid(QTableWidget *grid) {
    // The sum of the column widths plus both frame edges. For CTCSS: 5 × (32 + 43 + 32) = 535,
    // plus the frames. For DCS: 8 × (25 + 43) = 544.
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

void TfToneOption::BuildCtcssTable() {
    const QColor numberColour(249, 141, 227);
    const QColor codeColour(225, 249, 112);
    gvCtcss->setUpdatesEnabled(false);
    for (int g = 0; g < kCtcssGroups; ++g) {
        // Each CTCSS group uses three columns. Group 2, for example, is columns 6, 7 and 8, with
        // the tone in column 7.
        const int number = 3 * g, tone = 3 * g + 1, code = 3 * g + 2;
        gvCtcss->setColumnWidth(number, 32);
        gvCtcss->setColumnWidth(tone, 43);
        gvCtcss->setColumnWidth(code, 32);
        for (int row = 0; row < kCtcssRows; ++row) {
            // Fills column-major: group g, row r reads item 9g + r. So g = 1, r = 0 reads item 9,
            // "0A-91.5-ZZ".
            const EntryParts parts = splitEntry(lbValue->item(kCtcssRows * g + row)->text());
            setCell(gvCtcss, row, number, parts.number, numberColour, false);
            setCell(gvCtcss, row, tone, parts.middle, Qt::white, true);
            setCell(gvCtcss, row, code, parts.last, codeColour, false);
        }
        // Marks the whole tone column through its first row only.
        gvCtcss->item(0, tone)->setData(Qt::UserRole, kToneMark);
    }
    fitGrid(gvCtcss);
    gvCtcss->setUpdatesEnabled(true);
}

void TfToneOption::BuildDcsTables() {
    const QColor numberColour(47, 231, 220);
    for (QTableWidget *grid : {gvDcsN, gvDcsI})
        grid->setUpdatesEnabled(false);
    for (int g = 0; g < kDcsGroups; ++g) {
        const int number = 2 * g, code = 2 * g + 1;
        for (QTableWidget *grid : {gvDcsN, gvDcsI}) {
            grid->setColumnWidth(number, 25);
            grid->setColumnWidth(code, 43);
        }
        for (int row = 0; row < kDcsRows; ++row) {
            const EntryParts parts =
                splitEntry(lbValue->item(kFirstDcsItem + kDcsRows * g + row)->text());
            const bool tone = !parts.middle.isEmpty();
            setCell(gvDcsN, row, number, parts.number, numberColour, false);
            setCell(gvDcsI, row, number, parts.number, numberColour, false);
            // Both DCS grids share the same numbers; only the suffix differs. "D023" shows as
            // "D023N" in one grid and "D023I" in the other.
            setCell(gvDcsN, row, code, tone ? parts.middle + QLatin1Char('N') : QString(),
                    Qt::white, true);
            setCell(gvDcsI, row, code, tone ? parts.middle + QLatin1Char('I') : QString(),
                    Qt::white, true);
        }
        // Marks the code column, 2g + 1, as the tone column in both DCS grids. The number columns
        // stay unmarked.
        gvDcsN->item(0, code)->setData(Qt::UserRole, kToneMark);
        gvDcsI->item(0, code)->setData(Qt::UserRole, kToneMark);
    }
    for (QTableWidget *grid : {gvDcsN, gvDcsI}) {
        fitGrid(grid);
        grid->setUpdatesEnabled(true);
    }
}

void TfToneOption::SwitchTable(int tag) {
    gbList->setEnabled(false);
    gvCtcss->setVisible(rCTCSS->isChecked());
    gvDcsN->setVisible(rDCSN->isChecked());
    gvDcsI->setVisible(rDCSI->isChecked());
    // Guards the lookup in lbSel, which has three items, so a tag outside 0 to 2 leaves the title
    // unchanged.
    if (tag >= 0 && tag < lbSel->count())
        gbList->setTitle(lbSel->item(tag)->text());
    gbList->setEnabled(true);
}

bool TfToneOption::IsToneColumn(const QTableWidget *grid, int column) {
    const QTableWidgetItem *head = grid->item(0, column);
    // A column counts as a tone column only if it has a row-0 item carrying the mark. A missing
    // item returns false.
    return head && head->data(Qt::UserRole).toString() == kToneMark;
}

void TfToneOption::gridDoubleClick(QTableWidget *grid, int row, int column) {
    // Double clicks on number or code columns are ignored.
    if (!IsToneColumn(grid, column))
        return;
    const QTableWidgetItem *cell = grid->item(row, column);
    // A blank padding cell in a tone column still accepts the dialog, with an empty m_pickedTone.
    m_pickedTone = cell ? cell->text() : QString();
    accept();
}
