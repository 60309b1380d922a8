#pragma once

#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class AppState;

// Copy and paste of channel cells as tab-separated text, the form spreadsheets exchange on the
// clipboard. Copy writes the texts the cells show; paste puts every cell through the same rules
// as typing into the grid. The channel grid window runs both on its own table.

// The shown texts of the given cells (column, row in table numbering) as lines of
// tab-separated fields over their bounding rectangle; cells inside it that are not given are
// empty fields.
QString CopyChannelCells(const TChannelTable &table, const QList<QPair<int, int>> &cells);

// Tab-separated text as spreadsheets put it on the clipboard: LF, CRLF or CR line ends, quoted
// fields ("" for a quote inside), a final line end ignored, and a trailing tab that ends every
// line dropped. Blank lines in between stay as rows of one empty field.
QList<QStringList> SplitPastedText(const QString &text);

// A pasted cell that was not taken as it stood.
struct PasteNote {
    enum class Kind {
        Unreadable,   // not a value of its column: the cell is left unchanged
        BeyondLimits, // a frequency the model cannot hold: the cell is left unchanged
        OutsideBand,  // a frequency outside the selected band, kept
        Unlisted,     // a CTCSS tone off the radio's list that the radio can store, kept
        EmptyChannel, // a value for a row that holds no channel: left unchanged
    };
    Kind What = Kind::Unreadable;
    int Column = 0; // table numbering
    int Row = 0;
    QString Text;   // as pasted
    QString Result; // what the cell holds now
};

struct PasteResult {
    QList<PasteNote> Notes; // in row, then column order
    int RowsBeyond = 0;     // pasted rows past the last channel, dropped
    int ColumnsBeyond = 0;  // pasted columns past the last column, dropped
    bool Changed = false;   // some cell of the table now holds another text
};

// Pastes the rows of cells with their first cell at (column, row). Column 1 holds channel
// numbers, which are never pasted over; an RX frequency in an empty row makes a new channel with
// the defaults before the rest of its row is taken. Nothing of the table changes but the cells
// that could be taken.
PasteResult PasteChannelCells(const QList<QStringList> &cells, int column, int row,
                              TChannelTable &table, const AppState &all, const ChannelTexts &texts);
