#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TChannelTable;
class FunctionSettings;
class TFunSetTexts;
class TLanguage;

// The one record of the page header (dataset HeaderRecords). DField and DValue are part of the
// record but nothing fills them.
struct TReportHeader {
    QString Title;
    QString AField; // the model label's caption
    QString AValue; // the model's name
    QString BField;
    QString BValue;
    QString CField; // the band label's caption
    QString CValue; // the band
    QString DField;
    QString DValue;
};

// One line of the report body (dataset BodyLines); TypeID groups the lines.
struct TReportLine {
    qint32 TypeID = 0;
    QString TypeName;
    QString AField;
    QString AValue;
    QString BField;
    QString BValue;

    bool operator==(const TReportLine &) const = default;
};

// The group numbers of the report body, which print in the order they were appended.
inline constexpr qint32 kFunctionGroup = 9;
inline constexpr qint32 kChannelGroup = 8;

// Everything a report is made from. The texts come in already in the current language: the
// caller takes them from its windows (the program) or from a language file (rvk48ctl).
struct ReportSources {
    TReportHeader header;
    const TFunSetTexts &funSetTexts;
    const FunctionSettings &fun;
    const TLanguage &messages; // "Open", "Close", "ChannelInfo"
    const TChannelTable &channels;
};

// The two report datasets. They live as long as the data module and keep the last report's
// records until the next fill empties them.
class TReportData {
public:
    QList<TReportHeader> HeaderRecords;
    QList<TReportLine> BodyLines;
    // The channel grid as the one-page table prints it: the column titles, then a row for every
    // channel of the model, empty ones too, so that the page reads like the window's grid.
    QList<QStringList> GridRows;
    // The embedded message for the one-page table: a heading, then its lines.
    QString MessageHeading;
    QStringList MessageLines;

    void Clear();
    // Empties every dataset, then fills them: the header, the fifteen function settings, the
    // channel heading line and six lines for every channel that holds data, and the grid.
    void Fill(const ReportSources &sources);
    // After Fill, which empties it: the message the one-page table shows.
    void SetMessage(const QString &heading, const QString &lineA, const QString &lineB);

private:
    void appendFunctionSettings(const ReportSources &sources);
    void appendChannels(const ReportSources &sources);
    void fillGrid(const TChannelTable &table);
};
