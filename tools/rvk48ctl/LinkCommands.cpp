/*
 * Runs the command-line read, write, compare, ports and identify commands against one or more
 * radios. Each radio is a RadioJob holding its own LinkContext copy of the program's data and its
 * own session. The run* functions fill the jobs and create their sessions, then runAttempts opens
 * every port, presses OK on each and spins one event loop until every session has signalled its
 * end or the time bound passes. readRadios moves read channels into a job's table only after its
 * read completed. Afterwards jobRecord feeds the programming log and report prints the per-port
 * lines and picks the exit code.
 */
#include "CommandLine.h"
#include "CommandPresenter.h"
#include "Commands.h"
#include "CtlMessages.h"
#include "IdentifySession.h"
#include "ProgressBars.h"
#include "Session.h"
#include "Streams.h"

#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "app/RadioModel.h"
#include "link/ReadSequence.h"
#include "link/SerialPorts.h"
#include "link/WriteSequence.h"
#include "radio/Backups.h"
#include "radio/ChannelTable.h"
#include "radio/DataCompare.h"
#include "radio/DataFile.h"
#include "radio/FunSetTexts.h"
#include "radio/MessageCounter.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Longer than any attempt can take: the protocol's time-outs end every attempt well before.
constexpr int kCommandBound = 120000;

// The program's data as the window program has it after its first show.
struct LinkContext : Session {
    // Because RadioJob creates one of these per job, every radio starts from its own fresh data
    // with the first model chosen, never from another radio's.
    LinkContext() { startWithFirstModel(); }
};

// One radio of a run: its own copy of the program's data, its own session and its outcome.
struct RadioJob {
    QString port;
    QString file; // a read saves here
    // The default initializer makes a vector of N jobs hold N separate contexts, so settings such
    // as ComPort and the message lines can differ per radio.
    std::unique_ptr<LinkContext> context = std::make_unique<LinkContext>();
    // Only a read fills this; write and identify jobs leave it null.
    std::unique_ptr<TChannelTable> staging;
    // Must be set before runAttempts, which dereferences it for every job without checking.
    std::unique_ptr<TLinkSession> session;
    // Set once by runAttempts' finish, which ignores any later end signal for the same job.
    bool ended = false;
    // True only when the attempt ended ok; later steps (readRadios, runRead's save) can still turn
    // it back to false.
    bool completed = false;
    // Measured from the start of runAttempts, not from this radio's own start, since all radios
    // start together.
    double seconds = 0.0;
    std::optional<int> number; // a numbered write: the radio's number
};

// Opens every port and presses OK on each, as the dialog's first show and OK do, then waits
// until every attempt has ended. The exchanges run side by side: each session has its own port
// and worker, and this thread serves all their ports. Where the dialog would offer Retry the
// presenter answers Cancel, so every attempt ends.
void runAttempts(std::vector<RadioJob> &jobs, const std::function<bool(RadioJob &)> &open,
                 bool showProgress = true) {
    // With showProgress false no port names reach the bars, though the progress signals below are
    // still connected.
    QStringList ports;
    for (const RadioJob &job : jobs)
        if (showProgress)
            ports << job.port;
    ProgressBars bars(ports);
    // The index is captured by value so each session's progress lands on the bar at its own
    // position in the jobs order.
    for (qsizetype i = 0; i < qsizetype(jobs.size()); ++i)
        QObject::connect(
            jobs[size_t(i)].session.get(), &TLinkSession::progressChanged, &bars,
            [&bars, i](int maximum, int position) { bars.setProgress(i, maximum, position); });
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int running = 0;
    // Idempotent through job.ended, so a session that sends both attemptEnded and closeRequested
    // is counted once and running cannot drop twice for it.
    const auto finish = [&](RadioJob &job, bool completed) {
        if (job.ended)
            return;
        job.ended = true;
        job.completed = completed;
        job.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (--running == 0)
            loop.quit();
    };
    for (RadioJob &job : jobs) {
        // A pointer is captured because the lambda outlives this iteration; the vector is not
        // resized during the run, so the address stays valid.
        RadioJob *at = &job;
        QObject::connect(job.session.get(), &TLinkSession::attemptEnded, &loop,
                         [&finish, at](bool ok) { finish(*at, ok); });
        // A close request before the attempt ended counts as a failure.
        QObject::connect(job.session.get(), &TLinkSession::closeRequested, &loop,
                         [&finish, at] { finish(*at, false); });
        // Counted before open so that a failed open decrements it at once. Example: two jobs,
        // first open fails: running goes 1, 0, then 1 for the second, and the loop waits only for
        // the second.
        ++running;
        if (!open(job))
            finish(job, false);
    }
    // OK is pressed only once every port has been opened, so the attempts start together.
    for (RadioJob &job : jobs)
        if (!job.ended)
            job.session->pressOk();
    // When every open failed, running is 0 and no loop is entered.
    if (running > 0) {
        // Quits the loop even if some session never signals its end.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        bound.start(kCommandBound);
        loop.exec();
    }
    // Every session is shut down, ended or not; any still running when the bound struck is marked
    // failed with the time at that moment.
    for (RadioJob &job : jobs) {
        job.session->shutdown();
        if (!job.ended)
            finish(job, false);
    }
}

// With several radios: one line per port, and success only when every radio succeeded.
int report(const std::vector<RadioJob> &jobs) {
    // With no jobs at all this stays true and the result is Ok.
    bool all = true;
    for (const RadioJob &job : jobs)
        all = all && job.completed;
    // A single radio gets no line here. Example of one line: "COM3  ok  4.21 s  out.dat  number
    // 7"; the file shows only for a completed job that has one.
    if (jobs.size() > 1)
        for (const RadioJob &job : jobs)
            std::printf("%s  %s  %.2f s%s%s\n", qPrintable(job.port),
                        job.completed ? "ok" : "failed", job.seconds,
                        job.completed && !job.file.isEmpty() ? qPrintable("  " + job.file) : "",
                        job.number ? qPrintable(QStringLiteral("  number %1").arg(*job.number))
                                   : "");
    return all ? ExitCode::Ok : ExitCode::Failure;
}

// Reads each job's radio into its own context, as the read dialog does: the channels reach the
// job's table only when its read completed. A job that did not complete is marked so.
void readRadios(std::vector<RadioJob> &jobs) {
    for (RadioJob &job : jobs) {
        // The port goes into the job's own settings before the session is made from them.
        job.context->db.All->ComPort = job.port;
        job.staging = std::make_unique<TChannelTable>(TChannelTable::kStagingColumnCount);
        job.session = std::make_unique<TReadSession>(job.context->db, *job.staging);
    }
    runAttempts(jobs, [](RadioJob &job) {
        // The cast holds because the loop above made a TReadSession for every job.
        return static_cast<TReadSession &>(*job.session).openForRead();
    });
    for (RadioJob &job : jobs) {
        // Both the attempt's end and the session's own ReadCompleted must agree before the
        // channels are taken.
        if (!job.completed || !static_cast<TReadSession &>(*job.session).ReadCompleted()) {
            job.completed = false;
            continue;
        }
        LinkContext &context = *job.context;
        // The staged channels reach the context's table only here, after a complete read, so a
        // broken read never leaves partial channels behind.
        context.table.TransferReadChannels(*job.staging, context.db.All->ChannelCount,
                                           context.texts);
    }
}

// Before OUT.dat is written, so that the radio's data are kept even when that fails. A backup
// that cannot be written is told on stderr and fails nothing.
void backupRead(RadioData &data, const QString &port) {
    QString error;
    if (TBackups().SaveCurrent(data, &error))
        return;
    // Told against the port, and runRead goes on to save OUT.dat regardless.
    CtlMessages::fail(port, CtlMessages::text("BackupFailed").arg(error));
}

// What the log keeps of one radio's exchange. A write names the data it sent whatever came of
// it; a read only what it brought.
LogRecord jobRecord(const RadioJob &job, const QString &operation, const QString &file) {
    LogRecord record;
    record.operation = operation;
    record.port = job.port;
    record.file = file;
    record.result = job.completed ? QStringLiteral("ok") : QStringLiteral("failed");
    // A failure's reason is kept only when a session exists to give it.
    if (!job.completed && job.session)
        record.detail = job.session->failureReason();
    // Example: 4.2157 s is stored as 4215 ms; the fraction is cut off, not rounded.
    record.durationMs = static_cast<qint64>(job.seconds * 1000.0);
    const bool wrote = operation == QLatin1String("write");
    // A compare, like a read, records model and hash only when the radio's data came back.
    if (wrote || job.completed) {
        ProgramData &db = job.context->db;
        record.model = db.All->ModelCode;
        record.hash = DataHash(job.context->data());
        if (wrote) {
            record.lineA = db.EnMsg->LineA;
            record.lineB = db.EnMsg->LineB;
        }
    }
    return record;
}

// The message lines one radio of a write gets: the file's, or those given, with the radio's
// number put in. Empty when they are fine; otherwise the exit code, the reason told already.
std::optional<int> applyMessage(const CommandArgs &args, RadioJob &job, const QString &file) {
    ProgramData &db = job.context->db;
    const QString optionNames[] = {QStringLiteral("message-a"), QStringLiteral("message-b")};
    // Pointers into the job's own message, so the assignment below writes the option's text
    // straight into that radio's data.
    QString *lines[] = {&db.EnMsg->LineA, &db.EnMsg->LineB};
    bool given = false;
    for (int i = 0; i < 2; ++i) {
        if (!args.isSet(optionNames[i]))
            continue;
        given = true;
        *lines[i] = args.value(optionNames[i]);
        // A counter with no number to fill it is refused at once, before any other line is looked
        // at.
        if (!job.number && MessageCounter::HasCounter(*lines[i]))
            return args.usageError(
                QStringLiteral("--%1 holds a counter such as {n}: give --number-from too")
                    .arg(optionNames[i]));
    }
    // Without numbering the file's own lines go as they always have.
    if (!job.number && !given)
        return std::nullopt;
    // Numbers for radios that would all show the same message only count them wrongly.
    if (job.number && !MessageCounter::HasCounter(db.EnMsg->LineA) &&
        !MessageCounter::HasCounter(db.EnMsg->LineB))
        return args.usageError(QStringLiteral(
            "--number-from needs a message line with the counter {n} (in the file, or given "
            "with --message-a or --message-b): without one every radio gets the same message"));
    // Without numbering the given lines are still expanded, with 0 as the number.
    const int number = job.number.value_or(0);
    const MessageExpansion expansion = ExpandMessageCounters(*db.EnMsg, number);
    if (expansion.ok()) {
        *db.EnMsg = expansion.msg;
        return std::nullopt;
    }
    const QString problem = CounterProblemText(expansion, number, *db.Language);
    // failedLine is 1 or 2, picking the option that supplied the bad line; that is a usage error,
    // while a bad line that came from the file is shown as a caution and fails with Failure.
    if (args.isSet(optionNames[expansion.failedLine - 1]))
        return args.usageError(problem);
    ShowMsgBox({QStringLiteral("CounterProblem"), file}, db.Language->Caution, problem,
               MsgBoxKind::Info);
    return ExitCode::Failure;
}

} // namespace

int runRead(const CommandArgs &args) {
    const bool backup = !args.isSet(QStringLiteral("no-backup"));
    const QStringList ports = args.values(QStringLiteral("port"));
    const QStringList files = args.arguments(0);
    // Files pair with ports by position. Example: two --port and one file gives "ports: 2, files:
    // 1".
    if (files.size() != ports.size())
        return args.usageError(QStringLiteral("one OUT.dat is needed for each --port (ports: %1, "
                                              "files: %2)")
                                   .arg(ports.size())
                                   .arg(files.size()));
    // Two radios cannot share standard output.
    if (files.count(QStringLiteral("-")) > 1)
        return args.usageError(QStringLiteral("only one radio can be read to standard output"));
    // Every output is checked before any radio is touched.
    for (const QString &file : files)
        if (!checkOutput(file))
            return ExitCode::Failure;
    std::vector<RadioJob> jobs(ports.size());
    CommandPresenter presenter;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        jobs[i].port = ports.at(i);
        jobs[i].file = files.at(i);
    }
    readRadios(jobs);
    for (RadioJob &job : jobs) {
        if (!job.completed)
            continue;
        // The backup is taken from the same data as the save, before it, so the radio's data are
        // kept even if saving OUT.dat fails.
        RadioData data = job.context->data();
        if (backup)
            backupRead(data, job.port);
        presenter.setPort(job.port);
        // A failed save turns the job into a failure for the log and the exit code.
        job.completed = saveData(data, job.file);
        // Only a single read to a real file prints its name; with several radios report prints
        // them instead.
        if (job.completed && jobs.size() == 1 && !isStream(job.file))
            std::printf("%s\n", qPrintable(job.file));
    }
    // Every job is logged, failed ones with no file name.
    for (const RadioJob &job : jobs)
        AppendToProgrammingLog(
            jobRecord(job, QStringLiteral("read"), job.completed ? job.file : QString()),
            *job.context->db.Language);
    return report(jobs);
}

int runWrite(const CommandArgs &args) {
    const QString file = args.argument(0);
    const QStringList ports = args.values(QStringLiteral("port"));
    std::optional<int> firstNumber;
    if (args.isSet(QStringLiteral("number-from"))) {
        bool ok = false;
        const QString text = args.value(QStringLiteral("number-from"));
        firstNumber = text.toInt(&ok);
        // Example: "abc" or "-1" is refused; "10" with three ports numbers the radios 10, 11 and
        // 12 in port order.
        if (!ok || *firstNumber < 0)
            return args.usageError(
                QStringLiteral("--number-from needs a whole number of 0 or more, not \"%1\"")
                    .arg(text));
    }
    std::vector<RadioJob> jobs(ports.size());
    CommandPresenter presenter(args.isSet(QStringLiteral("force")));
    // Standard input can be read once only; every radio gets the same bytes.
    const std::optional<QByteArray> bytes = readInput(file);
    if (!bytes)
        return ExitCode::Failure;
    // Every radio's lines are checked before the first radio is touched.
    for (qsizetype i = 0; i < ports.size(); ++i) {
        RadioJob &job = jobs[i];
        LinkContext &context = *job.context;
        RadioData data = context.data();
        // Each job loads the bytes into its own context, so numbering and message options change
        // one radio's copy only.
        if (LoadDataBytes(data, *bytes, CtlMessages::shownName(file, false)) != DataFileResult::Ok)
            return ExitCode::Failure;
        if (firstNumber)
            job.number = *firstNumber + static_cast<int>(i);
        if (const std::optional<int> refused = applyMessage(args, job, file))
            return *refused;
        job.port = ports.at(i);
        context.db.All->ComPort = job.port;
        // The session writes from this job's own table and data.
        job.session = std::make_unique<TWriteSession>(context.db, context.table);
    }
    // Each write names the input file in the log, whatever came of it.
    runAttempts(jobs, [](RadioJob &job) { return job.session->open(); });
    for (const RadioJob &job : jobs)
        AppendToProgrammingLog(jobRecord(job, QStringLiteral("write"), file),
                               *job.context->db.Language);
    return report(jobs);
}

int runCompare(const CommandArgs &args) {
    const bool withRadio = args.isSet(QStringLiteral("port"));
    const bool withFile = !args.argument(1).isEmpty();
    // Exactly one of the two is needed: a radio or a second file to compare against.
    if (withRadio == withFile)
        return args.usageError(withRadio ? QStringLiteral("give --port or OTHER.dat, not both")
                                         : QStringLiteral("missing --port PORT or OTHER.dat"));
    if (withFile)
        return runCompareFiles(args);
    const QString file = args.argument(0);
    LinkContext fileContext;
    CommandPresenter presenter;
    RadioData fileData = fileContext.data();
    if (!loadData(fileData, file))
        return ExitCode::Failure;
    QString error;
    // The file is decoded before the radio is read, so an unusable file fails without touching the
    // radio.
    const std::optional<DecodedDataFile> sent = SentData(fileData, &error);
    if (!sent) {
        CtlMessages::fail(CtlMessages::shownName(file, false),
                          CtlMessages::text("CannotCompare").arg(error));
        return ExitCode::Failure;
    }

    std::vector<RadioJob> jobs(1);
    jobs.front().port = args.value(QStringLiteral("port"));
    readRadios(jobs);
    // The record is built before the outcome is known and its result is overwritten below once the
    // comparison ran.
    LogRecord record = jobRecord(jobs.front(), QStringLiteral("compare"), file);
    if (!jobs.front().completed) {
        AppendToProgrammingLog(record, *fileContext.db.Language);
        return ExitCode::Failure;
    }
    // The radio's data go through the same decoding, so both sides are compared in one form.
    const std::optional<DecodedDataFile> held = SentData(jobs.front().context->data(), &error);
    if (!held) {
        record.result = QStringLiteral("failed");
        record.detail = error;
        AppendToProgrammingLog(record, *fileContext.db.Language);
        CtlMessages::fail(jobs.front().port, CtlMessages::text("CannotCompare").arg(error));
        return ExitCode::Failure;
    }

    // Labels come from the file's context; the radio's own context is not used for the wording.
    const Session::CompareWords words = fileContext.compareWords(false);
    const CompareTexts &texts = words.compare;
    const QStringList differences = CompareRadioData(*sent, *held, words.labels());
    // The log records same or different, while the exit code uses Differs for the latter so
    // scripts can tell it from a failure.
    record.result = differences.isEmpty() ? QStringLiteral("same") : QStringLiteral("different");
    if (!differences.isEmpty())
        record.detail = DifferencesDetail(differences.size());
    AppendToProgrammingLog(record, *fileContext.db.Language);
    if (args.isSet(QStringLiteral("json"))) {
        // JSON output replaces the text lines, and the Identical text is not printed.
        const QJsonObject json{
            {QStringLiteral("File"), file},
            {QStringLiteral("Port"), jobs.front().port},
            {QStringLiteral("Identical"), differences.isEmpty()},
            {QStringLiteral("Differences"), QJsonArray::fromStringList(differences)}};
        std::fputs(QJsonDocument(json).toJson().constData(), stdout);
        return differences.isEmpty() ? ExitCode::Ok : ExitCode::Differs;
    }
    for (const QString &line : differences)
        std::printf("%s\n", qPrintable(line));
    if (differences.isEmpty())
        std::printf("%s\n", qPrintable(texts.Identical));
    return differences.isEmpty() ? ExitCode::Ok : ExitCode::Differs;
}

namespace {

QJsonObject portJson(const PortEntry &port) {
    const QString usb = PortUsbIds(port);
    // UsbIds is JSON null when the port gives none, rather than an empty string.
    return {{QStringLiteral("Name"), port.name},
            {QStringLiteral("Path"), PortDevicePath(port.name)},
            {QStringLiteral("MayOpen"), !port.noAccess},
            {QStringLiteral("UsbIds"), usb.isEmpty() ? QJsonValue() : QJsonValue(usb)},
            {QStringLiteral("Manufacturer"), port.manufacturer},
            {QStringLiteral("Description"), port.description},
            {QStringLiteral("SerialNumber"), port.serialNumber}};
}

} // namespace

int runPorts(const CommandArgs &args) {
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray ports;
        for (const PortEntry &port : ListSerialPorts())
            ports.append(portJson(port));
        std::fputs(QJsonDocument(ports).toJson().constData(), stdout);
        return ExitCode::Ok;
    }
    QStringList lines;
    // --long gives the detailed table, otherwise the short list of port names.
    if (args.isSet(QStringLiteral("long")))
        lines = PortTable(ListSerialPorts());
    else
        ListComPorts(&lines);
    for (const QString &line : lines)
        std::printf("%s\n", line.toUtf8().constData());
    return ExitCode::Ok;
}

int runIdentify(const CommandArgs &args) {
    std::vector<RadioJob> jobs(1);
    RadioJob &job = jobs.front();
    job.port = args.value(QStringLiteral("port"));
    // Created first so that message boxes during the attempt go to the presenter rather than a
    // window.
    const CommandPresenter presenter;
    LinkContext &context = *job.context;
    context.db.All->ComPort = job.port;
    job.session = std::make_unique<TIdentifySession>(context.db);
    // Over in about a second: a progress line would only flicker.
    runAttempts(
        jobs, [](RadioJob &job) { return job.session->open(); }, false);
    if (!job.completed)
        return ExitCode::Failure;
    const QString code = static_cast<TIdentifySession &>(*job.session).ModelCode();
    // The identify session ends its attempt ok only after this same lookup found the code, so a
    // completed job has a known model.
    const RadioModel &model = *context.db.KnownModels->FindModelByCode(code);
    CtlMessages::success(job.port, CtlMessages::text("Identified").arg(code));
    if (args.isSet(QStringLiteral("json"))) {
        const QJsonObject json{{QStringLiteral("Port"), job.port},
                               {QStringLiteral("ModelCode"), model.ModelCode},
                               {QStringLiteral("ModelName"), model.ModelName},
                               {QStringLiteral("Bands"), QJsonArray::fromStringList(model.Bands)}};
        std::fputs(QJsonDocument(json).toJson().constData(), stdout);
        return ExitCode::Ok;
    }
    // Text form, one band per indented line: "Model: CODE NAME", then "Bands:" and each band.
    QString text = QStringLiteral("Model: %1 %2\nBands:\n").arg(model.ModelCode, model.ModelName);
    for (const QString &band : model.Bands)
        text += QStringLiteral("  %1\n").arg(band);
    std::fputs(text.toUtf8().constData(), stdout);
    return ExitCode::Ok;
}
