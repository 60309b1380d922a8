#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

struct KeyedText;

class MmPainter;
class QPagedPaintDevice;
class TReportData;

// The one-page channel table: the page header, the function settings as a compact block of
// three columns, the embedded message, then every channel as a row of a table with the channel
// grid's columns, all on one page of A4 or Letter. Draws the same datasets as the report.
class TReportTable {
public:
    TReportTable(const TReportData &data, const QPageSize &paper);

    // The paper with narrow margins, so that the ten columns keep readable widths.
    static QPageLayout PageLayout(const QPageSize &paper);

    // The date and time the page header shows; the moment of drawing when never set.
    void SetPrintTime(const QDateTime &time) { m_printTime = time; }

    // Draws the page on the device, whose page layout it sets first. False when the device
    // could not be painted on.
    bool Render(QPagedPaintDevice &device) const;

private:
    double drawHeader(MmPainter &mm, const QDateTime &time) const;
    double drawSettings(MmPainter &mm, double top) const;
    double drawMessage(MmPainter &mm, double top) const;
    void drawGrid(MmPainter &mm, double top) const;

    const TReportData &m_data;
    QPageSize m_paper;
    QDateTime m_printTime;
};

// The texts around the table layout that the windows have no control for: the names of the two
// layouts, as the print preview offers them, and the heading of the message. Built in (English),
// then replaced key by key from section "Language" of a language file.
struct ReportTableTexts {
    QString LayoutReport;
    QString LayoutTable;
    QString Message;

    static ReportTableTexts BuiltIn();
    void ApplyLanguageFile(const QString &languageFilePath);
    // Every key read from the language file.
    static QStringList Keys();
    // Each key with its built-in (English) text.
    static QList<KeyedText> BuiltInByKey();
};
