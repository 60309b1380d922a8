/*
 * Builds report texts from a language file. Channel texts start from the built-in set and take
 * each translated item the file has. The report header takes its model and band captions from the
 * main window's section. An empty path keeps every built-in text.
 */
#include "print/ReportLanguage.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "radio/ChannelTexts.h"

namespace {

void translateItems(const IniFile &file, const QString &section, const QString &control,
                    QStringList &items) {
    // Keys are the control name, a dot and the index, such as cbkz.1 for the second bandwidth
    // item. A missing key keeps the current text, and the list never grows or shrinks.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] =
            file.readString(section, control + QLatin1Char('.') + QString::number(i), items[i]);
}

} // namespace

ChannelTexts ChannelTextsFromLanguageFile(const QString &languageFilePath) {
    ChannelTexts texts = ChannelTexts::BuiltIn();
    if (languageFilePath.isEmpty())
        return texts;
    const IniFile file(languageFilePath);
    const QString section = QStringLiteral("fChInfo");
    // The window shows the first item of its tone list as the none text.
    texts.NoneText = file.readString(section, QStringLiteral("cbQT.0"), texts.NoneText);
    translateItems(file, section, QStringLiteral("cbfsgl"), texts.PowerItems);
    translateItems(file, section, QStringLiteral("cbkz"), texts.BandwidthItems);
    translateItems(file, section, QStringLiteral("cbHave"), texts.YesNoItems);
    translateItems(file, section, QStringLiteral("BColText"), texts.ColumnLayout);
    return texts;
}

QString BuiltInModelCaption() {
    return QStringLiteral("Model Type:");
}

QString BuiltInBandCaption() {
    return QStringLiteral("Band:");
}

TReportHeader MakeReportHeader(const AppState &all, const QString &modelCaption,
                               const QString &bandCaption) {
    // BField, BValue and the D pair stay empty.
    TReportHeader header;
    header.Title = all.Title;
    header.AField = modelCaption;
    header.AValue = all.ModelName;
    header.CField = bandCaption;
    header.CValue = all.BandText;
    return header;
}

TReportHeader ReportHeaderFromLanguageFile(const QString &languageFilePath, const AppState &all) {
    QString model = BuiltInModelCaption();
    QString band = BuiltInBandCaption();
    // Any key the file lacks falls back to the built-in English caption.
    if (!languageFilePath.isEmpty()) {
        const IniFile file(languageFilePath);
        const QString section = QStringLiteral("fMainFrm");
        model = file.readString(section, QStringLiteral("lMode.Caption"), model);
        band = file.readString(section, QStringLiteral("Label4.Caption"), band);
    }
    return MakeReportHeader(all, model, band);
}
