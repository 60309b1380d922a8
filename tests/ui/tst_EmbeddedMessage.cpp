// The embedded message dialog: only letters, digits and spaces reach a line, whether typed or
// pasted, at most 32 of them; OK stores a change and marks the data modified.

#include "DialogTexts.h"

#include "radio/EmbeddedMessage.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/EmbeddedMessage.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Checks the embedded message dialog's two lines. Typed and pasted text is filtered to letters,
// digits and spaces and stops at 32 characters. OK stores a change and sets the modified flag,
// while Cancel or the close button store nothing. The labels, access keys and hint must read right
// in both languages. Each test builds a Rig that creates the data module in a temporary folder,
// then builds the dialog over it, so the dialog shows the lines already set in the module.
// FilterMessageText is also tested on its own, and the paste test uses it as the rule that a
// pasted line must already meet.
struct Rig {
    Rig() { db.DataModuleCreate(folder.path()); }
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
};

// Types each character as its own key press, also those no key of a US keyboard makes.
void typeCharacters(QWidget *widget, const QString &text) {
    // Every event carries Qt::Key_unknown, so the dialog can only judge the character by the
    // event's text, not by a key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class tst_EmbeddedMessage : public QObject {
    Q_OBJECT
private slots:
    void typedKeys_data();
    void typedKeys();
    void pastedText_data();
    void pastedText();
    void okStoresAChangeAndMarksItModified();
    void cancelAndCloseButtonStoreNothing_data();
    void cancelAndCloseButtonStoreNothing();
    void filterKeepsOnlyWhatTheRadioShows_data();
    void filterKeepsOnlyWhatTheRadioShows();
    void bothLanguagesReplaceEveryText_data();
    void bothLanguagesReplaceEveryText();
    void linesAreLabelledWithAHint_data();
    void linesAreLabelledWithAHint();
};

// Worked example: "Grüße 中文 Ωx" keeps G, r, e, both spaces and x, giving "Gre  x". In the last
// row, 31 a's are followed by - and . (both refused); b takes the 32nd place and c, a 33rd
// character, is refused.
void tst_EmbeddedMessage::typedKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("letters, digits, space") << "Abc XYZ 019"
                                            << "Abc XYZ 019";
    QTest::newRow("punctuation dropped") << "a-b.c,d!e_f"
                                         << "abcdef";
    QTest::newRow("other alphabets dropped") << "Grüße 中文 Ωx"
                                             << "Gre  x";
    // Only the ASCII 1 and 2 survive; the two escaped digits from other scripts are dropped.
    QTest::newRow("other digits dropped") << QString::fromUtf8("1\u0663\uFF122") << "12";
    QTest::newRow("33rd character refused") << QString(33, u'W') << QString(32, u'W');
    QTest::newRow("refused characters leave room")
        << QString(31, u'a') + "-.b" + "c" << QString(31, u'a') + "b";
}

// The same input goes to each line in turn, so each line must filter on its own; the final
// Backspace shows editing keys still pass, removing one character, or none when the expected line
// is empty.
void tst_EmbeddedMessage::typedKeys() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    Rig rig;
    TfEmbeddedMessage dialog(rig.db);
    dialog.show();
    for (QLineEdit *edit : {dialog.edEMA, dialog.edEMB}) {
        edit->setFocus();
        typeCharacters(edit, typed);
        QCOMPARE(edit->text(), line);
    }
    // Backspace still edits.
    QTest::keyClick(dialog.edEMB, Qt::Key_Backspace);
    QCOMPARE(dialog.edEMB->text(), line.chopped(line.isEmpty() ? 0 : 1));
}

// Worked example: "Call: +7 (727) 555-01\tOK\n" loses the colon, plus, brackets, hyphen, tab and
// newline, giving "Call 7 727 55501OK"; forty repeats of "a-" give 40 a's, of which the first 32
// fill the line.
void tst_EmbeddedMessage::pastedText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("line");
    QTest::newRow("clean text") << ""
                                << "HELLO 42"
                                << "HELLO 42";
    QTest::newRow("characters outside dropped, rest kept") << ""
                                                           << "Call: +7 (727) 555-01\tOK\n"
                                                           << "Call 7 727 55501OK";
    QTest::newRow("inserted at the cursor") << "AB"
                                            << "x-y"
                                            << "ABxy";
    QTest::newRow("nothing usable") << "AB"
                                    << "-.,中"
                                    << "AB";
    // Dropped characters do not use up the room of the line.
    QTest::newRow("long paste fills the line")
        << "" << QString("a-").repeated(40) << QString(32, u'a');
}

void tst_EmbeddedMessage::pastedText() {
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, line);
    Rig rig;
    rig.db.EnMsg->LineA = before;
    rig.db.EnMsg->LineB = before;
    TfEmbeddedMessage dialog(rig.db);
    dialog.show();
    QApplication::clipboard()->setText(clipboard);
    // Waits, spinning the event loop, until the clipboard hands back the new text, so the paste
    // cannot read older content.
    QTRY_COMPARE(QApplication::clipboard()->text(), clipboard);
    // By the keyboard ...
    dialog.edEMA->setFocus();
    // end(false) puts the cursor after the prefilled text without selecting it, so the paste
    // inserts rather than replaces: "AB" plus "x-y" gives "ABxy".
    dialog.edEMA->end(false);
    QTest::keyClick(dialog.edEMA, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog.edEMA->text(), line);
    // ... and the way the context menu pastes.
    dialog.edEMB->end(false);
    // For this path the test asks only for the line's rules: at most kLineLength, already
    // filtered, and starting with the old text.
    dialog.edEMB->paste();
    QVERIFY(dialog.edEMB->text().size() <= EmbeddedMessage::kLineLength);
    // A text equal to its own filtered form holds nothing the filter would drop.
    QCOMPARE(FilterMessageText(dialog.edEMB->text()), dialog.edEMB->text());
    QVERIFY(dialog.edEMB->text().startsWith(before));
}

// The first dialog lives in its own block and is destroyed before the second is built; pressing OK
// with unchanged lines must leave Modified false, so the flag follows a change, not the press.
void tst_EmbeddedMessage::okStoresAChangeAndMarksItModified() {
    Rig rig;
    rig.db.EnMsg->LineA = "OLD A";
    rig.db.EnMsg->LineB = "OLD B";
    {
        TfEmbeddedMessage dialog(rig.db);
        dialog.show();
        QCOMPARE(dialog.edEMA->text(), QString("OLD A"));
        QCOMPARE(dialog.edEMB->text(), QString("OLD B"));
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QVERIFY(!rig.db.All->Modified); // nothing changed
    }
    TfEmbeddedMessage dialog(rig.db);
    dialog.show();
    dialog.edEMB->setFocus();
    // selectAll makes the typed text replace "OLD B" instead of adding to it.
    dialog.edEMB->selectAll();
    QTest::keyClicks(dialog.edEMB, "New line 2");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // LineA keeps its old value: only the edited line is stored differently.
    QCOMPARE(rig.db.EnMsg->LineA, QString("OLD A"));
    QCOMPARE(rig.db.EnMsg->LineB, QString("New line 2"));
    QVERIFY(rig.db.All->Modified);
}

void tst_EmbeddedMessage::cancelAndCloseButtonStoreNothing_data() {
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close button") << true;
}

void tst_EmbeddedMessage::cancelAndCloseButtonStoreNothing() {
    QFETCH(bool, closeButton);
    Rig rig;
    rig.db.EnMsg->LineA = "KEEP";
    TfEmbeddedMessage dialog(rig.db);
    dialog.show();
    dialog.edEMA->setFocus();
    QTest::keyClicks(dialog.edEMA, " ME NOT");
    // keyClicks sends straight to edEMB even though edEMA has focus; either edit must be
    // discarded.
    QTest::keyClicks(dialog.edEMB, "B");
    // QDialog's close event rejects a visible dialog, so close() takes the same path as the title
    // bar's button; both branches must end Rejected.
    if (closeButton)
        dialog.close();
    else
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(rig.db.EnMsg->LineA, QString("KEEP"));
    // LineB was empty before and must stay empty.
    QCOMPARE(rig.db.EnMsg->LineB, QString());
    QVERIFY(!rig.db.All->Modified);
}

// The edges row places each kept ASCII range's ends next to the characters just outside them: /
// and : around the digits, @ and [ around A to Z, ` and { around a to z, all dropped.
void tst_EmbeddedMessage::filterKeepsOnlyWhatTheRadioShows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("edges of the ranges") << "09AZaz /:@[`{"
                                         << "09AZaz ";
    QTest::newRow("control characters") << QString("a\tb\nc\rd") + QChar(0) + "e"
                                        << "abcde";
    // Only the plain B survives; the two escaped letters are dropped.
    QTest::newRow("wide forms and letters with marks") << QString::fromUtf8("\uFF21\u00C0B") << "B";
}

void tst_EmbeddedMessage::filterKeepsOnlyWhatTheRadioShows() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(FilterMessageText(text), kept);
}

void tst_EmbeddedMessage::bothLanguagesReplaceEveryText_data() {
    AddShippedLanguageRows();
}

void tst_EmbeddedMessage::bothLanguagesReplaceEveryText() {
    QFETCH(QString, language);
    ShowInShippedLanguage<TfEmbeddedMessage>(language);
}

// A row with an empty languageFile keeps the built-in texts; the Chinese row copies the shipped
// language files and selects that language.
void tst_EmbeddedMessage::linesAreLabelledWithAHint_data() {
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("hintPart");
    QTest::newRow("built-in") << QString() << QStringList{"Line 1:", "Line 2:"} << "{nn}";
    QTest::newRow("Chinese") << "Chinese.Ini" << QStringList{"第1行(1)：", "第2行(2)："}
                             << "为电台编号";
}

// Each line is named by its label, which a screen reader reads and whose key moves there, and
// the hint tells the length limit and the counters in full, wrapped within the dialog.
void tst_EmbeddedMessage::linesAreLabelledWithAHint() {
    QFETCH(QString, languageFile);
    QFETCH(QStringList, labels);
    QFETCH(QString, hintPart);
    Rig rig;
    if (!languageFile.isEmpty()) {
        CopyShippedLanguageFiles(rig.folder);
        // completeBaseName turns "Chinese.Ini" into "Chinese", the form stored in LangName.
        rig.db.All->LangName = QFileInfo(languageFile).completeBaseName();
        rig.db.All->LangIndex = 1;
    }
    TfEmbeddedMessage dialog(rig.db);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<QPair<QLabel *, QLineEdit *>> lines = {{dialog.lLineA, dialog.edEMA},
                                                       {dialog.lLineB, dialog.edEMB}};
    for (int i = 0; i < lines.size(); ++i) {
        const auto [label, edit] = lines[i];
        QCOMPARE(label->buddy(), edit);
        // The expected names carry no ampersand, so the label's access-key marker must not reach
        // the accessible name read from the buddy.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), labels[i]);
        // The label's access key moves the keyboard to its line.
        dialog.btnOk->setFocus();
        // Qt::Key_1 + i gives Alt+1 for the first line and Alt+2 for the second.
        QTest::keyClick(&dialog, Qt::Key_1 + i, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
    }
    // The hint must state the 32-character limit in either language.
    QVERIFY2(dialog.lHint->text().contains("32"), qPrintable(dialog.lHint->text()));
    QVERIFY2(dialog.lHint->text().contains(hintPart), qPrintable(dialog.lHint->text()));
    // Nothing of the hint is cut off: the dialog gives it the height its lines take.
    QVERIFY(dialog.lHint->width() <= dialog.contentsRect().width());
    // heightForWidth gives the height the wrapped hint needs at the label's current width, so the
    // label must be at least that tall.
    QVERIFY2(dialog.lHint->height() >= dialog.lHint->heightForWidth(dialog.lHint->width()),
             qPrintable(QString::number(dialog.lHint->height())));
}

QTEST_MAIN(tst_EmbeddedMessage)
#include "tst_EmbeddedMessage.moc"
