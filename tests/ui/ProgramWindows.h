#pragma once

// Every window and dialog of the program, and a running program to build them in: shared by the
// checks that hold the language files against the windows. A new window joins those checks by
// adding its factory to windowFactories().

#include "lang/Language.h"
#include "lang/QtTranslation.h"
#include "print/ReportData.h"
#include "radio/ChannelTable.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/Compare.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/ProgrammingLog.h"
#include "ui/dialogs/ReportPreview.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/exchange/WriteRadio.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ToneOption.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/MainFrm.h"

#include <QList>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <memory>

// What a window is built from. The main window and the channel grid are passed in so that a
// dialog can be built as its command builds it.
struct WindowContext {
    ProgramData &db;
    TfMainFrm *main = nullptr;
};

struct WindowFactory {
    const char *name; // the window's objectName, the section of its texts
    // Whether combo-box items are translated when the window is shown.
    bool withItems;
    std::function<std::unique_ptr<QWidget>(WindowContext &)> make;
    // Controls whose text the code composes from other keys (message texts, the main window's
    // captions) or from data, so the window's section has no key for them.
    QStringList filledByCode = {};
    // Controls that hold data, not words (file names), in every language.
    QStringList dataControls = {};
    // A dialog of Qt's own: Qt's translation speaks for it, and it has no section.
    bool qtDialog = false;
};

inline TChannelTable &channelTable(WindowContext &context) {
    return context.main->ChInfo()->Table();
}

inline const QList<WindowFactory> &windowFactories() {
    static const QList<WindowFactory> factories = {
        {"fMainFrm",
         true,
         [](WindowContext &c) { return std::make_unique<TfMainFrm>(c.db); },
         {"stModel", "stFreq", "nUndo", "nRedo"}}, // the undo entries name their step
        {"fChInfo", true, [](WindowContext &c) { return std::make_unique<TfChInfo>(c.db); }},
        {"fBInfoEdit", true,
         [](WindowContext &c) {
             return std::make_unique<TfBInfoEdit>(c.db, channelTable(c), c.main);
         }},
        {"fBBatchEdit", true,
         [](WindowContext &c) {
             return std::make_unique<TfBBatchEdit>(c.db, channelTable(c), c.main);
         }},
        {"fToneOption",
         false,
         [](WindowContext &c) { return std::make_unique<TfToneOption>(c.db, c.main); },
         {"gbList"}}, // titled by the chosen tone kind

        {"fBFunSet", true,
         [](WindowContext &c) { return std::make_unique<TfBFunSet>(c.db, c.main); }},
        {"fTestFrequency", true,
         [](WindowContext &c) { return std::make_unique<TfTestFrequency>(c.db, c.main); }},
        {"fEmbeddedMessage", true,
         [](WindowContext &c) { return std::make_unique<TfEmbeddedMessage>(c.db, c.main); }},
        {"fReadRadio", false,
         [](WindowContext &c) {
             static TChannelTable staging(TChannelTable::kStagingColumnCount);
             return std::make_unique<TfReadRadio>(c.db, staging, c.main);
         }},
        {"fCompareRadio", false,
         [](WindowContext &c) {
             static TChannelTable staging(TChannelTable::kStagingColumnCount);
             return std::make_unique<TfReadRadio>(c.db, staging, c.main,
                                                  TfReadRadio::Purpose::Compare);
         }},
        {"fWriteRadio", false,
         [](WindowContext &c) {
             return std::make_unique<TfWriteRadio>(c.db, channelTable(c), c.main->ChInfo()->Texts(),
                                                   c.main);
         }},
        {"fSetPort", true,
         [](WindowContext &c) {
             return std::make_unique<TfSetPort>(*c.db.All, *c.db.Language, c.main);
         }},
        {"fSetLanguage",
         false,
         [](WindowContext &c) { return std::make_unique<TfSetLanguage>(*c.db.All, c.main); },
         {},
         {"Language"}}, // the file names of the languages

        {"fModel", false,
         [](WindowContext &c) {
             return std::make_unique<TfModel>(*c.db.All, *c.db.KnownModels, c.main);
         }},
        {"fFrmAbout", false,
         [](WindowContext &c) { return std::make_unique<TfFrmAbout>(*c.db.All, c.main); }},
        {"fCompare",
         false,
         [](WindowContext &c) {
             return std::make_unique<TfCompare>(*c.db.All, QStringLiteral("1"),
                                                QStringList{QStringLiteral("450.00000")}, c.main);
         },
         {"lResult", "lbDiff"}}, // the result of the comparison
        {"fProgrammingLog",
         false,
         [](WindowContext &c) {
             return std::make_unique<TfProgrammingLog>(c.db, TProgrammingLog(), c.main);
         },
         {"lCount"}}, // how many records there are
        {"frxPreview",
         false,
         [](WindowContext &c) {
             static TReportData report;
             static QPrinter printer;
             printer.setOutputFormat(QPrinter::PdfFormat);
             return std::make_unique<TfReportPreview>(
                 report, &printer, c.db.Language->Confirmation, c.db.Language->NoPrinter, [] {},
                 c.main);
         },
         {"nPreviewExportPdf", "lNoPrinter"},
         {},
         true},
        {"fHelp", false,
         [](WindowContext &c) {
             auto help = std::make_unique<HelpWindow>(*c.db.All, c.main);
             help->ShowPages();
             return help;
         }},
    };
    return factories;
}

// The program as it starts from the shipped files, in its first language (Chinese), with its
// main window shown.
struct Program {
    Program() {
        CopyShippedLanguageFiles(folder);
        db.DataModuleCreate(folder.path());
        // As the program entry does: Qt's own dialogs (the print preview) speak the language.
        InstallQtTranslation(db.All->AppPath, db.All->LangName, *db.All->LanguageFile);
        main = std::make_unique<TfMainFrm>(db);
        main->show();
        context.main = main.get();
    }
    void switchTo(const QString &language) {
        db.All->LangName = language;
        db.All->LangIndex = language == QLatin1String("Chinese") ? 0 : 1;
        main->LanguageChanged();
    }
    QString filePath(const QString &language) const {
        return LanguageFilePath(db.All->AppPath, language);
    }

    ScriptedPresenter boxes;
    TestFolder folder;
    ProgramData db;
    std::unique_ptr<TfMainFrm> main;
    WindowContext context{db};
};

// The window of a factory as a user meets it after a language switch: the main window and its
// channel window were shown before; every other window is created as its command creates it.
// owned keeps a created window alive.
inline QWidget *shownWindow(Program &program, const WindowFactory &factory,
                            std::unique_ptr<QWidget> &owned) {
    if (factory.name == QLatin1String("fMainFrm"))
        return program.main.get();
    if (factory.name == QLatin1String("fChInfo"))
        return program.main->ChInfo();
    owned = factory.make(program.context);
    owned->show();
    return owned.get();
}
