#include "app/Maindb.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/LinkRig.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/ChInfo.h"
#include "ui/ChannelTableModel.h"
#include "ui/ExchangeDialog.h"
#include "ui/MainFrm.h"
#include "ui/ReadRadio.h"
#include "ui/ReportPreview.h"
#include "ui/WriteRadio.h"
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kRx = TChannelTable::ColRx;

// Answers the program's file dialogs in turn: a path chooses it, an empty text cancels.
class FileDialogAnswers : public QObject {
public:
    explicit FileDialogAnswers(QStringList answers) : m_answers(std::move(answers)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswers::poll);
        m_timer.start();
    }
    QStringList seen; // object names of the dialogs answered

private:
    void poll() {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog != m_current) {
            m_current = dialog;
            seen << dialog->objectName();
            m_answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        }
        if (m_answer.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as the user would; tried again on the next tick while the dialog is still
        // busy loading its folder.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(m_answer);
        else
            dialog->selectFile(m_answer);
        static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
    }
    QStringList m_answers;
    QTimer m_timer;
    QPointer<QFileDialog> m_current;
    QString m_answer;
};

// Presses OK in the next exchange dialog once it is shown, and closes it once the exchange
// has ended if it has not closed itself.
class PressOkWhenShown : public QObject {
public:
    PressOkWhenShown() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<TExchangeDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (dialog == m_pressed) {
                // The write dialog stays open for another write once this one has ended.
                if (dialog->btnOk->isEnabled())
                    dialog->reject();
                return;
            }
            m_pressed = dialog;
            seen << dialog->objectName();
            dialog->btnOk->click();
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
    QPointer<TExchangeDialog> m_pressed;
};

struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
    }
    TChannelTable &table() { return window->ChInfo()->Table(); }
    QString rx(int channel) { return table().DisplayText(kRx, TChannelTable::RowOf(channel)); }

    // Types a frequency into a channel's RX cell as the user would.
    void typeRx(int channel, const QString &keys) {
        TfChInfo *grid = window->ChInfo();
        grid->SelectCell(kRx, TChannelTable::RowOf(channel));
        QWidget *editor = grid->gvData->Editor();
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        grid->EndEditing();
    }

    TestFolder folder;
    TfMaindb db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

class tst_MainFrm : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void toolbarAndStatusBarToggle();
    void commandsWithoutActionOnlyEndEditing();
    void newCommand_data();
    void newCommand();
    void saveAndSaveAs();
    void openAfterYesAndCancelledDialogSavesOnly();
    void openLoadsTheFile();
    void closing_data();
    void closing();
    void languageChangeKeepsModified();
    void readAndWriteThroughTheDialogs();
    void previewShowsTheCurrentReport();
    void exportPdfWritesTheReport();
    void printWithoutPrinterSaysSoAndWritesPdf();
};

void tst_MainFrm::startUpState() {
    Rig rig;
    const TALL &all = *rig.db.All;
    const TMacType &uhf = *rig.db.MacList->ModelAt(0);
    QCOMPARE(rig.window->windowTitle(), all.Title);
    QCOMPARE(rig.window->stModel->text(), uhf.ModelName);
    QCOMPARE(rig.window->stFreq->text(), uhf.DefaultBand);
    QCOMPARE(all.BandText, uhf.DefaultBand);
    QVERIFY(all.BandLow > 0 && all.BandHigh > all.BandLow);
    QVERIFY(rig.window->lMode->isVisible());
    QVERIFY(!rig.window->lCom->isVisible());
    QVERIFY(!rig.window->cbFreq->isVisible());
    QVERIFY(!rig.window->cbCom->isVisible());
    QCOMPARE(rig.window->StatusPanelText(0), QString());
    QCOMPARE(rig.window->StatusPanelText(1), QDate::currentDate().toString("yyyy/MM/dd"));
    QCOMPARE(rig.window->StatusPanelText(2).size(), 8);
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Port: ") + all.ComPort);
    QCOMPARE(rig.window->StatusPanelText(4), QString());
    QVERIFY(rig.window->DataFileName.isEmpty());
    QVERIFY(!all.Modified);
    QVERIFY(rig.boxes.calls().isEmpty());

    TfChInfo *grid = rig.window->ChInfo();
    QVERIFY(grid && grid->isVisible());
    QCOMPARE(grid->Model()->rowCount(), 16);
    for (int channel = 1; channel <= 16; ++channel) {
        QVERIFY(rig.rx(channel).isEmpty());
        QVERIFY(rig.table().IsReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(channel)));
    }
    for (const char *name : {"N1", "O1", "S2", "A1", "R1", "W2", "C2", "tbNew", "tbRead"})
        QVERIFY2(rig.window->findChild<QAction *>(name), name);
    QCOMPARE(TagOf(rig.window->findChild<QAction *>("W2")), 21);
    QVERIFY(!rig.window->findChild<QAction *>("T1")->isVisible());
}

void tst_MainFrm::toolbarAndStatusBarToggle() {
    Rig rig;
    rig.window->nCool->trigger();
    QVERIFY(!rig.window->pBar->isVisible());
    QVERIFY(!rig.window->nCool->isChecked());
    rig.window->nCool->trigger();
    QVERIFY(rig.window->pBar->isVisible());
    rig.window->nBar->trigger();
    QVERIFY(!rig.window->MainBar->isVisible());
    rig.window->nBar->trigger();
    QVERIFY(rig.window->MainBar->isVisible());
}

void tst_MainFrm::commandsWithoutActionOnlyEndEditing() {
    Rig rig;
    TfChInfo *grid = rig.window->ChInfo();
    grid->SelectCell(kRx, TChannelTable::RowOf(2));
    QTest::keyClicks(grid->gvData->Editor(), QStringLiteral("460.0127"));
    for (int command : {int(TfMainFrm::CmdTestOnline), 0, 5, 23, 28})
        rig.window->RunCommand(command);
    QVERIFY(!grid->gvData->Editor());
    QCOMPARE(rig.rx(2), QStringLiteral("460.01250"));
    QVERIFY(rig.db.All->Modified);
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_MainFrm::newCommand_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savePath"); // relative to the test folder; empty cancels
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");

    QTest::newRow("unmodified") << false << 0 << "" << true << false;
    QTest::newRow("modified, no") << true << MsgBoxResult::No << "" << true << false;
    QTest::newRow("modified, yes, saved")
        << true << MsgBoxResult::Yes << "kept.dat" << true << true;
    // Sound behaviour: the user asked to keep the data and they were not saved.
    QTest::newRow("modified, yes, dialog cancelled")
        << true << MsgBoxResult::Yes << "" << false << false;
}

void tst_MainFrm::newCommand() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);

    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    rig.db.All->Modified = modified;
    rig.boxes.script({answer});
    FileDialogAnswers dialogs({savePath.isEmpty() ? QString() : rig.folder.file(savePath)});
    rig.window->RunCommand(TfMainFrm::CmdNew);

    QCOMPARE(rig.boxes.texts(),
             modified ? QStringList{rig.db.Language->SaveProgram} : QStringList{});
    QCOMPARE(rig.rx(1).isEmpty(), cleared);
    QCOMPARE(rig.db.All->Modified, !cleared);
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("kept.dat"))), saved);
    if (cleared) {
        QVERIFY(rig.window->DataFileName.isEmpty());
        QCOMPARE(rig.window->windowTitle(), rig.db.All->Title);
    }
}

void tst_MainFrm::saveAndSaveAs() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    const QString first = rig.folder.file(QStringLiteral("first.dat"));
    {
        FileDialogAnswers dialogs({first});
        rig.window->RunCommand(TfMainFrm::CmdSave);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("sdSave")});
    }
    QVERIFY(QFile::exists(first));
    QCOMPARE(rig.window->DataFileName, first);
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title + QStringLiteral(" [%1]").arg(first));
    QVERIFY(!rig.db.All->Modified);

    // With a file name, Save writes without asking.
    rig.typeRx(2, QStringLiteral("461"));
    const qint64 before = QFileInfo(first).size();
    {
        FileDialogAnswers dialogs({});
        rig.window->RunCommand(TfMainFrm::CmdSave);
        QVERIFY(dialogs.seen.isEmpty());
    }
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(QFileInfo(first).size(), before);

    // Save As always asks; a cancelled dialog leaves the window without a file name.
    {
        FileDialogAnswers dialogs({QString()});
        rig.window->RunCommand(TfMainFrm::CmdSaveAs);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("sdSave")});
    }
    QVERIFY(rig.window->DataFileName.isEmpty());
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title);
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_MainFrm::openAfterYesAndCancelledDialogSavesOnly() {
    Rig rig;
    rig.typeRx(3, QStringLiteral("462"));
    rig.boxes.script({MsgBoxResult::Yes});
    const QString path = rig.folder.file(QStringLiteral("before-open.dat"));
    FileDialogAnswers dialogs({path, QString()});
    rig.window->RunCommand(TfMainFrm::CmdOpen);
    QCOMPARE(dialogs.seen, (QStringList{QStringLiteral("sdSave"), QStringLiteral("odOpen")}));
    QVERIFY(QFile::exists(path));
    QCOMPARE(rig.rx(3), QStringLiteral("462.00000"));
    QCOMPARE(rig.window->DataFileName, path);
    QVERIFY(!rig.db.All->Modified);
}

void tst_MainFrm::openLoadsTheFile() {
    Rig rig;
    rig.typeRx(4, QStringLiteral("463.0125"));
    const QString path = rig.folder.file(QStringLiteral("four.dat"));
    {
        FileDialogAnswers dialogs({path});
        rig.window->RunCommand(TfMainFrm::CmdSave);
    }
    rig.window->RunCommand(TfMainFrm::CmdNew);
    QVERIFY(rig.rx(4).isEmpty());
    {
        FileDialogAnswers dialogs({path});
        rig.window->RunCommand(TfMainFrm::CmdOpen);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("odOpen")});
    }
    QCOMPARE(rig.rx(4), QStringLiteral("463.01250"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColPower, TChannelTable::RowOf(4)),
             QStringLiteral("High"));
    QCOMPARE(rig.window->DataFileName, path);
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title + QStringLiteral(" [%1]").arg(path));
    QVERIFY(!rig.db.All->Modified);

    // A damaged file is refused and changes nothing, not even the file name.
    const QString damaged = rig.folder.file(QStringLiteral("damaged.dat"));
    rig.folder.write(QStringLiteral("damaged.dat"),
                     rig.folder.read(QStringLiteral("four.dat")).left(500));
    rig.typeRx(5, QStringLiteral("464"));
    rig.boxes.script({MsgBoxResult::No});
    {
        FileDialogAnswers dialogs({damaged});
        rig.window->RunCommand(TfMainFrm::CmdOpen);
    }
    QCOMPARE(rig.boxes.texts(),
             (QStringList{rig.db.Language->SaveProgram, rig.db.Language->FileError}));
    QCOMPARE(rig.rx(5), QStringLiteral("464.00000"));
    QCOMPARE(rig.window->DataFileName, path);
    QVERIFY(rig.db.All->Modified);
}

void tst_MainFrm::closing_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    const int yes = MsgBoxResult::Yes, no = MsgBoxResult::No;
    QTest::newRow("no to exit") << false << QList<int>{no} << "" << false << false;
    QTest::newRow("yes, unmodified") << false << QList<int>{yes} << "" << true << false;
    QTest::newRow("yes, modified, no") << true << QList<int>{yes, no} << "" << true << false;
    QTest::newRow("yes, modified, yes, saved")
        << true << QList<int>{yes, yes} << "exit.dat" << true << true;
    // Sound behaviour: the data the user wanted kept were not saved, so the program stays.
    QTest::newRow("yes, modified, yes, cancelled")
        << true << QList<int>{yes, yes} << "" << false << false;
}

void tst_MainFrm::closing() {
    QFETCH(bool, modified);
    QFETCH(QList<int>, answers);
    QFETCH(QString, savePath);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    rig.db.All->Modified = modified;
    rig.boxes.script(answers);
    FileDialogAnswers dialogs({savePath.isEmpty() ? QString() : rig.folder.file(savePath)});
    QCOMPARE(rig.window->close(), closed);

    QStringList expected{rig.db.Language->ExitProgram};
    if (modified)
        expected << rig.db.Language->SaveProgram;
    QCOMPARE(rig.boxes.texts(), expected);
    QCOMPARE(rig.window->isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("exit.dat"))), saved);
    // The settings are written when the window closes, and only then.
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("SysInfo.Ini"))), closed);
}

void tst_MainFrm::languageChangeKeepsModified() {
    Rig rig;
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[Language]\n"
                                                  "SaveProgram=Speichern?\n"
                                                  "[fMainFrm]\n"
                                                  "N1.Caption=&Neu\n"
                                                  "tbNew.Hint=Neue Daten\n"
                                                  "lCom.Caption=Anschluss: \n"
                                                  "[fChInfo]\n"
                                                  "BColText.0=Kanal\n"
                                                  "cbkz.0=Breit\n"
                                                  "cbQT.0=Kein\n");
    rig.typeRx(1, QStringLiteral("460"));
    QVERIFY(rig.db.All->Modified);
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.db.All->LangIndex = 1;
    rig.window->LanguageChanged();

    QCOMPARE(rig.window->findChild<QAction *>("N1")->text(), QStringLiteral("&Neu"));
    QCOMPARE(rig.window->findChild<QAction *>("tbNew")->toolTip(), QStringLiteral("Neue Daten"));
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Anschluss:") + rig.db.All->ComPort);
    QCOMPARE(rig.db.Language->SaveProgram, QStringLiteral("Speichern?"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColChannel, TChannelTable::kTitleRow),
             QStringLiteral("Kanal"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColBandwidth, TChannelTable::RowOf(1)),
             QStringLiteral("Breit"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColDecode, TChannelTable::RowOf(1)),
             QStringLiteral("Kein"));
    QVERIFY(rig.db.All->Modified);
}

void tst_MainFrm::readAndWriteThroughTheDialogs() {
    LinkRig link;
    QVERIFY(link.started);
    TfMaindb &db = link.db;
    const TMacType &uhf = *db.MacList->ModelAt(0);
    link.radio->setImage(SampleImage(uhf.ModelCode, db.FrqList->BandCodeOf(uhf.DefaultBand)));
    TfMainFrm window(db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    db.All->ComPort = link.radio->portPath(); // the first show settles on a listed port
    window.DataFileName = QStringLiteral("/somewhere/old.dat");

    {
        PressOkWhenShown press;
        window.RunCommand(TfMainFrm::CmdRead);
        QCOMPARE(press.seen, QStringList{QStringLiteral("fReadRadio")});
    }
    QCOMPARE(link.presenter.texts(), QStringList{db.Language->ReadOk});
    const TChannelTable &table = window.ChInfo()->Table();
    const auto cell = [&](int column, int channel) {
        return table.DisplayText(column, TChannelTable::RowOf(channel));
    };
    QCOMPARE(cell(TChannelTable::ColRx, 1), QStringLiteral("450.05000"));
    QCOMPARE(cell(TChannelTable::ColTx, 1), QStringLiteral("455.05000"));
    QCOMPARE(cell(TChannelTable::ColDecode, 1), QStringLiteral("67.0"));
    QCOMPARE(cell(TChannelTable::ColEncode, 1), QStringLiteral("D023N"));
    QCOMPARE(cell(TChannelTable::ColTx, 3), QString());
    QCOMPARE(cell(TChannelTable::ColDecode, 3), QStringLiteral("None"));
    QCOMPARE(cell(TChannelTable::ColRx, 2), QString());
    QVERIFY(!table.IsReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(1)));
    QVERIFY(db.All->Modified);
    QVERIFY(window.DataFileName.isEmpty());
    QCOMPARE(window.windowTitle(), db.All->Title);

    // The edited table goes back to the radio.
    window.ChInfo()->Table().SetDisplayText(TChannelTable::ColRx, TChannelTable::RowOf(1),
                                            QStringLiteral("451.00000"));
    link.presenter.clear();
    {
        PressOkWhenShown press;
        window.RunCommand(TfMainFrm::CmdWrite);
        QCOMPARE(press.seen, QStringList{QStringLiteral("fWriteRadio")});
    }
    QCOMPARE(link.presenter.texts(), QStringList{db.Language->WriteOk});
    QVERIFY(WaitForEndFrame(*link.radio, 2));
    double rx = 0, tx = 0;
    QString decode, encode;
    int wn, beat, power, scan, busy;
    const QByteArray image = link.radio->image();
    Block block{};
    std::copy_n(image.constData() + 0x0010, 16, reinterpret_cast<char *>(block.data()));
    QVERIFY(
        TBWriteRead().DecodeChannel(block, rx, tx, decode, encode, wn, beat, power, scan, busy));
    QCOMPARE(rx, 451.0);
}

QTEST_MAIN(tst_MainFrm)
#include "tst_MainFrm.moc"

namespace {

// Runs a command whose modal dialog of type D is looked at by `inspect` and then closed by it.
template <typename D>
void whileDialogOpen(TfMainFrm &window, int command, const std::function<void(D *)> &inspect) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            poll.stop();
            inspect(dialog);
        }
    });
    poll.start();
    window.RunCommand(command);
}

} // namespace

void tst_MainFrm::previewShowsTheCurrentReport() {
    Rig rig;
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[Language]\n"
                                                  "Open=An\nClose=Aus\nChannel=Kanal\nInfo=info\n"
                                                  "[fMainFrm]\n"
                                                  "lMode.Caption=Modell:\n"
                                                  "[fBFunSet]\n"
                                                  "cbBattSave.Caption=Sparen\n"
                                                  "[fChInfo]\n"
                                                  "BColText.1=Empfang\n");
    rig.typeRx(2, QStringLiteral("460.0125"));
    bool full = false, canExport = false, notesNoPrinter = false;
    int pages = 0;
    const auto look = [&](TfReportPreview *preview) {
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        full = widget && qFuzzyCompare(widget->zoomFactor(), 1.0);
        pages = widget ? widget->pageCount() : 0;
        canExport = preview->findChild<QAction *>(QStringLiteral("nPreviewExportPdf"));
        notesNoPrinter = preview->findChild<QLabel *>(QStringLiteral("lNoPrinter"));
        preview->reject();
    };
    whileDialogOpen<TfReportPreview>(*rig.window, TfMainFrm::CmdPrintPreview, look);
    QVERIFY(full);
    QVERIFY(canExport);
    QCOMPARE(notesNoPrinter, QPrinterInfo::availablePrinterNames().isEmpty());
    QCOMPARE(pages, 2);
    const QList<TReportLine> first = rig.window->Report().myAdo;
    QCOMPARE(first.size(), 15 + 1 + 6);
    QCOMPARE(first[16].AField, QStringLiteral("Channel No.2"));

    // After a language change the next report is in the new language, and only one report.
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.db.All->LangIndex = 1;
    rig.window->LanguageChanged();
    whileDialogOpen<TfReportPreview>(*rig.window, TfMainFrm::CmdPrintPreview, look);
    const TReportData &report = rig.window->Report();
    QCOMPARE(report.myMain.size(), 1);
    QCOMPARE(report.myMain.first().AField, QStringLiteral("Modell:"));
    QCOMPARE(report.myAdo.size(), first.size());
    QCOMPARE(report.myAdo[0].AField, QStringLiteral("Sparen"));
    QCOMPARE(report.myAdo[0].AValue, QStringLiteral("An"));
    QCOMPARE(report.myAdo[15].TypeName, QStringLiteral("Kanalinfo"));
    QCOMPARE(report.myAdo[17].AField, QStringLiteral("Empfang"));
    QVERIFY(rig.boxes.calls().isEmpty()); // the preview notes a missing printer in its tool bar
}

void tst_MainFrm::exportPdfWritesTheReport() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("460.0125"));
    const QString path = rig.folder.file(QStringLiteral("report.pdf"));
    {
        FileDialogAnswers answers({path});
        rig.window->RunCommand(TfMainFrm::CmdExportPdf);
        QCOMPARE(answers.seen, QStringList{QStringLiteral("sdExportPdf")});
    }
    QVERIFY(rig.folder.read(QStringLiteral("report.pdf")).startsWith("%PDF"));
    QCOMPARE(rig.window->Report().myAdo.size(), 15 + 1 + 6);
    QVERIFY(rig.boxes.calls().isEmpty());
    QVERIFY(rig.window->findChild<QAction *>("nExportPdf"));
}

void tst_MainFrm::printWithoutPrinterSaysSoAndWritesPdf() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    Rig rig;
    rig.window->DataFileName = rig.folder.file(QStringLiteral("radio.dat"));
    whileDialogOpen<QPrintDialog>(*rig.window, TfMainFrm::CmdPrint,
                                  [](QPrintDialog *dialog) { dialog->accept(); });
    QCOMPARE(rig.boxes.texts(), QStringList{rig.db.Language->NoPrinter});
    QVERIFY(rig.folder.read(QStringLiteral("radio.pdf")).startsWith("%PDF"));
}
