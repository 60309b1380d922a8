// The program as a Chinese dealer meets it: every window and dialog, the file dialogs, the
// programming log with records in it and the help window, with nothing on them that reads as
// one of the English window's captions.

#include "ProgramWindows.h"
#include "app/IniFile.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgrammingLog.h"
#include "support/WhenModal.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

// A caption as a reader compares it: no access key, no colon or dots at its end, any case and
// spacing ("Data File(*.dat)" is "Data File (*.dat)").
QString comparable(const QString &text) {
    static const QRegularExpression ending(QStringLiteral("[:：.…]+$"));
    static const QRegularExpression space(QStringLiteral("\\s"));
    return WithoutAccessKey(text).remove(space).remove(ending).toCaseFolded();
}

// The English window's captions, by what a reader sees, each with the key that holds it. A
// caption the Chinese file uses too (CTCSS, DCS-N, RVK-48) reads the same in both windows, and
// one without letters is no word; templates with %1 are filled in before anyone sees them.
QHash<QString, QString> englishCaptions() {
    const IniFile english(QStringLiteral(RVK48_RESOURCES "/English.Ini"));
    const IniFile chinese(QStringLiteral(RVK48_RESOURCES "/Chinese.Ini"));
    QSet<QString> chineseWords;
    for (const QString &section : chinese.sections())
        for (const QString &key : chinese.keys(section))
            chineseWords << comparable(chinese.readString(section, key, QString()));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QHash<QString, QString> captions;
    for (const QString &section : english.sections()) {
        if (section == QLatin1String("rvk48ctl")) // printed by the tool, never on a window
            continue;
        for (const QString &key : english.keys(section)) {
            const QString text = comparable(english.readString(section, key, QString()));
            if (text.contains(letter) && !text.contains(u'%') && !chineseWords.contains(text))
                captions.insert(text, QStringLiteral("[%1] %2").arg(section, key));
        }
    }
    return captions;
}

// Every text of a window that a reader can see, as "control: text": its title, labels, buttons,
// group titles, tabs, list items, column titles and cells, menu entries and hints.
QList<QPair<QString, QString>> visibleTexts(QWidget *window) {
    QList<QPair<QString, QString>> texts{{QStringLiteral("(title)"), window->windowTitle()}};
    const auto add = [&texts](const QObject *control, const QString &text) {
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->objectName();
        texts.append({name, text});
    };
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // A dialog parented to the window is a window of its own.
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        add(control, control->toolTip());
        if (auto *label = qobject_cast<QLabel *>(control))
            add(control, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            add(control, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            add(control, group->title());
        else if (auto *box = qobject_cast<QComboBox *>(control))
            for (int i = 0; i < box->count(); ++i)
                add(control, box->itemText(i));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            add(control, edit->placeholderText());
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
            add(control, spin->specialValueText());
        else if (auto *tabs = qobject_cast<QTabBar *>(control))
            for (int i = 0; i < tabs->count(); ++i)
                add(control, tabs->tabText(i));
        else if (auto *view = qobject_cast<QAbstractItemView *>(control);
                 view && !qobject_cast<QHeaderView *>(view)) { // a table's titles come with it
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            const auto *table = qobject_cast<QTableView *>(view);
            for (int c = 0; c < model->columnCount(); ++c) {
                if (table && table->horizontalHeader()->isVisible())
                    add(control, model->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < model->rowCount(); ++r)
                    add(control, model->index(r, c).data().toString());
            }
        }
    }
    // Actions without a name are Qt's own (a sub-window's system menu), in Qt's translation.
    for (QAction *action : window->findChildren<QAction *>()) {
        const auto *owner = qobject_cast<QWidget *>(action->parent());
        if (action->isSeparator() || !action->isVisible() || action->objectName().isEmpty() ||
            (owner && owner->window() != window))
            continue;
        add(action, action->text());
        add(action, action->toolTip());
    }
    return texts;
}

// What a file dialog of ours shows: its title and its file types. The rest of it is Qt's, and
// Qt's own translation speaks for that.
QList<QPair<QString, QString>> fileDialogTexts(QFileDialog *dialog) {
    QList<QPair<QString, QString>> texts{{QStringLiteral("(title)"), dialog->windowTitle()}};
    for (const QString &filter : dialog->nameFilters())
        texts.append({QStringLiteral("(file type)"), filter});
    return texts;
}

} // namespace

class tst_ChineseWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsShowNoEnglishCaption_data();
    void windowsShowNoEnglishCaption();
    void fileDialogsShowNoEnglishCaption();
    void programmingLogWithRecordsShowsNoEnglishCaption();

private:
    // Adds "window control: "text" is [section] key of English.Ini" for every English caption.
    void check(const QString &window, const QList<QPair<QString, QString>> &texts);
    void verifyNone();

    QHash<QString, QString> m_english;
    QStringList m_offenders;
};

void tst_ChineseWindows::initTestCase() {
    m_english = englishCaptions();
    // The check is only as good as its list: the English window's everyday words are on it.
    for (const char *word : {"Open", "Channel Information", "TX Power", "High", "On"})
        QVERIFY2(m_english.contains(comparable(QLatin1String(word))), word);
}

void tst_ChineseWindows::check(const QString &window, const QList<QPair<QString, QString>> &texts) {
    for (const auto &[control, text] : texts) {
        const auto english = m_english.constFind(comparable(text));
        if (english != m_english.constEnd())
            m_offenders << QStringLiteral("%1 %2: \"%3\" is %4 of English.Ini")
                               .arg(window, control, text, english.value());
    }
}

// Fails with every offender on a line of its own: a test message would be cut short.
void tst_ChineseWindows::verifyNone() {
    const QStringList offenders = std::exchange(m_offenders, {});
    for (const QString &offender : offenders)
        qWarning().noquote() << offender;
    QVERIFY2(offenders.isEmpty(), "the windows above show English captions");
}

void tst_ChineseWindows::windowsShowNoEnglishCaption_data() {
    QTest::addColumn<bool>("switched");
    // Chinese is the first language, so the program starts in it; the user may also come
    // back to it from English.
    QTest::newRow("started in Chinese") << false;
    QTest::newRow("switched back from English") << true;
}

void tst_ChineseWindows::windowsShowNoEnglishCaption() {
    QFETCH(bool, switched);
    Program program;
    if (switched) {
        program.switchTo(QStringLiteral("English"));
        program.switchTo(QStringLiteral("Chinese"));
    }
    QCOMPARE(program.db.All->LangName, QStringLiteral("Chinese"));
    for (const WindowFactory &factory : windowFactories()) {
        std::unique_ptr<QWidget> dialog;
        QWidget *window = shownWindow(program, factory, dialog);
        check(QString::fromLatin1(factory.name), visibleTexts(window));
        if (dialog)
            dialog->close();
    }
    verifyNone();
}

void tst_ChineseWindows::fileDialogsShowNoEnglishCaption() {
    Program program;
    WhenModal<QFileDialog> answer([this](QFileDialog *dialog) {
        check(dialog->objectName(), fileDialogTexts(dialog));
        dialog->reject();
    });
    const int commands[] = {TfMainFrm::CmdOpen,       TfMainFrm::CmdSaveAs,
                            TfMainFrm::CmdOpenBackup, TfMainFrm::CmdCompareFile,
                            TfMainFrm::CmdExportCsv,  TfMainFrm::CmdImportCsv,
                            TfMainFrm::CmdExportPdf};
    for (const int command : commands)
        program.main->RunCommand(command);

    TProgrammingLog log(program.folder.path());
    LogRecord read;
    read.time = QDateTime::currentDateTimeUtc();
    read.operation = QStringLiteral("read");
    QVERIFY(log.Append(read));
    TfProgrammingLog logWindow(program.db, log, program.main.get());
    logWindow.show();
    logWindow.btnExport->click();

    QCOMPARE(answer.seen, int(std::size(commands)) + 1);
    verifyNone();
}

void tst_ChineseWindows::programmingLogWithRecordsShowsNoEnglishCaption() {
    Program program;
    TProgrammingLog log(program.folder.path());
    const auto record = [&log](const char *operation, const char *result, const QString &detail) {
        LogRecord r;
        r.time = QDateTime::currentDateTimeUtc();
        r.operation = QLatin1String(operation);
        r.port = QStringLiteral("ttyUSB0");
        r.model = QStringLiteral("R451");
        r.result = QLatin1String(result);
        r.detail = detail;
        QVERIFY(log.Append(r));
    };
    record("read", "ok", {});
    record("write", "failed", {});
    record("verify", "cancelled", {});
    record("compare", "different", DifferencesDetail(3));
    record("compare", "same", {});
    TfProgrammingLog window(program.db, log, program.main.get());
    window.show();
    QCOMPARE(window.gvLog->rowCount(), 5);
    check(window.objectName(), visibleTexts(&window));
    verifyNone();
}

QTEST_MAIN(tst_ChineseWindows)
#include "tst_ChineseWindows.moc"
