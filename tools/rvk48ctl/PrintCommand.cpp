#include "CommandLine.h"
#include "CommandPresenter.h"
#include "Commands.h"
#include "Session.h"
#include "Streams.h"

#include "lang/Language.h"
#include "print/Report.h"
#include "print/ReportData.h"
#include "print/ReportLanguage.h"
#include "print/ReportTable.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunSetTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A bare name is a language file beside the program, as the language setting names it; a
// path is taken as it is.
QString languageFile(const Session &session, const QString &language) {
    const AppState &all = *session.db.All;
    if (language.isEmpty()) {
        // The language the settings choose, as the window program takes it; without its file
        // the built-in texts print.
        const QString chosen = LanguageFilePath(all.AppPath, session.settingLanguage);
        return QFileInfo(chosen).isFile() ? chosen : QString();
    }
    if (language.contains(QLatin1Char('/')) ||
        language.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return language;
    return LanguageFilePath(all.AppPath, language);
}

// The PDF writer wants a file; for standard output the pages go through a private one.
bool writePdf(const TReportData &report, const QString &out, ReportLayout layout) {
    const QTemporaryDir folder;
    const QString path = isStream(out) ? folder.filePath(QStringLiteral("report.pdf")) : out;
    QString error;
    if (!ExportReportPdf(report, path, &error, QDateTime(), layout)) {
        CtlMessages::fail(CtlMessages::shownName(out, true),
                          CtlMessages::text("CannotSave").arg(error));
        return false;
    }
    if (!isStream(out))
        return true;
    const std::optional<QByteArray> pdf = readInput(path);
    return pdf && writeOutput(out, *pdf);
}

} // namespace

int runPrint(const CommandArgs &args) {
    const QString in = args.argument(0);
    const QString out = args.argument(1);
    const QString layoutName = args.value(QStringLiteral("layout"));
    if (!layoutName.isEmpty() && layoutName != QLatin1String("report") &&
        layoutName != QLatin1String("table"))
        return args.usageError(
            QStringLiteral("unknown layout \"%1\" (report or table)").arg(layoutName));
    const ReportLayout layout =
        layoutName == QLatin1String("table") ? ReportLayout::Table : ReportLayout::Report;
    if (!checkOutput(out))
        return ExitCode::Failure;

    Session session;
    const QString language = languageFile(session, args.value(QStringLiteral("language")));
    if (!language.isEmpty()) {
        const QFileInfo info(language);
        if (!info.isFile())
            return args.usageError(QStringLiteral("no language file \"%1\"").arg(language));
        LoadMessages(*session.db.Language, info.absolutePath() + QLatin1Char('/'),
                     info.completeBaseName());
    }
    // The option texts of the channels are made while the file loads, so they come first.
    session.texts = ChannelTextsFromLanguageFile(language);
    session.startWithFirstModel();
    RadioData data = session.data();
    const CommandPresenter messages;
    if (!loadData(data, in))
        return ExitCode::Failure; // the message box presenter has printed why

    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    if (!language.isEmpty())
        funSetTexts.ApplyLanguageFile(language);
    TReportData report;
    report.Fill({ReportHeaderFromLanguageFile(language, *session.db.All), funSetTexts,
                 *session.db.Fun, *session.db.Language, session.table});
    ReportTableTexts tableTexts = ReportTableTexts::BuiltIn();
    if (!language.isEmpty())
        tableTexts.ApplyLanguageFile(language);
    report.SetMessage(tableTexts.Message, session.db.EnMsg->LineA, session.db.EnMsg->LineB);
    return writePdf(report, out, layout) ? ExitCode::Ok : ExitCode::Failure;
}
