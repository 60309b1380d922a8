#pragma once

#include <QtGlobal>

#include <array>

// The radio's function settings. Values are the item indexes the settings dialog shows; the
// codec stores them where kFunctionSettings places them.
class FunctionSettings {
public:
    FunctionSettings() { LoadDefaults(); }

    void LoadDefaults();
    // Forces every field into what the radio accepts; values decoded from a radio may be 255.
    void CheckRanges();

    qint32 BatterySave = 0;
    qint32 ClewVoice = 0;
    qint32 SquelchLevel = 0;
    qint32 SideKey = 0;
    qint32 TxTimeOut = 0;
    qint32 VoxFunction = 0;
    qint32 VoxInhibitOnReceive = 0;
    qint32 VoxGainLevel = 0;
    qint32 VoiceAnnunciation = 0;
    qint32 Scan = 0;
    qint32 Voice = 0;
    qint32 HighVolInhibitTx = 0;
    qint32 LowVolInhibitTx = 0;
    qint32 InceptAlarm = 0;
    qint32 FmFunction = 0;
};

// Run once after a completed read from the radio.
void CheckRadioData(FunctionSettings &fun);

// How a setting is shown and kept in range.
enum class SettingKind {
    OnOff,    // a check box; the radio keeps bit 0
    List,     // a drop-down list; the value is the item's index
    VoxLevel, // a number box that shows the value plus one
};

// Where the radio keeps a setting.
enum class SettingBlock { Basic, Option };

// A read keeps only bit 0 of the setting: 2 becomes 0, 3 and 255 become 1.
inline constexpr qint32 kKeepBit0 = -1;

// Everything the program knows of one function setting. The settings dialog, the report, the
// JSON form, the dump, the comparison, the codec and the tests all walk this one table, so a new
// setting is one more entry here (and its texts in the language files).
struct FunctionSetting {
    const char *name; // its name in the JSON form and the dump
    qint32 FunctionSettings::*field;
    SettingBlock block;
    int byte;    // in its block
    int shift;   // of its lowest bit in that byte
    quint8 mask; // its bits, before the shift
    SettingKind kind;
    const char *captionControl; // the control whose caption names it: its language key
    const char *valueControl;   // the control that shows it; a list's items are its texts
    qint32 defaultValue;        // of a new file
    qint32 highest;             // the last value the radio takes
    qint32 afterRead;           // what a read makes of a value beyond it, or kKeepBit0
    int printedAt;              // its line in the printed report
};

// In the order of the JSON form and the dump; an undo snapshot keeps the values so too.
inline constexpr std::array<FunctionSetting, 15> kFunctionSettings = {{
    {"BatterySave", &FunctionSettings::BatterySave, SettingBlock::Basic, 0, 1, 0x01,
     SettingKind::OnOff, "cbBattSave", "cbBattSave", 1, 1, kKeepBit0, 0},
    {"ClewVoice", &FunctionSettings::ClewVoice, SettingBlock::Basic, 0, 0, 0x01, SettingKind::OnOff,
     "cbBeepTone", "cbBeepTone", 1, 1, kKeepBit0, 1},
    {"SquelchLevel", &FunctionSettings::SquelchLevel, SettingBlock::Basic, 1, 0, 0xFF,
     SettingKind::List, "Label1", "cbSQvelch", 5, 9, 5, 4},
    // The radio takes side key functions up to 5, although the dialog offers four.
    {"SideKey", &FunctionSettings::SideKey, SettingBlock::Basic, 2, 0, 0xFF, SettingKind::List,
     "Label2", "cbMonikey", 1, 5, 0, 5},
    {"TxTimeOut", &FunctionSettings::TxTimeOut, SettingBlock::Basic, 3, 0, 0xFF, SettingKind::List,
     "Label3", "cbTxTimeout", 6, 10, 6, 6},
    {"VoxFunction", &FunctionSettings::VoxFunction, SettingBlock::Option, 3, 0, 0xFF,
     SettingKind::OnOff, "chVoxFun", "chVoxFun", 0, 1, kKeepBit0, 12},
    {"VoxInhibitOnReceive", &FunctionSettings::VoxInhibitOnReceive, SettingBlock::Option, 5, 0,
     0xFF, SettingKind::OnOff, "chVoxInhibit", "chVoxInhibit", 0, 1, kKeepBit0, 14},
    {"VoxGainLevel", &FunctionSettings::VoxGainLevel, SettingBlock::Option, 4, 0, 0xFF,
     SettingKind::VoxLevel, "Label8", "seVoxLevel", 4, 4, 4, 13},
    {"VoiceAnnunciation", &FunctionSettings::VoiceAnnunciation, SettingBlock::Option, 1, 0, 0xFF,
     SettingKind::List, "Label10", "cbVoice", 1, 3, 0, 9},
    {"Scan", &FunctionSettings::Scan, SettingBlock::Option, 2, 0, 0xFF, SettingKind::List, "Label5",
     "cxScan", 0, 1, kKeepBit0, 7},
    {"Voice", &FunctionSettings::Voice, SettingBlock::Option, 0, 0, 0xFF, SettingKind::List,
     "Label4", "cxWaveof", 1, 1, kKeepBit0, 8},
    {"HighVolInhibitTx", &FunctionSettings::HighVolInhibitTx, SettingBlock::Option, 7, 0, 0xFF,
     SettingKind::OnOff, "cbVolhigh", "cbVolhigh", 1, 1, kKeepBit0, 2},
    {"LowVolInhibitTx", &FunctionSettings::LowVolInhibitTx, SettingBlock::Option, 6, 0, 0xFF,
     SettingKind::OnOff, "cbVolLow", "cbVolLow", 1, 1, kKeepBit0, 3},
    {"InceptAlarm", &FunctionSettings::InceptAlarm, SettingBlock::Option, 8, 0, 0xFF,
     SettingKind::List, "Label6", "cxAlt", 0, 1, kKeepBit0, 10},
    {"FmFunction", &FunctionSettings::FmFunction, SettingBlock::Option, 9, 0, 0xFF,
     SettingKind::List, "Label7", "cxFM", 1, 1, kKeepBit0, 11},
}};

// The VOX gain is kept 0..4 and shown 1..5.
inline constexpr int kVoxLevelShown = 1;
inline constexpr int kVoxLevelLow = 1;
inline constexpr int kVoxLevelHigh = 5;
