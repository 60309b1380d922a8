#include "app/IniFile.h"
#include "app/MsgBox.h"
#include "app/Version.h"
#include "lang/QtTranslation.h"
#include "lang/widgets/QtMessageBoxPresenter.h"
#include "radio/ProgramData.h"
#include "ui/grid/Glyphs.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Besides a data file to open (and Qt's own arguments, such as -platform), these two are
// answered before any window exists, so they also work without a display.
bool answeredFromCommandLine(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("rvk48 %s\n", RVK48_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: rvk48 [FILE.dat]\n\nThe RVK-48 programming tool: reads, edits and "
                        "writes the radio's channels and settings.\nGiven a data file, it opens "
                        "it after starting; rvk48ctl(1) does the same work from a shell.\n\n"
                        "  --help     Show this help\n"
                        "  --version  Show the name and version\n");
            std::printf("\nInstalled, it reads its language files and help from /usr/share/rvk48 "
                        "and keeps\nyour settings in ~/.config/rvk48/SysInfo.Ini; a copy that is "
                        "not installed keeps\nall of them beside the program. See rvk48(1).\n");
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    if (answeredFromCommandLine(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RVK-48"));
    QApplication::setApplicationVersion(QStringLiteral(RVK48_VERSION));
    QApplication::setWindowIcon(ProgramIcon());
    // The language files name the Windows CJK font; make it one font on other systems.
    QFont::insertSubstitutions(QStringLiteral("SimSun"),
                               {QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});

    // Installed first, so that a settings or language file that cannot be used is told in a box.
    QtMessageBoxPresenter presenter;
    SetMsgBoxPresenter(&presenter);

    // The data module comes first: the main window reads the catalogue and the state when shown.
    static ProgramData maindb;
    maindb.DataModuleCreate();
    InstallQtTranslation(maindb.All->AppPath, maindb.All->LangName, *maindb.All->LanguageFile);

    // Settings are written when the main window closes.
    TfMainFrm mainFrm(maindb);
    QObject::connect(&presenter, &QtMessageBoxPresenter::noted, &mainFrm, &TfMainFrm::ShowNote);
    mainFrm.showMaximized();
    // After the first paint, as if chosen with Open: a file that cannot be read is told over
    // the window, which then stays empty.
    const QString startFile = TfMainFrm::StartFileArgument(QApplication::arguments());
    if (!startFile.isEmpty())
        QTimer::singleShot(0, &mainFrm,
                           [&mainFrm, startFile] { mainFrm.OpenStartFile(startFile); });
    const int code = app.exec();
    SetMsgBoxPresenter(nullptr);
    return code;
}
