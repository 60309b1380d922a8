/*
 * Drives the channel window (TfChInfo) the way a user would and checks what lands in its channel
 * table. Each slot builds its own Rig, which creates a data module in a temporary folder, selects
 * the first known model and its default band, shows the window and makes it active. Keys go to the
 * focus widget and clicks go to the grid's viewport. Results are read back through the table's
 * display and code texts, the data module's Modified flag and the messages recorded by
 * ScriptedPresenter. Slots ending in _data supply rows that the slot of the same name reads with
 * QFETCH.
 */
#include "app/Catalogue.h"
#include "radio/ProgramData.h"
#include "support/ChannelOf.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/grid/Glyphs.h"
#include "ui/grid/ToneOption.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Short names for the frequency and tone columns in table numbering. Throughout, a channel number
// is turned into a table row with TChannelTable::RowOf before any table or model call.
constexpr int kRx = TChannelTable::ColRx;
constexpr int kTx = TChannelTable::ColTx;
constexpr int kDec = TChannelTable::ColDecode;
constexpr int kEnc = TChannelTable::ColEncode;

// A channel window over a fresh data module on the UHF model with its default band.
struct Rig {
    // The members are constructed in declaration order, so the folder exists before the data
    // module is created in it, and the window is built only after the model and band are selected
    // in db.All. FormShow runs before show, and activation comes last so that the first key a slot
    // sends finds a focus widget inside this window.
    Rig() {
        db.DataModuleCreate(folder.path());
        const RadioModel &uhf = *db.KnownModels->ModelAt(0);
        SelectModel(*db.All, uhf);
        SelectBand(*db.All, uhf.DefaultBand);
        window = std::make_unique<TfChInfo>(db);
        window->FormShow();
        window->show();
        activate();
    }
    // Keys go where the user's would: to the focus widget of the active window.
    void activate() {
        // A window that fails to become active only draws a warning here. The slot still runs, and
        // any later check of QApplication::focusWidget is where such a failure shows up.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("channel window not active");
    }
    // The table is owned by the window, so the reference is valid only while window is alive.
    TChannelTable &table() { return window->Table(); }
    // Display text is what the cell shows, for example "Narrow". Code text, read by code(), is the
    // stored value behind it, for example "1".
    QString text(int column, int channel) {
        return table().DisplayText(column, TChannelTable::RowOf(channel));
    }
    QString code(int column, int channel) {
        return table().CodeText(column, TChannelTable::RowOf(channel));
    }

    // A mouse click on the cell as the user makes it, on the grid's viewport.
    void click(int column, int channel) {
        // The cell is scrolled into view first. Otherwise visualRect could lie outside the
        // viewport and the click would land on no cell.
        const QModelIndex index = window->Model()->IndexOf(column, TChannelTable::RowOf(channel));
        window->gvData->scrollTo(index);
        const QRect cell = window->gvData->visualRect(index);
        QTest::mouseClick(window->gvData->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Keys to whatever has the focus, one event at a time as a keyboard sends them.
    static void keys(const QString &text) {
        // Focus is looked up again for every character, because the first key can move focus, for
        // instance into an editor that it opens. Each character goes through toLatin1, so only
        // plain ASCII text is meaningful here. QVERIFY returns from this helper only: the failure
        // is recorded, but the calling slot carries on.
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, c.toLatin1());
        }
    }
    // Same focus rule as keys(), for one key with optional modifiers such as Ctrl+A or Alt+Down.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    }
    // Two channels whose every tone and option differs from the other's and from a new channel's.
    void loadTwoChannels() {
        // Channel 1 holds RX 460, TX 461, decode 88.5 and encode D754I. Channel 2 holds RX 462, TX
        // 463, decode 254.1 and encode D023N. Each of the five option codes is the other of 0 and
        // 1. LoadChannel is given the window's texts so that the options get the window's display
        // words.
        table().LoadChannel(TChannelTable::RowOf(1),
                            ChannelOf(460.0, 461.0, QStringLiteral("88.5"), QStringLiteral("D754I"),
                                      {0, 1, 0, 1, 0}),
                            window->Texts());
        table().LoadChannel(TChannelTable::RowOf(2),
                            ChannelOf(462.0, 463.0, QStringLiteral("254.1"),
                                      QStringLiteral("D023N"), {1, 0, 1, 0, 1}),
                            window->Texts());
        // Loading through the table sets the Modified flag. It is cleared here so that callers can
        // tell whether their own actions modified the data.
        db.All->Modified = false;
    }
    // Returns the first visible combo box in findChildren order, or nullptr when no selector is
    // shown. Callers rely on at most one selector being visible at a time.
    QComboBox *shownSelector() const {
        for (QComboBox *box : window->findChildren<QComboBox *>())
            if (box->isVisible())
                return box;
        return nullptr;
    }
    // The grid's current cell in table numbering.
    QPair<int, int> current() const {
        // Model numbering differs from table numbering: elsewhere, model header section 9 is "Busy
        // Lockout" and ColPower - 1 names the power header section. The static TableColumn and
        // TableRow map the index back so it can be compared with table columns and RowOf results.
        const QModelIndex index = window->gvData->currentIndex();
        return {ChannelTableModel::TableColumn(index), ChannelTableModel::TableRow(index)};
    }

    // Clicks the cell, types into its editor and ends editing as a command would.
    void type(int column, int channel, const QString &keys) {
        // Only suitable for frequency cells, whose editor is a QLineEdit. A tone or option cell
        // opens a QComboBox, so the cast yields nullptr and the QVERIFY2 fails.
        window->SelectCell(column, TChannelTable::RowOf(channel));
        auto *editor = qobject_cast<QLineEdit *>(window->gvData->Editor());
        QVERIFY2(editor, "no cell editor opened");
        // The editor opens with its whole text selected, so typed keys replace the old frequency
        // rather than append to it.
        QCOMPARE(editor->selectedText(), editor->text()); // opened with its text selected
        QTest::keyClicks(editor, keys);
        // EndEditing commits the way a menu command would, synchronously. Slots that press Enter
        // instead have to wait for the commit with QTRY_*.
        window->EndEditing();
    }

    // Declaration order matters. The folder must outlive db, which was created in it, and window
    // is destroyed first because it is declared last.
    TestFolder folder;
    ProgramData db;
    // Records the message boxes and status notes that the window produces. Slots read them through
    // calls(), keys(), texts() and notes(), and reset them with clear().
    ScriptedPresenter boxes;
    std::unique_ptr<TfChInfo> window;
};

} // namespace

// QtTest runs the private slots in declaration order. Each slot builds a fresh Rig, so no channel,
// flag or recorded message carries over from one slot to the next.
class tst_ChInfo : public QObject {
    Q_OBJECT
private slots:
    void firstShowingSetsUpTheGrid();
    void typingIntoAnEmptyRowMakesANewChannel();
    void typingIntoAChannelChangesOnlyTheFrequency();
    void emptyingFrequencies();
    void lettersAreDroppedFromFrequencyCells();
    void outOfBandFrequencyWarnsAndStays();
    void selectorsWriteTheSelectedCell_data();
    void selectorsWriteTheSelectedCell();
    void selectorsNeedAChannel();
    void showingASelectorChangesNothing();
    void tonePickerFillsTheCell();
    void tonePickerClosedWithoutChoiceChangesNothing();
    void closingOnlyMinimises();
    void typedRxCommitsBeforeTheClickedCell_data();
    void typedRxCommitsBeforeTheClickedCell();
    void selectorKeyboardKeepsTheCurrentCell_data();
    void selectorKeyboardKeepsTheCurrentCell();
    void typedTonesGoThroughTheToneRule_data();
    void typedTonesGoThroughTheToneRule();
    void typingIntoANoneToneReplacesIt();
    void refusedFrequencyKeepsTheCell_data();
    void refusedFrequencyKeepsTheCell();
    void rasterMoveIsNoted();
    void dropDownAndPickerFromTheKeyboard();
    void deleteOnRxEmptiesTheChannel();
    void fixedColumnStaysWhenScrolledSideways();
    void userHeightSurvivesNewAndRead();
    void focusedColumnTitleIsCream();
    void languageChangeRetranslatesWithoutModifying();
    void languageChangeWidensClippedTitles();
    void leavingASelectorCommitsIt_data();
    void leavingASelectorCommitsIt();
    void escapeRestoresTheCell_data();
    void escapeRestoresTheCell();
    void editorStaysOnItsCellWhenScrolled_data();
    void editorStaysOnItsCellWhenScrolled();
    void typedKeysDoNotOpenAClosedSelector_data();
    void typedKeysDoNotOpenAClosedSelector();
};

void tst_ChInfo::firstShowingSetsUpTheGrid() {
    Rig rig;
    // The default model gives 16 channel rows and 10 columns: the channel number, RX, TX, two
    // tones and five options.
    QCOMPARE(rig.window->Model()->rowCount(), 16);
    QCOMPARE(rig.window->Model()->columnCount(), 10);
    // The layout's widths are a floor: a title that needs more in this font gets it.
    int sum = 0;
    // Entries 10 to 19 of the column layout are the column widths, one per model column in order.
    const QStringList widths = rig.window->Texts().ColumnLayout.mid(10, 10);
    for (int column = 0; column < 10; ++column) {
        const int width = rig.window->gvData->columnWidth(column);
        QVERIFY(width >= widths[column].toInt());
        QVERIFY2(width >= rig.window->gvData->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(widths[column]));
        sum += width;
    }
    // The window is as wide as its columns plus 30 pixels.
    QCOMPARE(rig.window->width(), sum + 30);
    QCOMPARE(rig.window->windowIcon().cacheKey(), ProgramIcon().cacheKey());
    QVERIFY(rig.window->height() <= 480);
    QCOMPARE(rig.window->Model()->headerData(9, Qt::Horizontal).toString(),
             QStringLiteral("Busy Lockout"));
    QCOMPARE(rig.text(TChannelTable::ColChannel, 16), QStringLiteral("16"));
    QCOMPARE(rig.window->NoneText(), QStringLiteral("None"));
    for (int channel = 1; channel <= 16; ++channel) {
        // On an empty row TX is read-only and RX is editable, so a channel can only be started
        // from its RX cell.
        QVERIFY(rig.table().IsReadOnly(kTx, TChannelTable::RowOf(channel)));
        QVERIFY(!rig.table().IsReadOnly(kRx, TChannelTable::RowOf(channel)));
    }
    const auto alignment =
        rig.window->Model()->data(rig.window->Model()->index(0, 1), Qt::TextAlignmentRole);
    QCOMPARE(alignment.value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    // Setting up and showing the grid must not mark the data as modified.
    QVERIFY(!rig.db.All->Modified);
}

void tst_ChInfo::typingIntoAnEmptyRowMakesANewChannel() {
    Rig rig;
    // "460.0125" is shown with five decimals as "460.01250", and the new channel's TX copies RX.
    rig.type(kRx, 3, QStringLiteral("460.0125"));
    QCOMPARE(rig.text(kRx, 3), QStringLiteral("460.01250"));
    QCOMPARE(rig.text(kTx, 3), QStringLiteral("460.01250"));
    QCOMPARE(rig.text(kDec, 3), QStringLiteral("None"));
    QCOMPARE(rig.text(kEnc, 3), QStringLiteral("None"));
    // A new channel's five options in column order starting at ColPower, with the code behind each
    // display word. Here "No" is stored as "1".
    const QStringList options = {"High", "Wide", "No", "No", "No"};
    const QStringList codes = {"1", "0", "1", "1", "1"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rig.text(TChannelTable::ColPower + i, 3), options[i]);
        QCOMPARE(rig.code(TChannelTable::ColPower + i, 3), codes[i]);
    }
    // A channel-column code of "1" marks the row as holding a channel. It is cleared again when
    // the row is emptied.
    QCOMPARE(rig.code(TChannelTable::ColChannel, 3), QStringLiteral("1"));
    QVERIFY(!rig.table().IsReadOnly(kTx, TChannelTable::RowOf(3)));
    QVERIFY(rig.db.All->Modified);
    // A frequency that is in band and on the raster produces no box and no note.
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_ChInfo::typingIntoAChannelChangesOnlyTheFrequency() {
    Rig rig;
    // Channel 2 starts with every field set, so the checks below show that a typed RX changes RX
    // alone.
    rig.table().LoadChannel(TChannelTable::RowOf(2),
                            ChannelOf(460.0125, 465.0, QStringLiteral("88.5"),
                                      QStringLiteral("D023N"), {0, 1, 0, 0, 0}),
                            rig.window->Texts());
    rig.type(kRx, 2, QStringLiteral("461"));
    QCOMPARE(rig.text(kRx, 2), QStringLiteral("461.00000"));
    QCOMPARE(rig.text(kTx, 2), QStringLiteral("465.00000"));
    QCOMPARE(rig.text(kDec, 2), QStringLiteral("88.5"));
    QCOMPARE(rig.text(kEnc, 2), QStringLiteral("D023N"));
    QCOMPARE(rig.text(TChannelTable::ColPower, 2), QStringLiteral("Low"));
    QCOMPARE(rig.text(TChannelTable::ColBandwidth, 2), QStringLiteral("Narrow"));
    QCOMPARE(rig.text(TChannelTable::ColScanAdd, 2), QStringLiteral("Yes"));

    // 462.0073 is shown as 462.00625. Both this expectation and the one in rasterMoveIsNoted equal
    // the 6.25 kHz multiple just below the typed value: 0.0073 / 0.00625 ≈ 1.17, giving 1 step, or
    // 0.00625.
    rig.type(kTx, 2, QStringLiteral("462.0073"));
    QCOMPARE(rig.text(kTx, 2), QStringLiteral("462.00625"));
    QCOMPARE(rig.text(kRx, 2), QStringLiteral("461.00000"));
}

void tst_ChInfo::emptyingFrequencies() {
    Rig rig;
    rig.type(kRx, 1, QStringLiteral("460"));
    rig.type(kRx, 2, QStringLiteral("461"));

    // An empty TX leaves a receive-only channel, whose encode tone offers no selector.
    rig.window->SelectCell(kTx, TChannelTable::RowOf(2));
    auto *editor = qobject_cast<QLineEdit *>(rig.window->gvData->Editor());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Delete);
    rig.window->EndEditing();
    QCOMPARE(rig.text(kTx, 2), QString());
    // Emptying TX resets the encode tone to None, and its cbDQT selector no longer opens.
    QCOMPARE(rig.text(kEnc, 2), QStringLiteral("None"));
    rig.window->SelectCell(kEnc, TChannelTable::RowOf(2));
    QVERIFY(!rig.window->cbDQT->isVisible());

    // An empty RX empties the whole row.
    rig.window->SelectCell(kRx, TChannelTable::RowOf(1));
    editor = qobject_cast<QLineEdit *>(rig.window->gvData->Editor());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Enter closes the editor through the grid rather than through EndEditing, so the commit
    // happens later. Once the first check has passed, the other cells were emptied in the same
    // step.
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_COMPARE(rig.text(kTx, 1), QString()); // the rule runs once the editor has closed
    QCOMPARE(rig.text(kRx, 1), QString());
    // Every column from TX to busy lockout loses both its display and its code text.
    for (int column = kTx; column <= TChannelTable::ColBusyLockout; ++column) {
        QCOMPARE(rig.text(column, 1), QString());
        QCOMPARE(rig.code(column, 1), QString());
    }
    QCOMPARE(rig.code(TChannelTable::ColChannel, 1), QString());
    QVERIFY(rig.table().IsReadOnly(kTx, TChannelTable::RowOf(1)));
}

void tst_ChInfo::lettersAreDroppedFromFrequencyCells() {
    Rig rig;
    // Letters, the space and the comma are all dropped, leaving "460.5". The comma is not read as
    // a decimal point.
    rig.type(kRx, 1, QStringLiteral("4x6 0,a.5z"));
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("460.50000"));

    // A letter typed on the grid itself does not open the editor.
    rig.window->EndEditing();
    // The editor is first closed and the grid given focus on an empty RX cell, so that the Q goes
    // to the grid itself.
    rig.window->gvData->setCurrentIndex(rig.window->Model()->IndexOf(kRx, TChannelTable::RowOf(4)));
    rig.window->gvData->setFocus();
    QTest::keyClick(rig.window->gvData, Qt::Key_Q);
    QVERIFY(!rig.window->gvData->Editor());
    QCOMPARE(rig.text(kRx, 4), QString());
}

void tst_ChInfo::outOfBandFrequencyWarnsAndStays() {
    Rig rig;
    // An out-of-band value is kept as typed and formatted, but raises one box keyed "OutRange"
    // whose text begins with the language's OutRange string.
    rig.type(kRx, 1, QStringLiteral("480"));
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("480.00000"));
    QCOMPARE(rig.boxes.keys(), QStringList{QStringLiteral("OutRange")});
    QVERIFY(rig.boxes.texts().constFirst().startsWith(rig.db.Language->OutRange));
}

void tst_ChInfo::selectorsWriteTheSelectedCell_data() {
    // column is in table numbering. selector is the objectName of the combo box expected to show
    // for that column, and display and code are what the cell must hold after Enter.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");    // chosen item, or -1 to type
    QTest::addColumn<QString>("keys"); // typed into a tone selector
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("code");

    // Bandwidth item 1 is Narrow, stored as code "1".
    QTest::newRow("narrow") << int(TChannelTable::ColBandwidth) << "cbkz" << 1 << ""
                            << "Narrow"
                            << "1";
    QTest::newRow("low power") << int(TChannelTable::ColPower) << "cbfsgl" << 0 << ""
                               << "Low"
                               << "0";
    QTest::newRow("busy lockout yes") << int(TChannelTable::ColBusyLockout) << "cbHave" << 0 << ""
                                      << "Yes"
                                      << "0";
    // Typed tones are upper-cased on commit, and a whole number gains ".0". Every tone row expects
    // code "0".
    QTest::newRow("lower-case dcs") << int(kDec) << "cbQT" << -1 << "d023n"
                                    << "D023N"
                                    << "0";
    QTest::newRow("whole tone") << int(kDec) << "cbQT" << -1 << "88"
                                << "88.0"
                                << "0";
    QTest::newRow("letters dropped") << int(kEnc) << "cbDQT" << -1 << "8x8.5"
                                     << "88.5"
                                     << "0";
    QTest::newRow("inverted dcs") << int(kEnc) << "cbDQT" << -1 << "D023i"
                                  << "D023I"
                                  << "0";
    // Clearing the text and pressing Enter stores None.
    QTest::newRow("nothing typed") << int(kDec) << "cbQT" << -1 << ""
                                   << "None"
                                   << "0";
    // Item 3 of the decode list is 71.9. Item 0 is None, as the shown-selector checks elsewhere
    // imply.
    QTest::newRow("list item") << int(kDec) << "cbQT" << 3 << ""
                               << "71.9"
                               << "0";
}

void tst_ChInfo::selectorsWriteTheSelectedCell() {
    QFETCH(int, column);
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, code);

    Rig rig;
    // RX is typed first so that row 5 holds a channel; on an empty row no selector opens. Modified
    // is then cleared so that the final check sees only the selector's write.
    rig.type(kRx, 5, QStringLiteral("460"));
    rig.db.All->Modified = false;
    rig.window->SelectCell(column, TChannelTable::RowOf(5));
    auto *box = rig.window->findChild<QComboBox *>(selector);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else {
        box->lineEdit()->selectAll();
        // With the line edit's text selected, Delete on the box empties it before the keys are
        // typed.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        // Letters are dropped while typing, not only on commit. The data rows use only 'x' as the
        // stray letter, so removing 'x' gives the text the box must show, for example "8x8.5"
        // shows "8.5".
        QCOMPARE(box->currentText(), QString(keys).remove(QLatin1Char('x')));
    }
    QTest::keyClick(box, Qt::Key_Enter);
    // Enter commits and hides the selector in one step, so the cell can be read at once.
    QVERIFY(!box->isVisible());
    QCOMPARE(rig.text(column, 5), display);
    QCOMPARE(rig.code(column, 5), code);
    QVERIFY(rig.db.All->Modified);
}

void tst_ChInfo::selectorsNeedAChannel() {
    Rig rig;
    // Row 7 was never given an RX, so none of the decode to busy lockout columns shows any combo
    // box. The loop relies on those columns being numbered consecutively.
    for (int column = kDec; column <= TChannelTable::ColBusyLockout; ++column) {
        rig.window->SelectCell(column, TChannelTable::RowOf(7));
        for (QComboBox *box : rig.window->findChildren<QComboBox *>())
            QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    }
    // TX on an empty row is read-only, so SelectCell opens no line editor there.
    rig.window->SelectCell(kTx, TChannelTable::RowOf(7));
    auto *editor = qobject_cast<QLineEdit *>(rig.window->gvData->Editor());
    QVERIFY(!editor);
}

void tst_ChInfo::showingASelectorChangesNothing() {
    Rig rig;
    // The encode tone is loaded as an empty string, so showing its selector must not replace the
    // empty value with None or mark anything modified.
    rig.table().LoadChannel(
        TChannelTable::RowOf(1),
        ChannelOf(460.0, 460.0, QStringLiteral("254.1"), QString(), {1, 1, 1, 0, 1}),
        rig.window->Texts());
    // Each selector is opened and closed with no change in between. Modified stays false and the
    // loaded texts survive.
    for (int column = kDec; column <= TChannelTable::ColBusyLockout; ++column) {
        rig.window->SelectCell(column, TChannelTable::RowOf(1));
        rig.window->EndEditing();
    }
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(rig.text(kDec, 1), QStringLiteral("254.1"));
    QCOMPARE(rig.text(TChannelTable::ColBeatShift, 1), QStringLiteral("Yes"));
}

// Double-clicks the tone cell at (row, column) of the picker's visible table once it is shown.
static void pickFromToneDialog(int row, int column, bool *seen) {
    // The picker is modal, so the caller's next action, which opens it, does not return until the
    // picker closes. A zero-delay timer scheduled beforehand fires inside that nested loop. This
    // helper must therefore be called just before the action that opens the picker. The caller's
    // bool must outlive that action, because the lambda writes through the pointer.
    QTimer::singleShot(0, [=] {
        auto *picker = qobject_cast<TfToneOption *>(QApplication::activeModalWidget());
        *seen = picker != nullptr;
        // No modal picker means the action opened nothing. seen stays false for the caller to
        // check, and nothing else is done.
        if (!picker)
            return;
        // A negative row closes the picker without a choice.
        if (row < 0) {
            picker->reject();
            return;
        }
        QTableWidget *grid = picker->gvCtcss;
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // A single click selects the item, then a double-click chooses it.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // If the double-click chose nothing, the picker is rejected so that the nested loop ends
        // and the slot does not hang.
        if (picker->isVisible())
            picker->reject();
    });
}

void tst_ChInfo::tonePickerFillsTheCell() {
    Rig rig;
    rig.type(kRx, 2, QStringLiteral("460"));
    rig.window->SelectCell(kEnc, TChannelTable::RowOf(2));
    // Row 2 now holds a channel with a TX, so its encode tone offers cbDQT.
    QVERIFY(rig.window->cbDQT->isVisible());
    bool seen = false;
    pickFromToneDialog(2, 13, &seen); // group 5, row 3: 233.6
    // A double-click on the selector's text field opens the tone picker.
    QTest::mouseDClick(rig.window->cbDQT->lineEdit(), Qt::LeftButton);
    QVERIFY(seen);
    // The chosen tone lands both in the cell and in the still-open selector.
    QCOMPARE(rig.text(kEnc, 2), QStringLiteral("233.6"));
    QCOMPARE(rig.window->cbDQT->currentText(), QStringLiteral("233.6"));
}

void tst_ChInfo::tonePickerClosedWithoutChoiceChangesNothing() {
    Rig rig;
    rig.type(kRx, 2, QStringLiteral("460"));
    rig.db.All->Modified = false;
    rig.window->SelectCell(kDec, TChannelTable::RowOf(2));
    bool seen = false;
    // Row -1 makes the helper reject the picker without choosing.
    pickFromToneDialog(-1, 0, &seen);
    QTest::mouseDClick(rig.window->cbQT->lineEdit(), Qt::LeftButton);
    QVERIFY(seen);
    // After the rejection the decode tone is still None and nothing is modified.
    QCOMPARE(rig.text(kDec, 2), QStringLiteral("None"));
    QCOMPARE(rig.window->cbQT->currentText(), QStringLiteral("None"));
    QVERIFY(!rig.db.All->Modified);
}

void tst_ChInfo::closingOnlyMinimises() {
    Rig rig;
    rig.type(kRx, 1, QStringLiteral("460"));
    // close() reports that the window did not close. The window is minimised instead, and the
    // channel data stays.
    QVERIFY(!rig.window->close());
    QVERIFY(rig.window->isMinimized());
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("460.00000"));
}

void tst_ChInfo::languageChangeRetranslatesWithoutModifying() {
    Rig rig;
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[fChInfo]\n"
                                                  "fChInfo.Caption=Kanaele\n"
                                                  "BColText.1=Empfang\n"
                                                  "BColText.11=200\n"
                                                  "cbfsgl.1=Hoch\n"
                                                  "cbHave.1=Nein\n"
                                                  "cbQT.0=Kein\n"
                                                  "cbDQT.0=Kein\n");
    rig.type(kRx, 1, QStringLiteral("460"));
    // The encode tone is set straight on the table to a real tone, so the refresh below must leave
    // a non-None tone untranslated.
    rig.table().SetDisplayText(kEnc, TChannelTable::RowOf(1), QStringLiteral("D023N"));
    rig.db.All->Modified = false;
    // The language is switched by setting the data module's fields directly. Nothing happens until
    // RefreshChannelTexts is called.
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.db.All->LangIndex = 1;

    const int rxWidth = rig.window->gvData->columnWidth(1);
    rig.window->RefreshChannelTexts();
    QCOMPARE(rig.window->windowTitle(), QStringLiteral("Kanaele"));
    QCOMPARE(rig.window->Model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Empfang"));
    QCOMPARE(rig.window->gvData->columnWidth(1), rxWidth); // widths are not re-applied
    QCOMPARE(rig.text(TChannelTable::ColPower, 1), QStringLiteral("Hoch"));
    QCOMPARE(rig.text(TChannelTable::ColScanAdd, 1), QStringLiteral("Nein"));
    // There is no cbkz entry in the language file, so bandwidth keeps its "Wide" text.
    QCOMPARE(rig.text(TChannelTable::ColBandwidth, 1), QStringLiteral("Wide"));
    QCOMPARE(rig.text(kDec, 1), QStringLiteral("Kein"));
    QCOMPARE(rig.text(kEnc, 1), QStringLiteral("D023N"));
    QCOMPARE(rig.window->NoneText(), QStringLiteral("Kein"));
    QVERIFY(!rig.db.All->Modified);
    // The refreshing flag is down again once RefreshChannelTexts has returned.
    QVERIFY(!rig.window->IsRefreshingTexts());

    // New channels now get the new texts.
    rig.type(kRx, 2, QStringLiteral("461"));
    QCOMPARE(rig.text(kDec, 2), QStringLiteral("Kein"));
    QCOMPARE(rig.text(TChannelTable::ColBusyLockout, 2), QStringLiteral("Nein"));
}

// Titles of the new language that are wider than their columns get room; the others keep the
// widths they had.
void tst_ChInfo::languageChangeWidensClippedTitles() {
    Rig rig;
    // The RX title is made far longer than its column, and the TX title shorter.
    rig.folder.write(QStringLiteral("Lingo.Ini"),
                     "[fChInfo]\nBColText.1=Empfangsfrequenz in Megahertz\nBColText.2=E\n");
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.db.All->LangIndex = 1;
    QHeaderView *header = rig.window->gvData->horizontalHeader();
    const int rxWidth = header->sectionSize(1);
    const int txWidth = header->sectionSize(2);
    // ColPower - 1 turns the power column's table number into its header section.
    const int powerWidth = header->sectionSize(TChannelTable::ColPower - 1);

    rig.window->RefreshChannelTexts();
    QVERIFY2(header->sectionSize(1) > rxWidth, "the longer title widens its column");
    // A widened column is set to exactly its title's size hint, not to any larger amount.
    QCOMPARE(header->sectionSize(1), header->sectionSizeHint(1));
    QCOMPARE(header->sectionSize(2), txWidth); // a shorter title does not narrow it
    QCOMPARE(header->sectionSize(TChannelTable::ColPower - 1), powerWidth);
}

void tst_ChInfo::typedRxCommitsBeforeTheClickedCell_data() {
    QTest::addColumn<int>("column");
    // shown is the new channel's default in that column. Each two-item option list steps to its
    // other item on either Up or Down, and Down from None on a tone goes to 67.0.
    QTest::addColumn<QString>("shown"); // what the selector shows when it opens
    QTest::addColumn<int>("key");       // pressed in the selector, then Enter
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");

    QTest::newRow("tx power") << int(TChannelTable::ColPower) << "High" << int(Qt::Key_Up) << "Low"
                              << "0";
    QTest::newRow("w/n") << int(TChannelTable::ColBandwidth) << "Wide" << int(Qt::Key_Down)
                         << "Narrow"
                         << "1";
    QTest::newRow("scan add") << int(TChannelTable::ColScanAdd) << "No" << int(Qt::Key_Up) << "Yes"
                              << "0";
    QTest::newRow("beat shift") << int(TChannelTable::ColBeatShift) << "No" << int(Qt::Key_Down)
                                << "Yes"
                                << "0";
    QTest::newRow("busy lockout") << int(TChannelTable::ColBusyLockout) << "No" << int(Qt::Key_Up)
                                  << "Yes"
                                  << "0";
    QTest::newRow("decode tone") << int(kDec) << "None" << int(Qt::Key_Down) << "67.0"
                                 << "0";
}

// The user types RX into an empty row and clicks straight on another cell of it: the new
// channel's defaults exist before that cell is handled.
void tst_ChInfo::typedRxCommitsBeforeTheClickedCell() {
    QFETCH(int, column);
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(QString, stored);
    QFETCH(QString, code);

    Rig rig;
    // The click opens the RX line editor on empty row 4. The keys then type into it without any
    // commit.
    rig.click(kRx, 4);
    QVERIFY(rig.window->gvData->Editor());
    Rig::keys(QStringLiteral("461"));
    // Clicking another cell of the same row must first commit the typed RX and create the
    // channel's defaults. Only then can that cell's selector open, already holding the default and
    // with focus.
    rig.click(column, 4);
    QCOMPARE(rig.text(kRx, 4), QStringLiteral("461.00000"));
    QComboBox *box = rig.shownSelector();
    QVERIFY(box);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(QApplication::focusWidget(), box);
    Rig::key(Qt::Key(key));
    Rig::key(Qt::Key_Return);
    QCOMPARE(rig.text(column, 4), stored);
    QCOMPARE(rig.code(column, 4), code);
}

void tst_ChInfo::selectorKeyboardKeepsTheCurrentCell_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("modified");

    // Keys are stored as ints because QList<int> is the column type. They are cast back to Qt::Key
    // when sent.
    const int up = Qt::Key_Up, down = Qt::Key_Down, enter = Qt::Key_Return, escape = Qt::Key_Escape;
    const int power = TChannelTable::ColPower, busy = TChannelTable::ColBusyLockout;
    // High is the power default, and a single Down gives Low. A second Down gives High again.
    QTest::newRow("down on the last item, enter")
        << power << QList<int>{down, enter} << "Low" << true;
    QTest::newRow("down twice, enter") << power << QList<int>{down, down, enter} << "High" << true;
    // Escape throws away the step, so the cell keeps High and Modified stays false.
    QTest::newRow("up, escape") << power << QList<int>{up, escape} << "High" << false;
    QTest::newRow("last column, enter") << busy << QList<int>{down, enter} << "Yes" << true;
    QTest::newRow("last column, escape") << busy << QList<int>{down, escape} << "No" << false;
    // From None, two Downs pass 67.0 and reach 69.3.
    QTest::newRow("tone, escape") << int(kEnc) << QList<int>{down, down, escape} << "None" << false;
    QTest::newRow("tone, enter") << int(kEnc) << QList<int>{down, down, enter} << "69.3" << true;
}

void tst_ChInfo::selectorKeyboardKeepsTheCurrentCell() {
    QFETCH(int, column);
    QFETCH(QList<int>, keys);
    QFETCH(QString, stored);
    QFETCH(bool, modified);

    Rig rig;
    // Row 15 is used so that row 16 exists below it for the Down check at the end.
    rig.type(kRx, 15, QStringLiteral("460"));
    rig.db.All->Modified = false;
    rig.click(column, 15);
    QComboBox *box = rig.shownSelector();
    QVERIFY(box);
    for (int k : keys)
        Rig::key(Qt::Key(k));
    // Both Enter and Escape close the selector. The key that closes it must not also move the
    // grid's current cell.
    QVERIFY(!box->isVisible());
    QCOMPARE(rig.text(column, 15), stored);
    QCOMPARE(rig.db.All->Modified, modified);
    // The grid has the focus and the current cell is where the user was.
    QCOMPARE(QApplication::focusWidget(), rig.window->gvData);
    QCOMPARE(rig.current(), qMakePair(column, TChannelTable::RowOf(15)));
    // The next key moves from there, not from a cell the focus passed on to.
    Rig::key(Qt::Key_Down);
    QCOMPARE(rig.current(), qMakePair(column, TChannelTable::RowOf(16)));
    QCOMPARE(rig.text(column, 15), stored);
}

void tst_ChInfo::typedTonesGoThroughTheToneRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // "note X" means one status note starting with X and no box. Any other non-empty value is the
    // key of the expected box. Empty means no box and no note.
    QTest::addColumn<QString>("message");  // the box shown, or the note given
    QTest::addColumn<bool>("selectFirst"); // Ctrl+A and Backspace before typing

    // The rows cover whole numbers, list tones, lower-case DCS codes, prefixes, octal checks, and
    // typing with or without clearing first. Each refused value keeps channel 1's 88.5.
    QTest::newRow("whole number, off the list") << "88"
                                                << "88.0"
                                                << "note ToneUnlisted" << true;
    QTest::newRow("list tone") << "123.0"
                               << "123.0"
                               << "" << true;
    QTest::newRow("lower-case dcs") << "d023n"
                                    << "D023N"
                                    << "" << true;
    // "12" is refused with ToneError even though it starts several list tones.
    QTest::newRow("prefix of a list tone") << "12"
                                           << "88.5"
                                           << "ToneError" << true;
    QTest::newRow("prefix of a dcs code") << "D02"
                                          << "88.5"
                                          << "ToneError" << true;
    QTest::newRow("octal code off the list") << "D777N"
                                             << "88.5"
                                             << "ToneError" << true;
    QTest::newRow("not octal") << "D999N"
                               << "88.5"
                               << "ToneError" << true;
    // 88.55 has a second decimal, so it is refused.
    QTest::newRow("finer than 0.1 Hz") << "88.55"
                                       << "88.5"
                                       << "ToneError" << true;
    // "67.00" is accepted and stored as "67.0".
    QTest::newRow("a valid step, then more") << "67.00"
                                             << "67.0"
                                             << "" << true;
    // Without Ctrl+A, typing still replaces the shown 88.5, because the selector opens with its
    // text selected.
    QTest::newRow("typing replaces the shown tone") << "100.0"
                                                    << "100.0"
                                                    << "" << false;
    QTest::newRow("refused typing keeps the tone") << "5"
                                                   << "88.5"
                                                   << "ToneError" << false;
}

// Typed into the tone selector of a channel holding 88.5, with keys to the focus widget as the
// user types, then Enter.
void tst_ChInfo::typedTonesGoThroughTheToneRule() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(bool, selectFirst);

    Rig rig;
    rig.loadTwoChannels();
    // The click opens cbQT on channel 1's decode tone, which holds 88.5.
    rig.click(kDec, 1);
    QVERIFY(rig.window->cbQT->isVisible());
    if (selectFirst) {
        Rig::key(Qt::Key_A, Qt::ControlModifier); // the text, not Save As
        Rig::key(Qt::Key_Backspace);
    }
    Rig::keys(typed);
    Rig::key(Qt::Key_Return);
    QCOMPARE(rig.text(kDec, 1), stored);
    // Accepted or refused, the current cell stays on the edited tone.
    QCOMPARE(rig.current(), qMakePair(int(kDec), TChannelTable::RowOf(1)));
    // Told once the box has closed.
    if (message.startsWith(QLatin1String("note "))) {
        QTRY_COMPARE(rig.boxes.notes().size(), 1);
        QVERIFY(rig.boxes.notes().constFirst().startsWith(message.mid(5)));
        QVERIFY(rig.boxes.keys().isEmpty());
    } else if (!message.isEmpty()) {
        QTRY_COMPARE(rig.boxes.keys(), QStringList{message});
        // A refusal box quotes the typed text.
        QVERIFY(rig.boxes.texts().constFirst().contains(typed));
    } else {
        // Pending events are processed first, so that a deferred message would already be recorded
        // when the absence checks run.
        QCoreApplication::processEvents();
        QVERIFY(rig.boxes.keys().isEmpty());
        QVERIFY(rig.boxes.notes().isEmpty());
    }
    // A refused typing leaves no step to undo and nothing modified.
    QCOMPARE(rig.db.All->Modified, stored != QLatin1String("88.5"));
}

// "None" shown in the cell is replaced by what is typed, never typed after.
void tst_ChInfo::typingIntoANoneToneReplacesIt() {
    Rig rig;
    // A new channel's decode tone is None.
    rig.type(kRx, 1, QStringLiteral("460"));
    rig.click(kDec, 1);
    QCOMPARE(rig.window->cbQT->currentText(), QStringLiteral("None"));
    // The keys are typed without clearing first, so None must be replaced rather than extended to
    // "None88.5".
    Rig::keys(QStringLiteral("88.5"));
    Rig::key(Qt::Key_Return);
    QCOMPARE(rig.text(kDec, 1), QStringLiteral("88.5"));
    QCoreApplication::processEvents();
    QVERIFY(rig.boxes.keys().isEmpty());
}

// A mistyped frequency draws its message and the cell keeps the frequency it held; in an empty
// row it makes no channel.
void tst_ChInfo::refusedFrequencyKeepsTheCell_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // A number beyond the limits raises ErrRange. Text that is not a single number, such as
    // "4.6.0" or ".", raises OutRange.
    QTest::newRow("RX beyond the limits") << int(kRx) << "23"
                                          << "ErrRange";
    QTest::newRow("TX beyond the limits") << int(kTx) << "700"
                                          << "ErrRange";
    QTest::newRow("RX no number") << int(kRx) << "4.6.0"
                                  << "OutRange";
    QTest::newRow("TX only a point") << int(kTx) << "."
                                     << "OutRange";
}

void tst_ChInfo::refusedFrequencyKeepsTheCell() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Rig rig;
    rig.loadTwoChannels();
    // The frequency the cell held before is taken from loadTwoChannels, which also cleared
    // Modified.
    const QString before = rig.text(column, 1);
    rig.type(column, 1, typed);
    QCOMPARE(rig.text(column, 1), before);
    QCOMPARE(rig.boxes.keys(), QStringList{message});
    QVERIFY(!rig.db.All->Modified);

    // Recorded messages are cleared between the two halves, so the second check counts only the
    // empty-row attempt.
    rig.boxes.clear();
    rig.type(kRx, 5, typed);
    QCOMPARE(rig.text(kRx, 5), QString());
    // A refused first RX on empty row 5 leaves the row without a channel.
    QVERIFY(!rig.table().HoldsChannel(TChannelTable::RowOf(5)));
    QCOMPARE(rig.boxes.keys(), QStringList{message});
}

// The raster's move is said in the status bar, not in a box.
void tst_ChInfo::rasterMoveIsNoted() {
    Rig rig;
    // 460.6231 becomes 460.61875: 0.6231 / 0.00625 ≈ 99.7, giving 99 steps, or 0.61875. The move
    // is reported in a single note that quotes the new frequency, and no box appears.
    rig.type(kRx, 1, QStringLiteral("460.6231"));
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("460.61875"));
    QVERIFY(rig.boxes.keys().isEmpty());
    QCOMPARE(rig.boxes.notes().size(), 1);
    QVERIFY2(rig.boxes.notes().constFirst().contains(QStringLiteral("460.61875")),
             qPrintable(rig.boxes.notes().constFirst()));
}

void tst_ChInfo::dropDownAndPickerFromTheKeyboard() {
    Rig rig;
    rig.type(kRx, 2, QStringLiteral("460"));
    // Modified is cleared so that the absence check after the list loop covers only the keyboard
    // steps.
    rig.db.All->Modified = false;
    rig.click(kDec, 2);
    QComboBox *box = rig.window->cbQT;
    QVERIFY(box->isVisible());

    // F4 and Alt+Down open the list; Escape closes it and changes nothing.
    for (const auto &[key, modifiers] :
         {qMakePair(Qt::Key_F4, Qt::KeyboardModifiers()),
          qMakePair(Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier))}) {
        Rig::key(key, modifiers);
        // Popups show and hide asynchronously, hence the polling checks.
        QTRY_VERIFY(box->view()->isVisible());
        Rig::key(Qt::Key_Down);
        Rig::key(Qt::Key_Down);
        // Escape in the open list closes only the list. The selector stays shown and the Downs
        // taken in the list are not committed.
        Rig::key(Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
        QVERIFY(box->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("None"));
        QCOMPARE(rig.text(kDec, 2), QStringLiteral("None"));
    }
    QVERIFY(!rig.db.All->Modified);

    // Ctrl+T opens the picker, from the selector and from the grid on a tone cell.
    bool seen = false;
    // Ctrl+T from the shown cbQT opens the picker. Row 8 of column 1 is chosen.
    pickFromToneDialog(8, 1, &seen); // 88.5
    Rig::key(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(rig.text(kDec, 2), QStringLiteral("88.5"));
    rig.activate(); // no window manager here gives the activation back
    Rig::key(Qt::Key_Return);
    // Return closes the decode selector and gives focus back to the grid.
    QCOMPARE(QApplication::focusWidget(), rig.window->gvData);
    Rig::key(Qt::Key_Right); // to the encode tone, whose selector opens
    Rig::key(Qt::Key_Return);
    QCOMPARE(rig.current(), qMakePair(int(kEnc), TChannelTable::RowOf(2)));
    // seen is reset so that the second picker's appearance is checked on its own.
    seen = false;
    pickFromToneDialog(0, 4, &seen); // 91.5
    Rig::key(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(rig.text(kEnc, 2), QStringLiteral("91.5"));
}

void tst_ChInfo::deleteOnRxEmptiesTheChannel() {
    Rig rig;
    // RX is typed first so that row 3 holds a channel, then Modified is cleared.
    rig.type(kRx, 3, QStringLiteral("460"));
    rig.db.All->Modified = false;
    // The current cell is set directly and the grid given focus, so that Delete goes to the grid
    // rather than to an editor.
    rig.window->gvData->setCurrentIndex(rig.window->Model()->IndexOf(kRx, TChannelTable::RowOf(3)));
    rig.window->gvData->setFocus();
    Rig::key(Qt::Key_Delete);
    // Delete on RX opens no editor, yet empties every column of the row, clears the channel code
    // and makes TX read-only again.
    QVERIFY(!rig.window->gvData->Editor());
    for (int column = kRx; column <= TChannelTable::ColBusyLockout; ++column)
        QCOMPARE(rig.text(column, 3), QString());
    QCOMPARE(rig.code(TChannelTable::ColChannel, 3), QString());
    QVERIFY(rig.table().IsReadOnly(kTx, TChannelTable::RowOf(3)));
    QVERIFY(rig.db.All->Modified);
}

void tst_ChInfo::fixedColumnStaysWhenScrolledSideways() {
    Rig rig;
    // A 400-pixel width is narrower than the columns' total, so a horizontal scroll bar appears.
    // The QTRY waits for the layout to give it a range.
    rig.window->resize(400, rig.window->height());
    TChannelGrid *grid = rig.window->gvData;
    QScrollBar *bar = grid->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTableView *fixed = grid->FixedColumn();
    QVERIFY(fixed->isVisible());
    // The fixed column's own model header reads "Channel No.".
    QCOMPARE(fixed->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Channel No."));
    // The fixed column covers the left edge of the cells and shows the channel numbers.
    const QPoint left = grid->viewport()->mapTo(grid, QPoint(5, 5));
    QVERIFY(fixed->geometry().contains(left));
    QVERIFY(grid->visualRect(rig.window->Model()->IndexOf(TChannelTable::ColChannel, 2)).right() <
            0);
    QCOMPARE(fixed->columnWidth(0), grid->columnWidth(0));

    // Moving left to RX scrolls it out from under the fixed column.
    rig.click(TChannelTable::ColBusyLockout, 1);
    rig.window->EndEditing();
    grid->setFocus();
    // Eight Lefts take busy lockout to RX, one column per key.
    for (int i = 0; i < 8; ++i)
        Rig::key(Qt::Key_Left);
    QCOMPARE(rig.current(), qMakePair(int(kRx), TChannelTable::RowOf(1)));
    // Once current, RX must start right of the fixed column's width rather than be hidden under
    // it.
    QVERIFY(grid->visualRect(grid->currentIndex()).left() >= grid->columnWidth(0));
}

void tst_ChInfo::userHeightSurvivesNewAndRead() {
    Rig rig;
    // A height set by the user must survive a reset to new channels and a transfer of read
    // channels.
    rig.window->resize(rig.window->width(), 700);
    rig.window->ResetChannels();
    QCOMPARE(rig.window->height(), 700);
    // A staging table of 16 rows is filled with one RX and handed to the window. Its text appears
    // in the window's table.
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    staging.ResetStagingTable(16);
    staging.SetDisplayText(kRx, TChannelTable::RowOf(1), QStringLiteral("460.00000"));
    rig.window->TransferReadChannels(staging);
    QCOMPARE(rig.window->height(), 700);
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("460.00000"));

    // A new row count rebuilds the rows, and the height follows it.
    rig.db.All->ChannelCount = 8;
    rig.window->ResetChannels();
    QCOMPARE(rig.window->height(), 240);
}

void tst_ChInfo::focusedColumnTitleIsCream() {
    Rig rig;
    rig.type(kRx, 1, QStringLiteral("460"));
    rig.click(TChannelTable::ColBandwidth, 1);
    // Header sections use model numbering, hence column - 1.
    const auto titleColour = [&](int column) {
        return rig.window->Model()
            ->headerData(column - 1, Qt::Horizontal, Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    // Only the column of the current cell has that title colour. The check moves with a click to
    // another column.
    QCOMPARE(titleColour(TChannelTable::ColBandwidth), QColor(255, 251, 240));
    QVERIFY(titleColour(kRx) != QColor(255, 251, 240));
    rig.click(kRx, 2);
    QCOMPARE(titleColour(kRx), QColor(255, 251, 240));
    QVERIFY(titleColour(TChannelTable::ColBandwidth) != QColor(255, 251, 240));
}

void tst_ChInfo::leavingASelectorCommitsIt_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed"); // into a tone selector, replacing its text
    QTest::addColumn<int>("downs");     // steps of an option selector
    // "command" ends editing through EndEditing, which leaves no editor open.
    QTest::addColumn<QString>("leave"); // tab, backtab, click (on the next cell) or command
    QTest::addColumn<int>("nextColumn");
    QTest::addColumn<int>("nextChannel");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("nextShown"); // in the next cell's editor; empty: none opens

    const int dec = kDec, enc = kEnc, power = TChannelTable::ColPower;
    const int scan = TChannelTable::ColScanAdd, beat = TChannelTable::ColBeatShift;
    const int wn = TChannelTable::ColBandwidth;
    // Tab from channel 1's decode tone goes to its encode tone, whose selector shows channel 1's
    // D754I.
    QTest::newRow("tone typed, tab") << dec << "d023n" << 0 << "tab" << enc << 1 << "D023N"
                                     << "D754I";
    QTest::newRow("tone typed, backtab") << enc << "71.9" << 0 << "backtab" << dec << 1 << "71.9"
                                         << "88.5";
    // The same box moves to the other row and shows that cell's own value.
    QTest::newRow("tone typed, click below") << dec << "100" << 0 << "click" << dec << 2 << "100.0"
                                             << "254.1";
    QTest::newRow("tone typed, command") << enc << "67" << 0 << "command" << enc << 1 << "67.0"
                                         << "";
    // One box serves scan add, beat shift and busy lockout.
    QTest::newRow("shared option box, tab") << scan << "" << 1 << "tab" << beat << 1 << "No"
                                            << "No";
    // Channel 1's power is loaded as Low, so one Down stores High. Channel 2 then shows its own
    // High.
    QTest::newRow("option, click below") << power << "" << 1 << "click" << power << 2 << "High"
                                         << "High";
    // Bandwidth is loaded as Narrow for channel 1, so one Down stores Wide. The click then opens
    // RX's line editor on channel 1 showing 460.00000.
    QTest::newRow("option, click rx") << wn << "" << 1 << "click" << int(kRx) << 1 << "Wide"
                                      << "460.00000";
}

// However the user leaves a selector, what it shows is in its cell before the next cell is
// handled, and the next cell's editor starts from that cell's own value.
void tst_ChInfo::leavingASelectorCommitsIt() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, leave);
    QFETCH(int, nextColumn);
    QFETCH(int, nextChannel);
    QFETCH(QString, stored);
    QFETCH(QString, nextShown);

    Rig rig;
    rig.loadTwoChannels();
    // The next cell's value is taken before anything changes, to check at the end that merely
    // opening and closing its editor altered nothing.
    const QString nextBefore = rig.text(nextColumn, nextChannel);
    rig.click(column, 1);
    QComboBox *box = rig.shownSelector();
    QVERIFY(box);
    if (!typed.isEmpty()) {
        // Ctrl+A selects the selector's text, and Backspace clears it before typing.
        Rig::key(Qt::Key_A, Qt::ControlModifier);
        Rig::key(Qt::Key_Backspace);
        Rig::keys(typed);
    }
    for (int i = 0; i < downs; ++i)
        Rig::key(Qt::Key_Down);

    if (leave == QLatin1String("tab"))
        Rig::key(Qt::Key_Tab);
    else if (leave == QLatin1String("backtab"))
        Rig::key(Qt::Key_Backtab, Qt::ShiftModifier);
    else if (leave == QLatin1String("click"))
        rig.click(nextColumn, nextChannel);
    else
        rig.window->EndEditing();

    // The left cell must hold the selector's value as soon as the leaving action returns.
    QCOMPARE(rig.text(column, 1), stored);
    QVERIFY(rig.db.All->Modified);
    QCOMPARE(rig.current(), qMakePair(nextColumn, TChannelTable::RowOf(nextChannel)));
    QWidget *editor = rig.window->gvData->Editor();
    if (nextShown.isEmpty()) {
        QVERIFY(!editor);
        QVERIFY(!box->isVisible());
        QCOMPARE(QApplication::focusWidget(), rig.window->gvData);
        return;
    }
    QVERIFY(editor && editor->isVisible());
    // The next editor has focus, whether it is a combo box for a tone or option, or a line edit
    // for RX.
    QCOMPARE(QApplication::focusWidget(), editor);
    if (auto *next = qobject_cast<QComboBox *>(editor))
        QCOMPARE(next->currentText(), nextShown);
    else
        QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), nextShown);
    // Closing the next editor unchanged leaves both cells as they are.
    Rig::key(Qt::Key_Return);
    QTRY_VERIFY(!rig.window->gvData->Editor());
    QCOMPARE(rig.text(column, 1), stored);
    QCOMPARE(rig.text(nextColumn, nextChannel), nextBefore);
}

void tst_ChInfo::escapeRestoresTheCell_data() {
    QTest::addColumn<int>("column");
    // "typed" replaces the tone's text, "picked" chooses a tone in the picker, and "stepped" takes
    // one Down in an option list.
    QTest::addColumn<QString>("change"); // typed, picked (from the tone picker) or stepped

    QTest::newRow("typed tone") << int(kEnc) << "typed";
    QTest::newRow("picked tone") << int(kDec) << "picked";
    QTest::newRow("option") << int(TChannelTable::ColPower) << "stepped";
    QTest::newRow("shared option") << int(TChannelTable::ColBeatShift) << "stepped";
}

// Escape puts back exactly what the cell held when its selector opened, whatever changed it
// meanwhile, and a new opening starts from there.
void tst_ChInfo::escapeRestoresTheCell() {
    QFETCH(int, column);
    QFETCH(QString, change);

    Rig rig;
    rig.loadTwoChannels();
    const QString display = rig.text(column, 1);
    const QString code = rig.code(column, 1);
    rig.click(column, 1);
    QComboBox *box = rig.shownSelector();
    QVERIFY(box);
    if (change == QLatin1String("typed")) {
        // The text is selected with Ctrl+A and the digits typed over it without Backspace.
        Rig::key(Qt::Key_A, Qt::ControlModifier);
        Rig::keys(QStringLiteral("88"));
    } else if (change == QLatin1String("picked")) {
        bool seen = false;
        pickFromToneDialog(2, 13, &seen); // 233.6
        Rig::key(Qt::Key_T, Qt::ControlModifier);
        QVERIFY(seen);
        // Activation is not handed back after the modal picker, so it is set again and focus is
        // awaited on the selector.
        rig.activate();
        QTRY_COMPARE(QApplication::focusWidget(), box);
    } else {
        Rig::key(Qt::Key_Down);
    }
    // While the selector is open, each kind of change is already written to the cell and marks the
    // data modified.
    QVERIFY(rig.text(column, 1) != display || rig.code(column, 1) != code);
    QVERIFY(rig.db.All->Modified);

    // Escape restores both display and code to their values when the selector opened, clears
    // Modified, and gives focus back to the grid.
    Rig::key(Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(rig.text(column, 1), display);
    QCOMPARE(rig.code(column, 1), code);
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(QApplication::focusWidget(), rig.window->gvData);

    // Reopening starts from the restored value, not from the change that Escape discarded.
    rig.click(column, 1);
    QVERIFY(box->isVisible());
    QCOMPARE(box->currentText(), display);
}

void tst_ChInfo::editorStaysOnItsCellWhenScrolled_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::Orientation>("direction");
    // An empty typed value means one Down in the bandwidth options, taking Wide to Narrow.
    QTest::addColumn<QString>("typed"); // replacing the text; empty: one step down the options
    QTest::addColumn<QString>("stored");

    const int wn = TChannelTable::ColBandwidth;
    QTest::newRow("rx editor, down") << int(kRx) << Qt::Vertical << "465"
                                     << "465.00000";
    QTest::newRow("rx editor, sideways") << int(kRx) << Qt::Horizontal << "465"
                                         << "465.00000";
    QTest::newRow("tone selector, down") << int(kDec) << Qt::Vertical << "67"
                                         << "67.0";
    QTest::newRow("tone selector, sideways") << int(kDec) << Qt::Horizontal << "67"
                                             << "67.0";
    QTest::newRow("option selector, down") << wn << Qt::Vertical << ""
                                           << "Narrow";
    QTest::newRow("option selector, sideways") << wn << Qt::Horizontal << ""
                                               << "Narrow";
}

// Scrolling moves an open editor with its cell: it stays open with what was typed, the current
// cell stays, and the next key still goes to it.
void tst_ChInfo::editorStaysOnItsCellWhenScrolled() {
    QFETCH(int, column);
    QFETCH(Qt::Orientation, direction);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Rig rig;
    rig.loadTwoChannels();
    // At 420 by 200 the grid is smaller than its rows and columns, so both scroll bars have a
    // range.
    rig.window->resize(420, 200);
    TChannelGrid *grid = rig.window->gvData;
    QScrollBar *bar =
        direction == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    rig.click(column, 2);
    QWidget *editor = grid->Editor();
    QVERIFY(editor && editor->isVisible());
    if (typed.isEmpty()) {
        Rig::key(Qt::Key_Down);
    } else {
        Rig::key(Qt::Key_A, Qt::ControlModifier);
        Rig::keys(typed);
    }
    const QModelIndex cell = rig.window->Model()->IndexOf(column, TChannelTable::RowOf(2));
    // The editor's offset from its cell's top-left corner, taken before scrolling.
    const QPoint offset = editor->pos() - grid->visualRect(cell).topLeft();

    // Scrolls 15 forward when there is room, otherwise 15 back.
    const int step = bar->value() + 15 <= bar->maximum() ? 15 : -15;
    bar->setValue(bar->value() + step);
    // Processing events lets the scroll reach the viewport and the editor before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(grid->Editor(), editor);
    QVERIFY(editor->isVisible());
    // The same editor object is still shown at the same offset from its cell, so it has moved with
    // the cell. Focus and the current cell are unchanged.
    QCOMPARE(editor->pos() - grid->visualRect(cell).topLeft(), offset);
    QCOMPARE(rig.current(), qMakePair(column, TChannelTable::RowOf(2)));
    QCOMPARE(QApplication::focusWidget(), editor);

    // Return commits what was typed or stepped before the scroll. The commit is deferred, hence
    // the polling checks.
    Rig::key(Qt::Key_Return);
    QTRY_VERIFY(!grid->Editor());
    QTRY_COMPARE(rig.text(column, 2), stored);
    QCOMPARE(rig.current(), qMakePair(column, TChannelTable::RowOf(2)));
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_ChInfo::typedKeysDoNotOpenAClosedSelector_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");

    QTest::newRow("digit on a tone") << int(kDec) << int(Qt::Key_8);
    QTest::newRow("point on a tone") << int(kEnc) << int(Qt::Key_Period);
    QTest::newRow("digit on an option") << int(TChannelTable::ColPower) << int(Qt::Key_1);
}

// Once Enter has closed a selector, keys typed on the grid do not open it again: they would land
// in its text or pick an item.
void tst_ChInfo::typedKeysDoNotOpenAClosedSelector() {
    QFETCH(int, column);
    QFETCH(int, key);

    Rig rig;
    rig.loadTwoChannels();
    const QString display = rig.text(column, 1);
    rig.click(column, 1);
    // Loaded cells in channel 1 open their selector when clicked, and Return closes it with no
    // change.
    QVERIFY(rig.shownSelector());
    Rig::key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), rig.window->gvData);
    // A digit or point typed on the grid must neither reopen the selector nor change the cell or
    // the Modified flag.
    Rig::key(Qt::Key(key));
    QVERIFY(!rig.shownSelector());
    QVERIFY(!rig.window->gvData->Editor());
    QCOMPARE(rig.text(column, 1), display);
    QVERIFY(!rig.db.All->Modified);

    // F2 opens it, as it opens any cell's editor.
    Rig::key(Qt::Key_F2);
    QVERIFY(rig.shownSelector());
    QCOMPARE(rig.shownSelector()->currentText(), display);
}

// QTEST_MAIN builds the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_ChInfo)
#include "tst_ChInfo.moc"
