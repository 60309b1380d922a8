/*
 * Tests how the report is split into pages and what its PDF export contains. makeReport builds a
 * TReportData from a fixed header, default function settings and a 16-row channel table,
 * optionally in a language file's texts. The pagination tests walk the bands that Report::Paginate
 * returns and check their positions. The export tests write PDFs through ExportReportPdf or
 * RenderReport and read them back with poppler's pdfinfo and pdftotext, run through QProcess.
 * initTestCase skips the whole case when those tools are absent, and the locale test restores the
 * default QLocale it replaces.
 */
#include "app/AppState.h"
#include "lang/Language.h"
#include "print/Report.h"
#include "print/ReportData.h"
#include "print/ReportLanguage.h"
#include "print/ReportTable.h"
#include "radio/ChannelTable.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"
#include "support/ChannelOf.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// The report's pages: where the bands go, and what a PDF of them holds.

namespace {

using Band = Report::Band;

// A fixed print time, so that the date and time printed in the page header can be matched exactly.
const QDateTime kPrintTime(QDate(2026, 3, 4), QTime(5, 6, 7));

QString resource(const char *name) {
    // RVK48_RESOURCES is a string literal pasted onto the slash at compile time; only the file
    // name is appended at run time.
    return QStringLiteral(RVK48_RESOURCES "/") + name;
}

// A report of `channels` channels from 460 MHz up, in the language of the file (built-in
// texts for none).
TReportData makeReport(int channels, const QString &languageFile = QString()) {
    // The header values the PDF tests look for on the first page.
    AppState all;
    all.Title = QStringLiteral("RVK-48");
    all.ModelName = QStringLiteral("RVK-48(UHF)");
    all.BandText = QStringLiteral("450 - 470MHz");
    TLanguage messages;
    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    // No language file: loading from a folder that does not exist leaves the built-in messages.
    if (languageFile.isEmpty()) {
        LoadMessages(messages, QStringLiteral("/nonexistent/"), QStringLiteral("none"));
    } else {
        const QFileInfo info(languageFile);
        // LoadMessages wants the folder with a trailing slash and the name without its last
        // suffix, so ".../Chinese.Ini" becomes ".../" and "Chinese".
        LoadMessages(messages, info.absolutePath() + QLatin1Char('/'), info.completeBaseName());
        funSetTexts.ApplyLanguageFile(languageFile);
    }
    // Also called with an empty path in the built-in case, so the channel texts always come from
    // this function.
    const ChannelTexts texts = ChannelTextsFromLanguageFile(languageFile);
    TChannelTable table;
    // Sixteen rows exist whatever `channels` is; rows past `channels` stay empty and produce no
    // report lines.
    table.ResetChannels(16, texts);
    // Channel n receives on 460 + n × 0.0125 MHz: channel 1 is 460.01250 and channel 16 is
    // 460.20000, the figures the PDF tests expect. Every channel gets the same option set, which
    // prints as High power and Wide bandwidth.
    for (int n = 1; n <= channels; ++n)
        table.LoadChannel(TChannelTable::RowOf(n),
                          ChannelOf(460.0 + n * 0.0125, 465.0, "67.0", "D023N", {1, 0, 0, 1, 1}),
                          texts);
    FunctionSettings fun;
    TReportData data;
    // The sources are given in the order header, function-setting texts, settings, messages,
    // channel table.
    data.Fill({ReportHeaderFromLanguageFile(languageFile, all), funSetTexts, fun, messages, table});
    return data;
}

// The defaults (exit code -1, empty output) are what runTool returns when the tool did not finish.
struct Tool {
    int exitCode = -1;
    QString out;
};

Tool runTool(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    // waitForFinished also returns false when the program cannot be started, so a missing or hung
    // tool yields the default Tool after at most 60 s.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// Returns -1 when pdfinfo printed no "Pages:" line, so a page-count comparison fails instead of
// matching by accident.
int pdfPages(const QString &path) {
    const Tool info = runTool(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ match at each line of pdfinfo's output, not only at its start.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (from 1), blanks squeezed so that layout spacing does not matter.
QString pdfText(const QString &path, int page) {
    // -f and -l limit the output to one page, and "-" sends it to stdout. -layout keeps a row's
    // cells on one line, so a label and its value read as one phrase, such as "RX Frequency
    // 460.01250 TX Frequency 465.00000".
    const Tool text =
        runTool(QStringLiteral("pdftotext"),
                {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    return text.out.simplified();
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    // A QSKIP in initTestCase skips every test in the case, including the pagination tests that
    // need no tool.
    void initTestCase() {
        for (const char *tool : {"pdfinfo", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("poppler-utils are not installed");
    }

    void groupsStartPagesAndFlow_data() {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<int>>("bandsPerPage");
        QTest::addColumn<double>("footerTop");
        // Page 1: heading + 15 settings. Then the channel group: heading + 1 empty line + 6
        // per channel; on Letter 31 lines fit below the heading, 32 on a page of its own, and
        // a channel's six lines are never split. A4 is longer: 33 and 34 lines.
        const double letter = 279.4 - 2 - 10 - 6;
        const double a4 = 297.0 - 2 - 10 - 6;
        // Page 1 is the function heading plus 15 settings (16 bands). Page 2 is the channel
        // heading plus its empty line (2).
        QTest::newRow("no channel") << QPageSize::Letter << 0 << QList<int>{16, 2} << letter;
        // 1 empty line + 5 × 6 = 31 lines fill exactly the 31 places below the heading, for 32
        // bands.
        QTest::newRow("five fill a page") << QPageSize::Letter << 5 << QList<int>{16, 32} << letter;
        // A sixth channel would need 37 places, so its six lines move whole to page 3, where no
        // heading is repeated.
        QTest::newRow("six flow over") << QPageSize::Letter << 6 << QList<int>{16, 32, 6} << letter;
        // 97 lines in all: 31 on page 2, then five channels (30 lines) on each of pages 3 and 4,
        // since a sixth would need 36 places, leaving 6 lines for page 5.
        QTest::newRow("sixteen") << QPageSize::Letter << 16 << QList<int>{16, 32, 30, 30, 6}
                                 << letter;
        // A4 gives the same split: 37 lines exceed page 2's 33 places and 36 exceed the 34 places
        // of a following page.
        QTest::newRow("A4: sixteen") << QPageSize::A4 << 16 << QList<int>{16, 32, 30, 30, 6} << a4;
    }
    void groupsStartPagesAndFlow() {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, channels);
        QFETCH(QList<int>, bandsPerPage);
        QFETCH(double, footerTop);
        const TReportData data = makeReport(channels);
        const QList<Report::Page> pages = Report(data, QPageSize(paper)).Paginate();
        QList<int> counts;
        int next = 0;
        for (const Report::Page &page : pages) {
            counts << int(page.size());
            // Every band is checked to sit right below the previous one, with no gaps.
            double top = 37.0; // below the page header
            for (const Band &band : page) {
                QCOMPARE(band.top, top);
                top += 7.0;
                // Only MasterData bands index BodyLines; the check proves each body line appears
                // once and in order across the pages.
                if (band.kind == Band::Kind::MasterData)
                    QCOMPARE(band.line, next++); // every line once, in order
            }
            // After the loop, `top` is the bottom of the page's last band.
            QVERIFY2(top <= footerTop, "a band runs into the page footer");
        }
        QCOMPARE(counts, bandsPerPage);
        // No body line is dropped at a page break.
        QCOMPARE(next, data.BodyLines.size());
        // Each group begins its page with its heading.
        QCOMPARE(pages[0].first().kind, Band::Kind::GroupHeader);
        QCOMPARE(pages[1].first().kind, Band::Kind::GroupHeader);
        // The heading at the top of page 2 points at a line of the channel group, so the second
        // group starts on its own page.
        QCOMPARE(data.BodyLines[pages[1].first().line].TypeID, kChannelGroup);
    }

    void emptyReportIsOnePage() {
        const TReportData data;
        // Even with no records, pagination yields one page, and so does the PDF.
        QCOMPARE(Report(data).Paginate().size(), 1);
        TestFolder folder;
        // A null error pointer is accepted.
        QVERIFY(ExportReportPdf(data, folder.file("empty.pdf"), nullptr, kPrintTime));
        QCOMPARE(pdfPages(folder.file("empty.pdf")), 1);
    }

    void pdfHoldsEveryPageAndText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("channelPage");
        QTest::addColumn<QStringList>("lastPage");
        // The built-in texts mix English labels with some Chinese words, such as the on/off values
        // and the channel heading, and the lists expect them as they are. Each list ends with the
        // page's own number.
        QTest::newRow("built-in") << QString()
                                  << QStringList{"RVK-48",
                                                 "2026/03/04",
                                                 "05:06:07",
                                                 "Model Type:",
                                                 "RVK-48(UHF)",
                                                 "Band:",
                                                 "450 - 470MHz",
                                                 "Function Setting",
                                                 "Battery Save 已启动",
                                                 "Squelch Level 5",
                                                 "VOX Inhibit On Receive 已关闭",
                                                 "1"}
                                  << QStringList{"信道信息", "Channel No.1",
                                                 "RX Frequency 460.01250 TX Frequency 465.00000",
                                                 "QT/DQT Dec 67.0 QT/DQT Enc D023N", "2"}
                                  << QStringList{"Channel No.16", "Busy Lockout No", "5"};
        // The Chinese file from the resources translates the labels and the values alike.
        QTest::newRow("Chinese") << resource("Chinese.Ini")
                                 << QStringList{"机型：", "频段：", "功能设置", "省电 开",
                                                "声控灵敏度 5"}
                                 << QStringList{"信道信息", "信道1", "接收频率 460.01250",
                                                "发射功率 高 带宽 宽带"}
                                 << QStringList{"繁忙锁定 否", "信道16"};
    }
    void pdfHoldsEveryPageAndText() {
        QFETCH(QString, language);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, channelPage);
        QFETCH(QStringList, lastPage);
        TestFolder folder;
        const QString path = folder.file("report.pdf");
        QString error;
        QVERIFY2(ExportReportPdf(makeReport(16, language), path, &error, kPrintTime),
                 qPrintable(error));
        // One page of function settings, four of channels.
        QCOMPARE(pdfPages(path), 5);
        // Only the first page, the first channel page and the last page are read back.
        const QList<QPair<int, QStringList>> pages = {
            {1, firstPage}, {2, channelPage}, {5, lastPage}};
        for (const auto &[page, texts] : pages) {
            const QString text = pdfText(path, page);
            for (const QString &wanted : texts)
                QVERIFY2(
                    text.contains(wanted),
                    qPrintable(
                        QStringLiteral("page %1 lacks \"%2\": %3").arg(page).arg(wanted, text)));
        }
    }

    // Sixteen channels, the settings and the message on one A4 page, in either language, with
    // nothing cut short.
    void tableLayoutIsOnePage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // Consecutive column titles read as one phrase through -layout. "Busy" and "Lockout" are
        // checked apart because that title wraps onto two lines.
        QTest::newRow("built-in") << QString()
                                  << QStringList{"RVK-48(UHF)",
                                                 "Function Setting",
                                                 "VOX Inhibit On Receive",
                                                 "Squelch Level",
                                                 "Embedded Message",
                                                 "HELLO WORLD 1234567",
                                                 "RX Frequency TX Frequency QT/DQT Dec",
                                                 "Busy", // a title of two lines
                                                 "Lockout",
                                                 "16 460.20000 465.00000 67.0 D023N"};
        QTest::newRow("Chinese") << resource("Chinese.Ini")
                                 << QStringList{"机型：",
                                                "功能设置",
                                                "声控灵敏度",
                                                "嵌入信息",
                                                "信道 接收频率 发射频率",
                                                "繁忙锁定",
                                                "16 460.20000 465.00000 67.0 D023N 高 宽带"};
    }
    void tableLayoutIsOnePage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        TReportData data = makeReport(16, language);
        // The table layout has texts of its own, translated apart from the report data.
        ReportTableTexts tableTexts = ReportTableTexts::BuiltIn();
        if (!language.isEmpty())
            tableTexts.ApplyLanguageFile(language);
        // The message label comes from the table texts, so it follows the language too.
        data.SetMessage(tableTexts.Message, QStringLiteral("HELLO WORLD 1234567"),
                        QStringLiteral("RVK48"));
        TestFolder folder;
        const QString path = folder.file("table.pdf");
        QString error;
        QVERIFY2(ExportReportPdf(data, path, &error, kPrintTime, ReportLayout::Table),
                 qPrintable(error));
        QCOMPARE(pdfPages(path), 1);
        // pdfinfo names a standard paper size in parentheses after its dimensions.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {path}).out.contains(QLatin1String("(A4)")));
        const QString text = pdfText(path, 1);
        for (const QString &wanted : texts)
            QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" in ") + text));
        // U+2026 is the horizontal ellipsis; its absence shows that no text was cut short to fit
        // its cell.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
    }

    // Where no printer chooses the paper, both layouts take the locale's: Letter where the
    // locale measures in US units or its country uses Letter, A4 elsewhere (also in Britain,
    // which measures in imperial units but prints on A4).
    void layoutsTakeTheLocalesPaper_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("United States") << "en_US" << QPageSize::Letter;
        QTest::newRow("Spanish in the United States") << "es_US" << QPageSize::Letter;
        QTest::newRow("US islands measure in US units") << "en_UM" << QPageSize::Letter;
        QTest::newRow("French Canada") << "fr_CA" << QPageSize::Letter;
        QTest::newRow("Mexico") << "es_MX" << QPageSize::Letter;
        QTest::newRow("Philippines") << "en_PH" << QPageSize::Letter;
        QTest::newRow("Chile") << "es_CL" << QPageSize::Letter;
        QTest::newRow("Britain") << "en_GB" << QPageSize::A4;
        QTest::newRow("Germany") << "de_DE" << QPageSize::A4;
        QTest::newRow("China") << "zh_CN" << QPageSize::A4;
        QTest::newRow("Spain") << "es_ES" << QPageSize::A4;
        // The "C" locale has no country and falls back to A4.
        QTest::newRow("no country") << "C" << QPageSize::A4;
    }
    void layoutsTakeTheLocalesPaper() {
        QFETCH(QString, locale);
        QFETCH(QPageSize::PageSizeId, paper);
        // A default-constructed QLocale is a copy of the current default, which is restored at the
        // end.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        const TReportData data = makeReport(16);
        for (const ReportLayout layout : {ReportLayout::Report, ReportLayout::Table}) {
            TestFolder folder;
            QPdfWriter writer(folder.file("paper.pdf"));
            // Starting from Legal shows that rendering replaces the device's paper instead of
            // keeping it.
            writer.setPageSize(QPageSize(QPageSize::Legal)); // what a device had before
            QVERIFY(RenderReport(data, layout, writer, kPrintTime));
            // RenderReport leaves its chosen page size on the writer, so it can be read back after
            // rendering.
            QCOMPARE(writer.pageLayout().pageSize().id(), paper);
            // The report's body and the table stay inside the margins of either paper.
            const QRectF body = writer.pageLayout().paintRect(QPageLayout::Millimeter);
            // The paint rectangle is the page inside its margins, in millimetres. The report
            // layout needs at least 195.9 mm of it (Letter's 215.9 leaves at most 20 mm of
            // margins), the table layout 190 mm.
            QVERIFY2(body.width() >= (layout == ReportLayout::Report ? 195.9 : 190.0),
                     qPrintable(QString::number(body.width())));
            // In page coordinates, the paint rectangle's left edge is the left margin, which must
            // be at least 5 mm.
            QVERIFY(body.left() >= 5.0);
        }
        QLocale::setDefault(previous);
    }

    void exportToAMissingFolderFails() {
        TestFolder folder;
        QString error;
        // The "missing" subfolder was never created. Export must fail, fill in the error text and
        // leave no file behind.
        QVERIFY(!ExportReportPdf(makeReport(1), folder.file("missing/report.pdf"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(folder.file("missing/report.pdf")));
    }
};

QTEST_MAIN(TestReport)
#include "tst_Report.moc"
