#pragma once

class QFileDialog;
class QHeaderView;
class QWidget;

// Sizes for windows that show a table: every column as wide as its widest text, and the window
// wide enough for all of them, as far as the screen allows.

// Makes each section of the header as wide as its title and the texts below it.
void FitColumnsToContents(QHeaderView *header);

// Widens the window so that the header's view shows every column without a horizontal scroll
// bar, up to the available width of its screen (a window wider than that is narrowed to it); a
// window that is already shown is moved back onto the screen when it grew past its edge.
void WidenForColumns(QWidget *window, const QHeaderView *header);

// Qt's own file dialog (not the desktop's) gives its columns fixed widths that cut a file's
// size and type short: each time a folder has been read, its columns fit their texts and the
// dialog widens for them. Nothing changes for the desktop's dialog.
void FitFileColumns(QFileDialog &dialog);
