/*
 * Tests LoadMessages, which fills a TLanguage with texts from the [Language] section of a named
 * .Ini file in a folder and keeps built-in texts for any key the file lacks. It also tests the
 * language list helpers and ShowMsgBox. SplitLanguageList and LoadLanguageList turn a
 * pipe-separated Language value into file names and display names. ShowMsgBox goes through the
 * presenter set with SetMsgBoxPresenter. Each box test installs a QtMessageBoxPresenter, answers
 * the real box from a timer and restores the previous presenter afterwards. A box requested from a
 * worker thread must appear on the application's main thread.
 */
#include "app/MsgBox.h"
#include "app/Settings.h"
#include "lang/Language.h"
#include "lang/LanguageList.h"
#include "lang/widgets/QtMessageBoxPresenter.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QThread>
#include <QTimer>

class tst_Language : public QObject {
    Q_OBJECT
private slots:
    void builtInTextsWithoutAFile();
    void partialFileKeepsOtherBuiltInTexts();
    void readsGbkAndUtf8Files_data();
    void readsGbkAndUtf8Files();
    void fileThatIsNoTextIsReportedOnce();
    void emptyLanguageNameLooksForDotIni();
    void languageListSplitting_data();
    void languageListSplitting();
    void languageListDefaults();
    void showMsgBoxKinds_data();
    void showMsgBoxKinds();
    void messageBoxFromAWorkerIsShownOnTheWindowThread();
};

void tst_Language::builtInTextsWithoutAFile() {
    TestFolder folder;
    TLanguage lang;
    LoadMessages(lang, folder.path(), QStringLiteral("English"));
    // No English.Ini exists, so every field keeps its built-in text, and these are the texts shown
    // even though English was requested.
    QCOMPARE(lang.Confirmation, QStringLiteral("提示"));
    QCOMPARE(lang.ComError, QStringLiteral("检查所有连接及通信端口设置！"));
    QCOMPARE(lang.ModError, QStringLiteral("机型错误，是否强写？"));
    QCOMPARE(lang.LPortError, QStringLiteral("无法打开端口！"));
    QCOMPARE(lang.Modforce, QStringLiteral("是否强制改写？"));
    QCOMPARE(lang.FileError, QStringLiteral("数据文件已损坏或不完整！"));
}

void tst_Language::partialFileKeepsOtherBuiltInTexts() {
    TestFolder folder;
    // Key names match regardless of case and blanks around '=' are accepted; ComError under
    // [Other] is ignored.
    folder.write(QStringLiteral("English.Ini"),
                 "[language]\nconfirmation = Note\nReadOk=Done\n[Other]\nComError=not this one\n");
    TLanguage lang;
    LoadMessages(lang, folder.path(), QStringLiteral("English"));
    QCOMPARE(lang.Confirmation, QStringLiteral("Note"));
    QCOMPARE(lang.ReadOk, QStringLiteral("Done"));
    QCOMPARE(lang.ComError, QStringLiteral("检查所有连接及通信端口设置！"));
    QCOMPARE(lang.WriteOk, QStringLiteral("写入完成！"));
}

void tst_Language::readsGbkAndUtf8Files_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[Language]\r\nReadOk=读取成功\r\n");
    QStringEncoder gbk("GBK");
    // The same text in four forms: GBK with no mark, UTF-8 with and without the EF BB BF mark, and
    // UTF-16LE with the FF FE mark. Each must decode to the same ReadOk without any message.
    QTest::newRow("gbk") << QByteArray(gbk.encode(text));
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    QTest::newRow("utf-16 with mark") << QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text));
}

void tst_Language::readsGbkAndUtf8Files() {
    QFETCH(QByteArray, bytes);
    TestFolder folder;
    folder.write(QStringLiteral("Chinese.Ini"), bytes);
    ScriptedPresenter boxes;
    TLanguage lang;
    LoadMessages(lang, folder.path(), QStringLiteral("Chinese"));
    QCOMPARE(lang.ReadOk, QStringLiteral("读取成功"));
    QVERIFY(boxes.calls().isEmpty());
}

void tst_Language::fileThatIsNoTextIsReportedOnce() {
    TestFolder folder;
    QByteArray binary;
    // Every byte value from 0 to 255, NUL included, so the file cannot be taken as text. The file
    // must be reported once, by name.
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    folder.write(QStringLiteral("English.Ini"), binary);
    ScriptedPresenter boxes;
    TLanguage lang;
    LoadMessages(lang, folder.path(), QStringLiteral("English"));
    QCOMPARE(lang.Confirmation, QStringLiteral("提示"));
    QCOMPARE(boxes.calls().size(), 1);
    QVERIFY(boxes.texts().first().contains(QStringLiteral("English.Ini")));
    QVERIFY(boxes.texts().first().contains(QStringLiteral("not a text file")));
}

void tst_Language::emptyLanguageNameLooksForDotIni() {
    TestFolder folder;
    // An empty language name gives the file name ".Ini".
    folder.write(QStringLiteral(".Ini"), "[Language]\nAll=Everything\n");
    TLanguage lang;
    LoadMessages(lang, folder.path(), QString());
    QCOMPARE(lang.All, QStringLiteral("Everything"));
}

void tst_Language::languageListSplitting_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("two") << "Chinese|English" << QStringList{"Chinese", "English"};
    QTest::newRow("empty middle") << "A||B" << QStringList{"A", "", "B"};
    // A trailing separator drops the final empty entry, unlike a leading or middle one.
    QTest::newRow("trailing separator") << "A|" << QStringList{"A"};
    QTest::newRow("leading separator") << "|A" << QStringList{"", "A"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("not trimmed") << " A | B" << QStringList{" A ", " B"};
}

void tst_Language::languageListSplitting() {
    QFETCH(QString, value);
    QTEST(SplitLanguageList(value), "entries");
}

void tst_Language::languageListDefaults() {
    TestFolder folder;
    QStringList display{QStringLiteral("kept")};
    QStringList files;
    // With no settings file, the file names fall back to Chinese and English. The display names
    // are appended after the existing "kept" entry rather than replacing it.
    LoadLanguageList(folder.file(QStringLiteral("SysInfo.Ini")), QStringLiteral("Chinese"), display,
                     files);
    QCOMPARE(files, QStringList({"Chinese", "English"}));
    QCOMPARE(display, QStringList({"kept", "中文", "英文"}));

    folder.write(QStringLiteral("SysInfo.Ini"),
                 "[SysInfo]\nLanguage=Chinese|English|\nEnglish=Chinese|English\n");
    display.clear();
    files.clear();
    // The English key supplies the display names when the interface language is English, and the
    // trailing separator in Language adds no third file.
    LoadLanguageList(folder.file(QStringLiteral("SysInfo.Ini")), QStringLiteral("English"), display,
                     files);
    QCOMPARE(files, QStringList({"Chinese", "English"}));
    QCOMPARE(display, QStringList({"Chinese", "English"}));
}

void tst_Language::showMsgBoxKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("button"); // the standard button pressed, 0 for none expected, -1 Escape
    QTest::addColumn<int>("result");
    // Kinds used: 1 info, 2 yes/no, 22 retry/cancel, 3 yes/no/cancel, 48 warning. Results are 1
    // for Ok, 2 for Cancel, 4 for Retry, 6 for Yes and 7 for No.
    QTest::newRow("info") << 1 << int(QMessageBox::Ok) << 1;
    QTest::newRow("yes") << 2 << int(QMessageBox::Yes) << 6;
    QTest::newRow("no") << 2 << int(QMessageBox::No) << 7;
    QTest::newRow("retry") << 22 << int(QMessageBox::Retry) << 4;
    QTest::newRow("cancel") << 22 << int(QMessageBox::Cancel) << 2;
    QTest::newRow("save question, yes") << 3 << int(QMessageBox::Yes) << 6;
    QTest::newRow("save question, no") << 3 << int(QMessageBox::No) << 7;
    QTest::newRow("save question, cancel") << 3 << int(QMessageBox::Cancel) << 2;
    // Escape must never mean "throw the data away".
    QTest::newRow("save question, escape") << 3 << -1 << 2;
    // Escape on a yes/no box gives No.
    QTest::newRow("yes/no, escape") << 2 << -1 << 7;
    QTest::newRow("warning") << 48 << int(QMessageBox::Ok) << 1;
    // Unknown kinds, and kind 0, open no box and return 1.
    QTest::newRow("unknown kind shows nothing") << 5 << 0 << 1;
    QTest::newRow("kind 0 shows nothing") << 0 << 0 << 1;
}

void tst_Language::showMsgBoxKinds() {
    QFETCH(int, kind);
    QFETCH(int, button);
    QtMessageBoxPresenter presenter;
    MsgBoxPresenter *previous = SetMsgBoxPresenter(&presenter);
    bool shown = false;
    QString caption;
    // The zero-delay shot runs once the modal box's event loop is running, finds the box as the
    // active modal widget and presses the row's button. If no box is open, it returns and does
    // nothing.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = true;
        caption = box->windowTitle();
        if (button < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(button))->click();
    });
    const int result = ShowMsgBox({QStringLiteral("Key")}, QStringLiteral("Caption"),
                                  QStringLiteral("Text"), kind);
    SetMsgBoxPresenter(previous);
    // shown must match whether the row expected a button, so kinds 0 and 5 must open no box.
    QCOMPARE(shown, button != 0);
    if (shown)
        QCOMPARE(caption, QStringLiteral("Caption"));
    QTEST(result, "result");
    QCoreApplication::processEvents(); // drop the unused timer shot
}

void tst_Language::messageBoxFromAWorkerIsShownOnTheWindowThread() {
    QtMessageBoxPresenter presenter;
    MsgBoxPresenter *previous = SetMsgBoxPresenter(&presenter);
    QThread *boxThread = nullptr;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxThread = box->thread();
            box->button(QMessageBox::Retry)->click();
        }
    });
    // Every 10 ms the main thread looks for a modal box and presses Retry.
    poll.start(10);
    int result = 0;
    // The worker asks for a retry/cancel box; result is read only after the thread has finished.
    QThread *worker = QThread::create([&] {
        result = ShowMsgBox({QStringLiteral("K")}, QStringLiteral("C"), QStringLiteral("T"), 22);
    });
    worker->start();
    // QTRY_VERIFY keeps processing main-thread events while it waits, which lets the box appear
    // and be answered; wait then joins the thread before it is deleted.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
    worker->wait();
    delete worker;
    SetMsgBoxPresenter(previous);
    QCOMPARE(result, 4);
    // The box must belong to the application's main thread, not to the worker.
    QCOMPARE(boxThread, QCoreApplication::instance()->thread());
}

QTEST_MAIN(tst_Language)
#include "tst_Language.moc"
