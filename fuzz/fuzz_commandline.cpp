// rvk48ctl's argument parser: any argument list (NUL-separated in the input) ends in help, a
// usage error or a handler call, and a handler is only ever called with what its entry requires.

#include "FuzzSupport.h"

#include "rvk48ctl/CommandLine.h"

#include <cstdint>

namespace {

// Checks that each of the first `required` positional arguments reached the handler non-empty,
// then returns Ok, which the entry point expects from every handler.
int checkedCall(const CommandArgs &args, int required) {
    for (int i = 0; i < required; ++i)
        FUZZ_CHECK(!args.argument(i).isEmpty());
    return ExitCode::Ok;
}

// Three entries: "one" needs IN and may take OUT and --force; "port" needs FILE and the port
// option, marked required; "none" takes no argument, so its handler must see none.
QList<CtlCommand> table() {
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port"),
                                  QStringLiteral("PORT"));
    const QCommandLineOption flag(QStringLiteral("force"), QStringLiteral("Flag"));
    return {
        {QStringLiteral("one"),
         QStringLiteral("One required argument, one optional"),
         {{QStringLiteral("IN"), QString()}, {QStringLiteral("OUT"), QString(), true}},
         {{flag}},
         [](const CommandArgs &args) { return checkedCall(args, 1); }},
        {QStringLiteral("port"),
         QStringLiteral("A required option"),
         {{QStringLiteral("FILE"), QString()}},
         {{port, true}, {flag}},
         [](const CommandArgs &args) {
             // Reached only after the parser accepted the list, so a required option must have
             // come with a value.
             FUZZ_CHECK(!args.value(QStringLiteral("port")).isEmpty());
             return checkedCall(args, 1);
         }},
        {QStringLiteral("none"),
         QStringLiteral("Nothing"),
         {},
         {},
         [](const CommandArgs &args) {
             FUZZ_CHECK(args.argument(0).isEmpty());
             return ExitCode::Ok;
         }},
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Help and usage text go to /dev/null; being static, the sink and the command line are built
    // once per process.
    static FILE *sink = std::fopen("/dev/null", "w");
    static const CommandLine line(QStringLiteral("fuzz"), QStringLiteral("Fuzzed."), table(), sink,
                                  sink);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList args;
    // Splitting keeps empty parts, so "a\0\0b" gives three arguments, the middle one empty.
    for (const QByteArray &part : bytes.split('\0'))
        args << QString::fromUtf8(part);
    const int code = line.run(args);
    // Handlers here return only Ok, so any code besides Ok or Usage fails the check.
    FUZZ_CHECK(code == ExitCode::Ok || code == ExitCode::Usage);
    return 0;
}
