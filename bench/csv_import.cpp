// File -> Import CSV of a plan with 100,000 rows in the real main window, offscreen, with the
// message box the program shows. Prints how long the window is busy from the command to the
// summary box taking input, and how long the box takes to show its Details list when asked.
// The program folder is a temporary copy, so the settings beside the build stay as they were.

#include "app/MsgBox.h"
#include "lang/widgets/QtMessageBoxPresenter.h"
#include "radio/ProgramData.h"
#include "ui/main/MainFrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kRows = 100000;

bool copyLanguageFile(const QString &from, const QString &to) {
    return QFile::copy(from + QStringLiteral("/English.Ini"), to + QStringLiteral("/English.Ini"));
}

QByteArray plan() {
    QByteArray csv =
        "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Skip,Power\r\n";
    for (int i = 0; i < kRows; ++i)
        csv += QByteArray::number(i % 16 + 1) + ",460.0125,,0,,88.5,88.5,FM,,High\r\n";
    return csv;
}

void report(double busyMs, int lines, double detailsMs) {
    std::printf("import of %d CSV rows in the window: busy %.0f ms until the summary box takes "
                "input (%d lines shown); Details laid out in %.0f ms\n",
                kRows, busyMs, lines, detailsMs);
    std::printf("target: responsive within 2000 ms\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral("SysInfo.Ini")));
    QFile csv(folder.filePath(QStringLiteral("plan.csv")));
    if (!copyLanguageFile(QCoreApplication::applicationDirPath(), folder.path()) ||
        !settings.open(QIODevice::WriteOnly) ||
        settings.write("[SysInfo]\nLanguage=English|Chinese\n") < 0 ||
        !csv.open(QIODevice::WriteOnly) || csv.write(plan()) < 0) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    settings.close();
    csv.close();

    QtMessageBoxPresenter presenter;
    SetMsgBoxPresenter(&presenter);
    ProgramData maindb;
    maindb.DataModuleCreate(folder.path());
    TfMainFrm window(maindb);
    window.show();

    QElapsedTimer clock;
    double busyMs = -1, detailsMs = -1;
    int lines = 0;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(csv.fileName());
            else
                dialog->selectFile(csv.fileName());
            clock.start();
            static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && busyMs < 0) {
            // The box is up and this timer runs: the window thread takes input again.
            busyMs = clock.nsecsElapsed() / 1e6;
            lines = static_cast<int>(box->text().count(u'\n')) + 1;
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    QElapsedTimer details;
                    details.start();
                    button->click();
                    QCoreApplication::processEvents();
                    detailsMs = details.nsecsElapsed() / 1e6;
                }
            box->done(QMessageBox::Ok);
            poll.stop();
            report(busyMs, lines, detailsMs);
            // Closing the window would ask whether to leave the program.
            folder.remove();
            std::_Exit(0);
        }
    });
    poll.start();
    QTimer::singleShot(0, &window, [&] { window.RunCommand(TfMainFrm::CmdImportCsv); });
    app.exec();
    std::fprintf(stderr, "the summary box never showed\n");
    return 1;
}
