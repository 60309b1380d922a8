#include "CommandLine.h"
#include "CommandPresenter.h"
#include "Commands.h"

#include "app/Catalogue.h"
#include "app/Maindb.h"
#include "lang/MsgBox.h"
#include "link/ReadSequence.h"
#include "link/SerialPorts.h"
#include "link/WriteSequence.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// Longer than any attempt can take: the protocol's time-outs end every attempt well before.
constexpr int kCommandBound = 120000;

// The program's data as the window program has it after its first show.
struct LinkContext {
    TfMaindb db;
    TChannelTable table;
    ChannelTexts texts = ChannelTexts::BuiltIn();

    LinkContext() {
        db.DataModuleCreate(TfMaindb::ProgramDirectory());
        const TMacType *first = db.MacList->ModelAt(0);
        SelectModel(*db.All, *first);
        SelectBand(*db.All, first->DefaultBand);
        table.ResetChannels(db.All->ChannelCount, texts);
        db.All->Modified = false;
    }

    RadioData data() {
        return RadioData{table,       *db.Fun,     *db.EnMsg, *db.All,
                         *db.MacList, *db.FrqList, texts,     *db.Language};
    }
};

// Opens the port and presses OK, as the dialog's first show and OK do, then waits for the end of
// that attempt. Where the dialog would offer Retry the presenter answers Cancel, so it ends.
bool runAttempt(TLinkSession &session, const std::function<bool()> &open) {
    QEventLoop loop;
    bool completed = false;
    QObject::connect(&session, &TLinkSession::attemptEnded, &loop, [&](bool ok) {
        completed = ok;
        loop.quit();
    });
    QObject::connect(&session, &TLinkSession::closeRequested, &loop, &QEventLoop::quit);
    if (!open())
        return false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(kCommandBound);
    session.pressOk();
    loop.exec();
    session.shutdown();
    return completed;
}

} // namespace

int runRead(const CommandArgs &args) {
    const QString file = args.argument(0);
    LinkContext context;
    CommandPresenter presenter(*context.db.Language, {});
    context.db.All->ComPort = args.value(QStringLiteral("port"));
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(context.db, staging);
    if (!runAttempt(session, [&] { return session.openForRead(); }) || !session.ReadCompleted())
        return 1;
    context.table.TransferReadChannels(staging, context.db.All->ChannelCount, context.texts);
    RadioData data = context.data();
    if (SaveDataFile(data, file) != DataFileResult::Ok)
        return 1;
    std::printf("%s\n", qPrintable(file));
    return 0;
}

int runWrite(const CommandArgs &args) {
    const QString file = args.argument(0);
    LinkContext context;
    CommandPresenter presenter(*context.db.Language, file, args.isSet(QStringLiteral("force")));
    RadioData data = context.data();
    if (LoadDataFile(data, file) != DataFileResult::Ok)
        return 1;
    context.db.All->ComPort = args.value(QStringLiteral("port"));
    TWriteSession session(context.db, context.table, context.texts.NoneText);
    return runAttempt(session, [&] { return session.open(); }) ? 0 : 1;
}

int runPorts(const CommandArgs &) {
    QStringList ports;
    ListComPorts(&ports);
    for (const QString &port : ports)
        std::printf("%s\n", qPrintable(port));
    return 0;
}
