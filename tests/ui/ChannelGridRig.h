#pragma once

// The channel grid window over a fresh data module on the UHF model (limits 300 to 650 MHz)
// with its default band "450 - 470MHz": the table the channel dialogs write, and the way a
// user types into their boxes.

#include "app/Catalogue.h"
#include "radio/ProgramData.h"
#include "support/ChannelOf.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/grid/ChInfo.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <array>
#include <memory>

struct ChannelGridRig {
    ChannelGridRig() {
        db.DataModuleCreate(folder.path());
        const RadioModel &uhf = *db.KnownModels->ModelAt(0);
        SelectModel(*db.All, uhf);
        SelectBand(*db.All, uhf.DefaultBand);
        grid = std::make_unique<TfChInfo>(db);
        grid->FormShow();
    }
    TChannelTable &table() { return grid->Table(); }
    QString text(int column, int channel) {
        return table().DisplayText(column, TChannelTable::RowOf(channel));
    }
    QString code(int column, int channel) {
        return table().CodeText(column, TChannelTable::RowOf(channel));
    }
    bool empty(int channel) { return !table().HoldsChannel(TChannelTable::RowOf(channel)); }
    void load(int channel, double rx, double tx, const QString &decode = QString(),
              const QString &encode = QString(), std::array<int, 5> options = {1, 0, 1, 1, 1}) {
        table().LoadChannel(TChannelTable::RowOf(channel),
                            ChannelOf(rx, tx, decode, encode, options), grid->Texts());
    }

    // Replaces a box's text by typing, then leaves it with the given key.
    static void retype(QLineEdit *edit, const QString &keys, Qt::Key leave = Qt::Key_Tab) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, leave);
    }
    // Clicks a check box or radio button on its indicator.
    static void click(QAbstractButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Shows a dialog and waits until it has the keyboard, as a modal one would.
    static void showActive(QWidget *dialog) {
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("%s not active", qPrintable(dialog->objectName()));
    }

    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfChInfo> grid;
};
