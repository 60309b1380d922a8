#include "app/Maindb.h"
#include "app/Settings.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RVK-48"));

    // The data module comes first: the main window reads the catalogue and the state when shown.
    static TfMaindb maindb;
    fMaindb = &maindb;
    maindb.DataModuleCreate();

    // TEMPORARY stand-in until the main window lands.
    QMainWindow window;
    window.setWindowTitle(maindb.All->Title);
    window.resize(800, 560);
    window.show();
    const int code = app.exec();
    SaveSettings(*maindb.All);
    return code;
}
