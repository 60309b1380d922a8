#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that they scale with nothing and need no files:
// the nine 16 x 16 toolbar glyphs and the 200 x 150 tile behind the child windows.

enum class Glyph {
    New = 0,
    Open = 1,
    Print = 2,
    Save = 3,
    Spare = 4,
    Write = 5,
    Help = 6,
    Read = 7,
    ChannelEdit = 8,
};

QIcon ToolbarGlyph(Glyph glyph);
// The program's own icon, for the main window, the channel window and the task bar.
QIcon ProgramIcon();
QPixmap BackgroundPicture();
