// The shipped language files against the windows: every text a window shows has a key in both
// files, every key of a window section reaches a control, and switching the language at run
// time leaves no text of the other language on any window.
//
// ProgramWindows.h lists every window and dialog of the program.

#include "ProgramWindows.h"
#include "app/IniFile.h"
#include "lang/TextTable.h"
#include "lang/UndoTexts.h"
#include "lang/widgets/ApplyLanguage.h"
#include "print/ReportTable.h"
#include "radio/ChannelTexts.h"
#include "radio/CsvTexts.h"
#include "radio/DataCompare.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <memory>
#include <set>

namespace {

// --- what the language step looks up ---------------------------------------------------------

using Lookup = WindowTextSlot;

QList<Lookup> lookupsOfWindow(QWidget *window, bool withItems) {
    return WindowTextSlots(window, withItems);
}

// A text made only of digits, signs and blanks reads the same in every language.
bool needsWords(const QString &text) {
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return text.contains(letter);
}

// --- texts of the other language ---------------------------------------------------------------

// Names and units that are the same in both languages: tone kinds, units, the program's and
// the models' names, port names, the message counters the user types as they are, and the
// accelerator letter a Chinese caption keeps.
QString withoutNeutralWords(QString text) {
    static const QRegularExpression neutral(QStringLiteral(
        "\\(&[A-Za-z]\\)|&[A-Za-z]|RVK-48|R451|R151|UHF|VHF|MHz|KHz|CSV|QT/DQT|CTCSS|DCS-[NI]|DCS|"
        "\\{n{1,3}\\}|"
        "VOX|FM|PDF|COM\\d+|tty\\w+|/dev/\\S+|\\*\\.dat|dialout|sudo usermod -aG dialout \\$USER"));
    return text.remove(neutral);
}

bool isChineseText(const QString &text) {
    return HasHan(text);
}

bool hasEnglishWord(const QString &text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return withoutNeutralWords(text).contains(word);
}

// Every text of the window a reader can meet: what the language step replaces, visible or
// not, and the visible texts the code composes (status panels, read-outs, tool tips).
QStringList textsOfWindow(QWidget *window, bool withItems) {
    QStringList texts;
    for (const Lookup &lookup : lookupsOfWindow(window, withItems))
        texts << lookup.control + QStringLiteral(": ") + lookup.shown;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && label->objectName().isEmpty())
            texts << QStringLiteral("(label): ") + label->text();
    return texts;
}

QStringList textsInOtherLanguage(QWidget *window, const WindowFactory &factory, bool chinese) {
    QStringList wrong;
    for (const QString &entry : textsOfWindow(window, factory.withItems)) {
        if (factory.dataControls.contains(entry.section(QStringLiteral(": "), 0, 0)))
            continue;
        const QString text = entry.section(QStringLiteral(": "), 1);
        if (chinese ? hasEnglishWord(text) : isChineseText(text))
            wrong << entry;
    }
    return wrong;
}

const QStringList kLanguages = {QStringLiteral("English"), QStringLiteral("Chinese")};

// Fails with every offender on a line of its own: a test message would be cut short.
#define VERIFY_NONE(offenders)                                                                     \
    do {                                                                                           \
        if (!(offenders).isEmpty()) {                                                              \
            for (const QString &offender : offenders)                                              \
                qWarning().noquote() << offender;                                                  \
            QFAIL("the texts above are at fault");                                                 \
        }                                                                                          \
    } while (false)

} // namespace

class tst_LanguageCoverage : public QObject {
    Q_OBJECT
private slots:
    void messageKeysAreComplete();
    void everyWindowTextHasAKey();
    void everyKeyReachesAControl();
    void switchingLanguageLeavesNoForeignText_data();
    void switchingLanguageLeavesNoForeignText();
    void menuEntriesHaveDistinctAccessKeys();
    void windowControlsHaveDistinctAccessKeys();
    void builtInEnglishIsTheEnglishFile();
};

void tst_LanguageCoverage::messageKeysAreComplete() {
    // Keys the program reads from section "Language" besides the message table.
    const QStringList otherKeys = QStringList{QStringLiteral("Locale")} + TUndoTexts::Keys() +
                                  CompareTexts::Keys() + CsvTexts::Keys() +
                                  ReportTableTexts::Keys();
    const QStringList keys = MessageKeyNames();
    QStringList offenders;
    for (const QString &language : kLanguages) {
        const IniFile file(QStringLiteral(RVK48_RESOURCES "/") + language + QStringLiteral(".Ini"));
        QCOMPARE(file.status(), IniFile::Status::Ok);
        const QStringList present = file.keys(QStringLiteral("Language"));
        for (const QString &key : keys)
            if (!present.contains(key, Qt::CaseInsensitive))
                offenders << language + QStringLiteral(" [Language] lacks ") + key;
        for (const QString &key : present) {
            if (!keys.contains(key, Qt::CaseInsensitive) &&
                !otherKeys.contains(key, Qt::CaseInsensitive))
                offenders << language + QStringLiteral(" [Language] ") + key +
                                 " is read by nothing";
            else if (file.readString(QStringLiteral("Language"), key, QString()).isEmpty())
                offenders << language + QStringLiteral(" [Language] ") + key + " is empty";
        }
        if (present.size() != QSet<QString>(present.begin(), present.end()).size())
            offenders << language + QStringLiteral(" [Language] repeats a key");
    }
    VERIFY_NONE(offenders);
}

void tst_LanguageCoverage::everyWindowTextHasAKey() {
    Program program;
    QStringList offenders;
    for (const WindowFactory &factory : windowFactories()) {
        if (factory.qtDialog)
            continue;
        const std::unique_ptr<QWidget> window = factory.make(program.context);
        const QString section = window->objectName();
        QCOMPARE(section, QString::fromLatin1(factory.name));
        for (const QString &language : kLanguages) {
            const IniFile file(program.filePath(language));
            const QStringList present = file.keys(section);
            for (const Lookup &lookup : lookupsOfWindow(window.get(), factory.withItems)) {
                if (!needsWords(lookup.shown) || factory.filledByCode.contains(lookup.control) ||
                    factory.dataControls.contains(lookup.control))
                    continue;
                if (!present.contains(lookup.key, Qt::CaseInsensitive))
                    offenders << QStringLiteral("%1 [%2] lacks %3 (shows \"%4\")")
                                     .arg(language, section, lookup.key, lookup.shown);
                else if (file.readString(section, lookup.key, QString()).isEmpty())
                    offenders
                        << QStringLiteral("%1 [%2] %3 is empty").arg(language, section, lookup.key);
            }
        }
    }
    VERIFY_NONE(offenders);
}

void tst_LanguageCoverage::everyKeyReachesAControl() {
    Program program;
    std::map<QString, std::set<QString>> lookedUp; // section -> keys, lower case
    for (const WindowFactory &factory : windowFactories()) {
        if (factory.qtDialog)
            continue;
        const std::unique_ptr<QWidget> window = factory.make(program.context);
        // Items are counted whatever the window's flag: a window shown without items may be
        // another's pattern, and the count is what matters here.
        for (const Lookup &lookup : lookupsOfWindow(window.get(), true))
            lookedUp[window->objectName().toLower()].insert(lookup.key.toLower());
    }
    QStringList offenders;
    for (const QString &language : kLanguages) {
        const IniFile file(program.filePath(language));
        QStringList seen;
        for (const QString &section : file.sections()) {
            if (seen.contains(section, Qt::CaseInsensitive)) {
                offenders << QStringLiteral("%1 [%2] appears twice").arg(language, section);
                continue;
            }
            seen << section;
            if (section.compare(QLatin1String("Language"), Qt::CaseInsensitive) == 0)
                continue;
            // rvk48ctl's own texts; the tool's tests check that section.
            if (section.compare(QLatin1String("rvk48ctl"), Qt::CaseInsensitive) == 0)
                continue;
            const auto window = lookedUp.find(section.toLower());
            if (window == lookedUp.end()) {
                offenders << QStringLiteral("%1 [%2] names no window").arg(language, section);
                continue;
            }
            QStringList keys;
            for (const QString &key : file.keys(section)) {
                if (keys.contains(key, Qt::CaseInsensitive))
                    offenders
                        << QStringLiteral("%1 [%2] %3 appears twice").arg(language, section, key);
                else if (!window->second.count(key.toLower()))
                    offenders << QStringLiteral("%1 [%2] %3 names no control")
                                     .arg(language, section, key);
                keys << key;
            }
        }
    }
    VERIFY_NONE(offenders);
}

void tst_LanguageCoverage::switchingLanguageLeavesNoForeignText_data() {
    QTest::addColumn<QStringList>("order");
    // The program starts in Chinese (entry 0) and the user switches at run time.
    QTest::newRow("to English") << QStringList{QStringLiteral("English")};
    QTest::newRow("to English and back")
        << QStringList{QStringLiteral("English"), QStringLiteral("Chinese")};
}

void tst_LanguageCoverage::switchingLanguageLeavesNoForeignText() {
    QFETCH(QStringList, order);
    Program program;
    QStringList offenders;
    for (const QString &language : order) {
        program.switchTo(language);
        const bool chinese = language == QLatin1String("Chinese");
        for (const WindowFactory &factory : windowFactories()) {
            std::unique_ptr<QWidget> dialog;
            QWidget *window = shownWindow(program, factory, dialog);
            for (const QString &text : textsInOtherLanguage(window, factory, chinese))
                offenders << QStringLiteral("%1 %2 %3").arg(language, factory.name, text);
            if (dialog)
                dialog->close();
        }
    }
    VERIFY_NONE(offenders);
}

// Two entries of one menu with the same Alt letter: the letter then only moves between them, and
// the second one can no longer be reached by it.
void tst_LanguageCoverage::menuEntriesHaveDistinctAccessKeys() {
    Program program;
    QStringList offenders;
    for (const QString &language : kLanguages) {
        program.switchTo(language);
        for (const QMenu *menu : program.main->findChildren<QMenu *>()) {
            QMap<QKeySequence, QString> taken;
            for (const QAction *action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (key.isEmpty())
                    continue;
                if (taken.contains(key))
                    offenders << QStringLiteral("%1 %2: %3 / %4")
                                     .arg(language, menu->objectName(), taken.value(key),
                                          action->text());
                taken.insert(key, action->text());
            }
        }
    }
    VERIFY_NONE(offenders);
}

namespace {

// The Alt letter of a control: a button's own, a label's for the control it names, the title
// of a group that can be ticked. Empty when it has none.
QKeySequence accessKeyOf(const QWidget *control) {
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return QKeySequence::mnemonic(button->text());
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->buddy() ? QKeySequence::mnemonic(label->text()) : QKeySequence();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return QKeySequence::mnemonic(group->title());
    return {};
}

} // namespace

// The same for the controls of each window, in both languages (the letters of a translation
// are its own): the menu bar's titles, buttons, and labels that lead to a control.
void tst_LanguageCoverage::windowControlsHaveDistinctAccessKeys() {
    Program program;
    QStringList offenders;
    for (const QString &language : kLanguages) {
        program.switchTo(language);
        for (const WindowFactory &factory : windowFactories()) {
            std::unique_ptr<QWidget> dialog;
            QWidget *window = shownWindow(program, factory, dialog);
            QMap<QKeySequence, QString> taken;
            const auto take = [&](const QKeySequence &key, const QString &text) {
                if (key.isEmpty())
                    return;
                if (taken.contains(key))
                    offenders << QStringLiteral("%1 %2: %3 / %4")
                                     .arg(language, factory.name, taken.value(key), text);
                taken.insert(key, text);
            };
            if (factory.name == QLatin1String("fMainFrm"))
                for (const QAction *menu : program.main->menuBar()->actions())
                    take(QKeySequence::mnemonic(menu->text()), menu->text());
            for (const QWidget *control : window->findChildren<QWidget *>()) {
                // A hidden control's letter does nothing; a child window has its own letters.
                if (!control->isVisibleTo(window) ||
                    (factory.name == QLatin1String("fMainFrm") &&
                     program.main->ChInfo()->isAncestorOf(control)))
                    continue;
                take(accessKeyOf(control), control->objectName());
            }
            if (dialog)
                dialog->close();
        }
    }
    VERIFY_NONE(offenders);
}

// Without language files the program speaks its built-in English, rvk48ctl always does: both
// must use the words of the English file, or one setting gets two names.
void tst_LanguageCoverage::builtInEnglishIsTheEnglishFile() {
    Program program;
    const IniFile english(program.filePath(QStringLiteral("English")));
    QStringList offenders;
    int compared = 0;
    const auto check = [&](const QString &section, const QString &key, const QString &builtIn) {
        if (!needsWords(builtIn) || isChineseText(builtIn) ||
            !english.keys(section).contains(key, Qt::CaseInsensitive))
            return;
        ++compared;
        const QString inFile = english.readString(section, key, QString());
        if (inFile != builtIn)
            offenders << QStringLiteral("[%1] %2: built in \"%3\", English.Ini \"%4\"")
                             .arg(section, key, builtIn, inFile);
    };

    // A language without a file leaves every window as it was built.
    program.db.All->LangName = QStringLiteral("NoSuchLanguage");
    for (const WindowFactory &factory : windowFactories()) {
        if (factory.qtDialog)
            continue;
        const std::unique_ptr<QWidget> window = factory.make(program.context);
        window->show();
        for (const Lookup &lookup : lookupsOfWindow(window.get(), true))
            if (!factory.filledByCode.contains(lookup.control) &&
                !factory.dataControls.contains(lookup.control))
                check(window->objectName(), lookup.key, lookup.shown);
        window->close();
    }
    for (const QList<KeyedText> &table :
         {CsvTexts::BuiltInByKey(), CompareTexts::BuiltInByKey(), ReportTableTexts::BuiltInByKey()})
        for (const KeyedText &text : table)
            check(QStringLiteral("Language"), text.key, text.builtIn);
    VERIFY_NONE(offenders);
    // The check above means nothing if the windows came up in another language.
    QVERIFY(compared > 100);
}

QTEST_MAIN(tst_LanguageCoverage)
#include "tst_LanguageCoverage.moc"
