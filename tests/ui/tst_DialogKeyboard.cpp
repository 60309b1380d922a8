// Every dialog as a user who works by keyboard meets it: where the keyboard starts, the order
// the Tab key visits the controls in, and a window no smaller than its design in either
// language.

#include "DialogTexts.h"

#include "lang/Language.h"
#include "radio/ProgramData.h"
#include "support/ChannelOf.h"
#include "support/FakePorts.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/Compare.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ToneOption.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The program with its main window and channel grid, in one of the shipped languages.
struct Program {
    explicit Program(const QString &language) {
        CopyShippedLanguageFiles(folder);
        db.DataModuleCreate(folder.path());
        db.All->LangName = language;
        db.All->LangIndex = 1;
        LoadMessages(*db.Language, db.All->AppPath, language);
        db.Fun->VoxFunction = 1; // the gain and the inhibit box take part in the chain
        main = std::make_unique<TfMainFrm>(db);
        main->show();
        // An edited channel: the editor's panel is open.
        TChannelTable &table = main->ChInfo()->Table();
        table.LoadChannel(TChannelTable::RowOf(1),
                          ChannelOf(460.0125, 460.0125, QString(), QString(), {1, 0, 1, 1, 1}),
                          main->ChInfo()->Texts());
    }
    TChannelTable &table() { return main->ChInfo()->Table(); }

    ScriptedPresenter boxes;
    FakePorts ports{{UsbPort(QStringLiteral("ttyUSB0"))}, {}};
    TestFolder folder;
    ProgramData db;
    std::unique_ptr<TfMainFrm> main;
};

using DialogFactory = std::function<std::unique_ptr<QDialog>(Program &)>;

std::unique_ptr<QDialog> make(const QString &name, Program &p) {
    QWidget *parent = p.main.get();
    if (name == "fBInfoEdit") {
        auto dialog = std::make_unique<TfBInfoEdit>(p.db, p.table(), parent);
        dialog->SetChannels(1, p.table().RowCount() - 2);
        return dialog;
    }
    if (name == "fBBatchEdit")
        return std::make_unique<TfBBatchEdit>(p.db, p.table(), parent);
    if (name == "fBFunSet")
        return std::make_unique<TfBFunSet>(p.db, parent);
    if (name == "fTestFrequency")
        return std::make_unique<TfTestFrequency>(p.db, parent);
    if (name == "fEmbeddedMessage")
        return std::make_unique<TfEmbeddedMessage>(p.db, parent);
    if (name == "fModel")
        return std::make_unique<TfModel>(*p.db.All, *p.db.KnownModels, parent);
    if (name == "fSetLanguage")
        return std::make_unique<TfSetLanguage>(*p.db.All, parent);
    if (name == "fSetPort")
        return std::make_unique<TfSetPort>(*p.db.All, *p.db.Language, parent, p.ports.source());
    if (name == "fFrmAbout")
        return std::make_unique<TfFrmAbout>(*p.db.All, parent);
    if (name == "fToneOption")
        return std::make_unique<TfToneOption>(p.db, parent);
    if (name == "fCompare")
        return std::make_unique<TfCompare>(*p.db.All, QStringLiteral("1"),
                                           QStringList{QStringLiteral("450.00000")}, parent);
    return nullptr;
}

// The control that has the keyboard, by the name the program gives it: the inner line edit of
// a spin box or an editable list counts as the box.
QString focusedControl(const QWidget *dialog) {
    for (QWidget *w = QApplication::focusWidget(); w && w != dialog; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("(none)");
}

// The controls the Tab key visits from the first one until it comes back to it; steps within
// one control (the cells of a grid) count once.
QStringList tabChain(QWidget *dialog) {
    const QString first = focusedControl(dialog);
    QStringList chain{first};
    for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString now = focusedControl(dialog);
        if (now == chain.last())
            continue;
        if (now == first)
            break;
        chain << now;
    }
    return chain;
}

} // namespace

class tst_DialogKeyboard : public QObject {
    Q_OBJECT
private slots:
    void keyboardStartsInTheFirstFieldAndTabsInLayoutOrder_data();
    void keyboardStartsInTheFirstFieldAndTabsInLayoutOrder();
    void embeddedMessageTakesEveryKeystroke_data();
    void embeddedMessageTakesEveryKeystroke();
    void testFrequencyTabsThroughTheFrequencies();
};

void tst_DialogKeyboard::keyboardStartsInTheFirstFieldAndTabsInLayoutOrder_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("chain"); // from the control that has the keyboard at the start
    QTest::addColumn<QSize>("design");      // the least size of the window

    const struct {
        const char *name;
        QStringList chain;
        QSize design;
    } dialogs[] = {
        {"fBInfoEdit",
         {"sexd", "eReceive", "eSend", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chpppy",
          "chfm", "btnClose"},
         {353, 220}},
        {"fBBatchEdit",
         {"eReceive", "eSend", "cbStep", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chpppy",
          "chfm", "rall", "rasc", "btnOk", "btnCancel"},
         {490, 269}},
        {"fBFunSet",
         {"cbSQvelch", "cbMonikey", "cbTxTimeout", "cxScan", "cxWaveof", "cbVoice", "cxAlt", "cxFM",
          "chVoxFun", "seVoxLevel", "chVoxInhibit", "cbBattSave", "cbBeepTone", "cbVolhigh",
          "cbVolLow", "btnOk", "btnCancel"},
         {462, 271}},
        {"fTestFrequency", {"gvData", "btnOk", "btnCancel"}, {290, 380}},
        {"fEmbeddedMessage", {"edEMA", "edEMB", "btnOk", "btnCancel"}, {279, 91}},
        {"fModel", {"cbCopmut", "cbPd", "btnOk", "btnCancel"}, {302, 135}},
        {"fSetLanguage", {"cbLanguage", "btnOk", "btnCancel"}, {297, 104}},
        {"fSetPort", {"cbCom", "btnOk", "btnCancel"}, {460, 100}},
        {"fFrmAbout", {"Memo1"}, {408, 269}},
        {"fToneOption", {"rCTCSS", "gvCtcss"}, {585, 308}},
        {"fCompare", {"lbDiff", "btnCopy", "btnClose"}, {0, 0}},
    };
    for (const auto &d : dialogs)
        for (const char *language : {"English", "Chinese"})
            QTest::addRow("%s %s", d.name, language)
                << QString::fromLatin1(d.name) << QString::fromLatin1(language) << d.chain
                << d.design;
}

void tst_DialogKeyboard::keyboardStartsInTheFirstFieldAndTabsInLayoutOrder() {
    QFETCH(QString, dialog);
    QFETCH(QString, language);
    QFETCH(QStringList, chain);
    QFETCH(QSize, design);
    Program program(language);
    const std::unique_ptr<QDialog> window = make(dialog, program);
    QVERIFY(window);
    QCOMPARE(window->objectName(), dialog);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(focusedControl(window.get()), chain.first());
    QCOMPARE(tabChain(window.get()), chain);
    QVERIFY2(window->width() >= design.width() && window->height() >= design.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height())));
    QVERIFY(program.boxes.calls().isEmpty());
}

void tst_DialogKeyboard::embeddedMessageTakesEveryKeystroke_data() {
    AddShippedLanguageRows();
}

void tst_DialogKeyboard::embeddedMessageTakesEveryKeystroke() {
    // A dealer opens the dialog and types at once: the first line, Tab, the second line with
    // its blanks, Enter. Nothing may land on a button or in the grid behind.
    QFETCH(QString, language);
    Program program(language);
    program.db.EnMsg->LineA.clear();
    program.db.EnMsg->LineB.clear();
    TfEmbeddedMessage dialog(program.db, program.main.get());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const auto type = [](const QString &keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    type(QStringLiteral("RVK 48 DEALER"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(QStringLiteral(" CALL 555 0100"));
    QVERIFY(dialog.isVisible()); // the blanks pressed no button
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(program.db.EnMsg->LineA, QStringLiteral("RVK 48 DEALER"));
    QCOMPARE(program.db.EnMsg->LineB, QStringLiteral(" CALL 555 0100"));
}

void tst_DialogKeyboard::testFrequencyTabsThroughTheFrequencies() {
    // Typing starts on channel 1's RX; Tab goes to its TX, then to channel 2's RX.
    Program program(QStringLiteral("English"));
    TfTestFrequency dialog(program.db, program.main.get());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const auto typeCell = [](const QString &keys) {
        for (const QChar key : keys) // the first key opens the cell's editor
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    typeCell(QStringLiteral("460.1"));
    typeCell(QStringLiteral("465.1"));
    typeCell(QStringLiteral("460.2"));
    QTRY_COMPARE(dialog.CellText(TfTestFrequency::ColRx, 1), QStringLiteral("460.10000"));
    QCOMPARE(dialog.CellText(TfTestFrequency::ColTx, 1), QStringLiteral("465.10000"));
    QCOMPARE(dialog.CellText(TfTestFrequency::ColRx, 2), QStringLiteral("460.20000"));
}

QTEST_MAIN(tst_DialogKeyboard)
#include "tst_DialogKeyboard.moc"
