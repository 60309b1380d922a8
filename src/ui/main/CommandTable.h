#pragma once

#include "ui/grid/Glyphs.h"

#include <span>

class TfMainFrm;

// What runs a command of the main window.
using CommandHandler = void (TfMainFrm::*)();

// One line of the main window's menus: a command, a separator or an on/off switch. The menus,
// their shortcuts and RunCommand are all made from these lines, so a command is wired once.
struct TCommandEntry {
    enum class Kind { Command, Separator, Switch };

    Kind kind;
    const char *menu; // objectName of the menu the line sits in
    // objectName: the language files find the caption by it, tests find the entry by it.
    // A separator has one only where something must find it.
    const char *name;
    // RunCommand's number, also kept as the action's "Tag". 0: not a numbered command, the
    // entry runs its handler itself and RunCommand(0) does nothing.
    int tag;
    const char *caption; // until a language file gives another
    // Alternatives separated by "; ", the first one is shown in the menu.
    const char *shortcuts;
    CommandHandler handler; // nullptr: the command does nothing but end the grid's editing
    bool visible;
};

// A menu of the menu bar, in menu bar order.
struct TMenuEntry {
    const char *name;
    const char *title;
};

// A toolbar button: another face of the menu command with the same tag. tag 0: a separator.
struct TToolButton {
    const char *name;
    const char *hint;
    Glyph glyph;
    int tag;
};

// The main window's command table. A tag has one menu entry; toolbar buttons name a tag that
// has one.
struct TCommandTable {
    std::span<const TMenuEntry> menus;
    std::span<const TCommandEntry> entries;
    std::span<const TToolButton> buttons;

    // The numbered command's entry, nullptr for a number without one (and for 0).
    const TCommandEntry *find(int tag) const;
};
