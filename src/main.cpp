#include "app/Maindb.h"
#include "lang/MsgBox.h"
#include "lang/widgets/QtMessageBoxPresenter.h"
#include "ui/Glyphs.h"
#include "ui/MainFrm.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RVK-48"));
    QApplication::setWindowIcon(ProgramIcon());
    // The language files name the Windows CJK font; make it one font on other systems.
    QFont::insertSubstitutions(QStringLiteral("SimSun"),
                               {QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});

    // Installed first, so that a settings or language file that cannot be used is told in a box.
    QtMessageBoxPresenter presenter;
    SetMsgBoxPresenter(&presenter);

    // The data module comes first: the main window reads the catalogue and the state when shown.
    static TfMaindb maindb;
    fMaindb = &maindb;
    maindb.DataModuleCreate();

    // Settings are written when the main window closes.
    TfMainFrm mainFrm(maindb);
    mainFrm.showMaximized();
    const int code = app.exec();
    SetMsgBoxPresenter(nullptr);
    return code;
}
