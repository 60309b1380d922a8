// rvk48ctl: the data files and the radio link of the RVK-48 programming tool, from a shell.

#include "CommandLine.h"
#include "Commands.h"
#include "app/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

QCommandLineOption portOption() {
    return QCommandLineOption(
        QStringLiteral("port"),
        QStringLiteral("The serial port of the programming cable: a name such as ttyUSB0 or "
                       "COM1, or the full path of a device; give it once for each radio"),
        QStringLiteral("PORT"));
}

// Every command of the tool. A new command is one entry here and its handler.
QList<CtlCommand> commandTable() {
    return {
        {QStringLiteral("dump"),
         QStringLiteral("Show the model, band, settings, message and channels of a data file"),
         {{QStringLiteral("FILE.dat"), QStringLiteral("The data file to show")}},
         {{QCommandLineOption(QStringLiteral("json"),
                              QStringLiteral("Print one JSON object instead of text"))}},
         runDump},
        {QStringLiteral("new"),
         QStringLiteral("Write a new data file: no channels, the default settings"),
         {{QStringLiteral("OUT.dat"), QStringLiteral("The data file to write")}},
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
           QStringLiteral("The JSON to read; missing keys take the values of a new file")},
          {QStringLiteral("OUT.dat"),
           QStringLiteral("The data file to write, only when every value is accepted")}},
         {},
         runBuild},
        {QStringLiteral("read"),
         QStringLiteral("Read the radio's data into a data file; with several ports, several "
                        "radios at once"),
         {{QStringLiteral("OUT.dat"),
           QStringLiteral("The data file to write, only when the whole read completed; one for "
                          "each --port, in the same order"),
           false, true}},
         {{portOption(), true, true},
          {QCommandLineOption(QStringLiteral("no-backup"),
                              QStringLiteral("Keep no copy in the backups folder that the window "
                                             "program shares (kept otherwise for every read)"))}},
         runRead},
        {QStringLiteral("write"),
         QStringLiteral("Write a data file into the radio; with several ports, into several "
                        "radios at once"),
         {{QStringLiteral("IN.dat"), QStringLiteral("The data file to write into the radio")}},
         {{portOption(), true, true},
          {QCommandLineOption(QStringLiteral("force"),
                              QStringLiteral("Write also to a radio of another model with the "
                                             "same channel count"))},
          {QCommandLineOption(QStringLiteral("number-from"),
                              QStringLiteral("Number the radios N, N+1, ... in the order of "
                                             "--port: {n} in a message line becomes the number, "
                                             "{nn} and {nnn} pad it with zeros"),
                              QStringLiteral("N"))},
          {QCommandLineOption(QStringLiteral("message-a"),
                              QStringLiteral("Message line 1 to write instead of the file's"),
                              QStringLiteral("TEXT"))},
          {QCommandLineOption(QStringLiteral("message-b"),
                              QStringLiteral("Message line 2 to write instead of the file's"),
                              QStringLiteral("TEXT"))}},
         runWrite},
        {QStringLiteral("compare"),
         QStringLiteral("Compare a data file with what the radio holds and list every difference"),
         {{QStringLiteral("FILE.dat"), QStringLiteral("The data file to compare with the radio")}},
         {{portOption(), true}},
         runCompare},
        {QStringLiteral("export-csv"),
         QStringLiteral("Write the channels of a data file as a channel CSV for spreadsheets and "
                        "other tools"),
         {{QStringLiteral("FILE.dat"), QStringLiteral("The data file to take the channels from")},
          {QStringLiteral("OUT.csv"), QStringLiteral("The CSV file to write")}},
         {},
         runExportCsv},
        {QStringLiteral("import-csv"),
         QStringLiteral("Put the channels of a channel CSV into a data file and tell what was "
                        "imported, skipped or changed"),
         {{QStringLiteral("FILE.dat"), QStringLiteral("The data file to start from")},
          {QStringLiteral("IN.csv"), QStringLiteral("The CSV file to import")},
          {QStringLiteral("OUT.dat"),
           QStringLiteral("The data file to write; the channels at the CSV's locations are "
                          "replaced, all else stays")}},
         {},
         runImportCsv},
        {QStringLiteral("ports"),
         QStringLiteral("List the serial ports that can be opened now"),
         {},
         {{QCommandLineOption(QStringLiteral("long"),
                              QStringLiteral("One port a line in columns under a header: name, "
                                             "USB ids, manufacturer, description, serial number "
                                             "and whether you may open it"))}},
         runPorts},
        {QStringLiteral("print"),
         QStringLiteral("Write the printed report of a data file as a PDF file"),
         {{QStringLiteral("FILE.dat"), QStringLiteral("The data file to print")},
          {QStringLiteral("OUT.pdf"), QStringLiteral("The PDF file to write")}},
         {{QCommandLineOption(QStringLiteral("language"),
                              QStringLiteral("The texts of this language file (a name beside the "
                                             "program such as English, or a path) instead of "
                                             "the program's current language"),
                              QStringLiteral("NAME"))}},
         runPrint},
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

// Drawing pages needs the fonts of a GUI application, but never a screen.
bool drawsPages(int argc, char *argv[]) {
    return argc > 1 && qstrcmp(argv[1], "print") == 0;
}

} // namespace

int main(int argc, char *argv[]) {
    std::unique_ptr<QCoreApplication> application;
    if (drawsPages(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("rvk48ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RVK48_VERSION));
    const CommandLine line(
        QStringLiteral("rvk48ctl"),
        QStringLiteral(
            "Shows, writes and prints RVK-48 data files and reads and writes the radio."),
        commandTable());
    return line.run(app.arguments().mid(1));
}
