#pragma once

#include <QString>

#include <memory>

class IniFile;
class RadioModel;

// The application state shared by every window: language, port, current model and band,
// frequency limits, the per-channel flag strings and the Modified flag. One instance lives in
// the data module for the whole run.
class AppState {
public:
    QString LangName;
    qint32 LangIndex = 0;
    QString ComPort;
    QString AppPath;
    QString SettingsPath; // folder of SysInfo.Ini; empty: AppPath
    QString Title;
    qint32 ChannelCount = 0;
    QString ModelName;
    QString BandText;
    QString FileStamp;
    double LimitHigh = 0.0;
    double LimitLow = 0.0;
    double BandHigh = 0.0;
    double BandLow = 0.0;
    QString ModelCode;
    QString ChannelUsedBits;
    QString ScanAddBits;
    qint32 PicID = 0;
    bool Modified = false;
    QString HelpName;
    bool TestOnline = false;
    const RadioModel *Model = nullptr; // points into the catalogue, not owned
    // The file of LangName as read when the language was last loaded, for every reader of
    // texts, so that the file is read once and not by each window that is shown.
    std::shared_ptr<const IniFile> LanguageFile;
};
