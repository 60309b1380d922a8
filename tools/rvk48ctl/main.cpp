// rvk48ctl: the data files and the radio link of the RVK-48 programming tool, from a shell.

#include "CommandLine.h"
#include "CommandPresenter.h"
#include "Commands.h"
#include "Session.h"
#include "app/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

// The port option of a command that works with one radio, or (fleet) with one radio per port.
QCommandLineOption portOption(bool fleet) {
    // Shared by all commands that take a port. Fleet commands add a sentence about repeating it.
    QString description =
        QStringLiteral("The serial port of the programming cable: a name such as ttyUSB0 or "
                       "COM1, or the full path of a device");
    if (fleet)
        description += QStringLiteral("; give it once for each radio");
    // A valued option, used as --port PORT.
    return QCommandLineOption(QStringLiteral("port"), description, QStringLiteral("PORT"));
}

QCommandLineOption jsonOption(const QString &description) {
    // A bare flag taking no value. Each command passes its own description.
    return QCommandLineOption(QStringLiteral("json"), description);
}

// The words every file argument adds to its description.
QString orStream(const QString &description, bool output) {
    // Keeps the wording of the "-" convention identical across every file argument.
    return description + (output ? QStringLiteral("; - writes to standard output")
                                 : QStringLiteral("; - reads standard input"));
}

// Every command of the tool. A new command is one entry here and its handler.
QList<CtlCommand> commandTable() {
    // Each entry gives the command's name, its one-line summary, its positional arguments, its
    // options and its handler. Some entries add further flags. Among them is print, the only
    // command that writes pages.
    return {
        {QStringLiteral("dump"),
         QStringLiteral("Show the model, band, settings, message and channels of a data file"),
         {{QStringLiteral("FILE.dat"), orStream(QStringLiteral("The data file to show"), false)}},
         {{jsonOption(QStringLiteral("Print one JSON object instead of text"))}},
         runDump},
        {QStringLiteral("new"),
         QStringLiteral("Write a new data file: no channels, the default settings"),
         {{QStringLiteral("OUT.dat"), orStream(QStringLiteral("The data file to write"), true)}},
         {{QCommandLineOption(QStringLiteral("model"),
                              QStringLiteral("Model code, R451 (UHF, the default) or R151 (VHF)"),
                              QStringLiteral("CODE"))},
          {QCommandLineOption(QStringLiteral("band"),
                              QStringLiteral("Band as the program names it, such as "
                                             "\"450 - 470MHz\" (default: the model's first)"),
                              QStringLiteral("TEXT"))}},
         runNew},
        {QStringLiteral("build"),
         QStringLiteral("Write a data file from the JSON that dump --json prints"),
         {{QStringLiteral("IN.json"),
           orStream(QStringLiteral("The JSON to read; missing keys take the values of a new file"),
                    false)},
          {QStringLiteral("OUT.dat"),
           orStream(QStringLiteral("The data file to write, only when every value is accepted"),
                    true)}},
         {},
         runBuild},
        {QStringLiteral("read"),
         QStringLiteral("Read the radio's data into a data file; with several ports, several "
                        "radios at once"),
         {{QStringLiteral("OUT.dat"),
           QStringLiteral("The data file to write, only when the whole read completed; one for "
                          "each --port, in the same order; - writes to standard output"),
           false, true}},
         {{portOption(true), true, true},
          {QCommandLineOption(QStringLiteral("no-backup"),
                              QStringLiteral("Keep no copy in the backups folder that the window "
                                             "program shares (kept otherwise for every read)"))}},
         runRead},
        {QStringLiteral("write"),
         QStringLiteral("Write a data file into the radio; with several ports, into several "
                        "radios at once"),
         {{QStringLiteral("IN.dat"),
           orStream(QStringLiteral("The data file to write into the radio"), false)}},
         {{portOption(true), true, true},
          {QCommandLineOption(QStringLiteral("force"),
                              QStringLiteral("Write also to a radio of another model with the "
                                             "same channel count"))},
          {QCommandLineOption(QStringLiteral("number-from"),
                              QStringLiteral("Number the radios N, N+1, ... in the order of "
                                             "--port: {n} in a message line becomes the number, "
                                             "{nn} and {nnn} pad it with zeros; a message "
                                             "line must hold such a counter"),
                              QStringLiteral("N"))},
          {QCommandLineOption(QStringLiteral("message-a"),
                              QStringLiteral("Message line 1 to write instead of the file's"),
                              QStringLiteral("TEXT"))},
          {QCommandLineOption(QStringLiteral("message-b"),
                              QStringLiteral("Message line 2 to write instead of the file's"),
                              QStringLiteral("TEXT"))}},
         runWrite},
        {QStringLiteral("compare"),
         QStringLiteral("Compare a data file with what the radio holds, or with a second data "
                        "file, and list every difference"),
         {{QStringLiteral("FILE.dat"), orStream(QStringLiteral("The data file to compare"), false)},
          {QStringLiteral("OTHER.dat"),
           QStringLiteral("Without --port: the data file to compare it with (exit code 3 when "
                          "they differ, also when they are for different models)"),
           true}},
         {{portOption(false)},
          {jsonOption(QStringLiteral("Print one JSON object: the file and the port (or the two "
                                     "files), whether they are identical and the list of "
                                     "differences"))}},
         runCompare},
        {QStringLiteral("export-csv"),
         QStringLiteral("Write the channels of a data file as a channel CSV for spreadsheets and "
                        "other tools"),
         {{QStringLiteral("FILE.dat"),
           orStream(QStringLiteral("The data file to take the channels from"), false)},
          {QStringLiteral("OUT.csv"), orStream(QStringLiteral("The CSV file to write"), true)}},
         {},
         runExportCsv},
        {QStringLiteral("import-csv"),
         QStringLiteral("Put the channels of a channel CSV into a data file and tell what was "
                        "imported, skipped or changed"),
         {{QStringLiteral("FILE.dat"),
           orStream(QStringLiteral("The data file to start from"), false)},
          {QStringLiteral("IN.csv"), orStream(QStringLiteral("The CSV file to import"), false)},
          {QStringLiteral("OUT.dat"),
           orStream(QStringLiteral("The data file to write; the channels at the CSV's locations "
                                   "are replaced, all else stays"),
                    true)}},
         {},
         runImportCsv},
        {QStringLiteral("ports"),
         QStringLiteral("List the serial ports that can be opened now"),
         {},
         {{QCommandLineOption(QStringLiteral("long"),
                              QStringLiteral("One port a line in columns under a header: name, "
                                             "USB ids, manufacturer, description, serial number "
                                             "and whether you may open it"))},
          {jsonOption(QStringLiteral("Print a JSON array with one object per port"))}},
         runPorts},
        {QStringLiteral("identify"),
         QStringLiteral("Wake the radio and tell its model and bands, without reading its data"),
         {},
         {{portOption(false), true},
          {jsonOption(QStringLiteral("Print one JSON object instead of text"))}},
         runIdentify},
        {QStringLiteral("print"),
         QStringLiteral("Write the printed report of a data file as a PDF file"),
         {{QStringLiteral("FILE.dat"), orStream(QStringLiteral("The data file to print"), false)},
          {QStringLiteral("OUT.pdf"), orStream(QStringLiteral("The PDF file to write"), true)}},
         {{QCommandLineOption(QStringLiteral("language"),
                              QStringLiteral("The texts of this language file (a name beside the "
                                             "program such as English, or a path) instead of "
                                             "the program's current language"),
                              QStringLiteral("NAME"))},
          {QCommandLineOption(QStringLiteral("layout"),
                              QStringLiteral("report (the default): the report of several pages; "
                                             "table: the channels as one table under the "
                                             "settings and the message, on one A4 page"),
                              QStringLiteral("LAYOUT"))}},
         runPrint,
         true},
        {QStringLiteral("log"),
         QStringLiteral("Show the programming log: every read, write, verify and compare of "
                        "this program and the window program"),
         {},
         {{QCommandLineOption(QStringLiteral("json"),
                              QStringLiteral("Print one JSON array of the records"))},
          {QCommandLineOption(QStringLiteral("since"),
                              QStringLiteral("Only records from this date (2026-12-13) or time "
                                             "(2026-12-13T10:45) on"),
                              QStringLiteral("DATE"))}},
         runLog},
    };
}

// Answers every box without a word, for as long as it lives.
class QuietPresenter : public MsgBoxPresenter {
public:
    // SetMsgBoxPresenter returns the presenter it replaces. That presenter is kept and put back by
    // the destructor, so nested presenters unwind in reverse order. Copying is deleted because two
    // copies would each restore the same presenter.
    QuietPresenter() : m_previous(SetMsgBoxPresenter(this)) {}
    ~QuietPresenter() override { SetMsgBoxPresenter(m_previous); }
    QuietPresenter(const QuietPresenter &) = delete;
    QuietPresenter &operator=(const QuietPresenter &) = delete;
    int present(const MsgKey &, const QString &, const QString &, int kind) override {
        // Shows nothing and returns what UnaskedAnswer gives for the box's kind.
        return UnaskedAnswer(kind);
    }

private:
    // The presenter that was in place before this one was installed.
    MsgBoxPresenter *m_previous;
};

} // namespace

// Arguments are parsed before any application exists. A command's handler runs only after
// setBeforeRun has built the application and set the language of the messages. The exit code comes
// from CommandLine::run.
int main(int argc, char *argv[]) {
    // The application is made only once a command is about to run: help and usage errors need
    // none. A command that draws pages needs the fonts of a GUI application (never a screen),
    // and only then is one made, as it warns about the session's runtime folder.
    std::optional<QTemporaryDir> runtimeDir; // outlives the application
    // Declared after runtimeDir, so it is destroyed first at the end of main, while that folder
    // still exists.
    std::unique_ptr<QCoreApplication> application;
    // What the start-up tells (a language file that cannot be read) has the same shape as the
    // commands' messages; each command installs its own presenter over this one.
    std::optional<CommandPresenter> startUpMessages;
    // Captures argc and argv by reference. Qt's application classes keep the reference to argc, so
    // it must stay valid for the application's whole life, which main's own parameter does.
    const auto makeApplication = [&](bool gui) {
        if (gui) {
            // A platform the user chose in the environment is kept. Only an unset one becomes
            // offscreen, so no display is needed.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Outside a desktop session (ssh, cron, a container) there is no runtime folder,
            // and Qt would warn on every run; a private one of our own (0700) serves instead.
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.emplace().isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
            // Made only for commands that draw pages. Other commands get the lighter
            // QCoreApplication.
            application = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        // Set on both paths, after the application exists, so every command sees the same name and
        // version.
        QCoreApplication::setApplicationName(QStringLiteral("rvk48ctl"));
        QCoreApplication::setApplicationVersion(QStringLiteral(RVK48_VERSION));
    };
    // argv[0], the program's own name, is skipped. The rest are decoded with the local 8-bit
    // encoding, as the shell passed them.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The tool's name and summary, which help shows above the command table.
    CommandLine line(QStringLiteral("rvk48ctl"),
                     QStringLiteral("Shows, writes and prints RVK-48 data files and reads and "
                                    "writes the radio."),
                     commandTable());
    // Runs once a valid command has been chosen, just before its handler. Help and usage errors
    // never reach it, so they make no application.
    line.setBeforeRun([&](const CtlCommand &command) {
        // A GUI application only for a command that draws pages.
        makeApplication(command.drawsPages);
        // Made after the application, and it stays until main ends. Presenters the commands
        // install later sit over it and fall back to it when they are removed.
        startUpMessages.emplace();
        // Chooses the language of the messages before the command checks anything it may
        // have to tell. The command's own start tells what this one would.
        const QuietPresenter quiet;
        // Built only for what its constructor does: it creates the data module and points
        // CtlMessages at the language file of the user's locale. The QuietPresenter above it
        // answers any box this raises silently, and both are destroyed when the lambda returns.
        // quiet is declared first, so it is destroyed last and still covers the Session's
        // destruction.
        const Session languageOfMessages;
    });
    // The command's result becomes the process exit code. The application and the presenters are
    // destroyed after it is returned.
    return line.run(args);
}
