#pragma once

#include <QtGlobal>

#include <array>

// The radio's fifteen function settings. Values are the item indexes the settings dialog shows;
// the codec stores the low byte of each.
class TFun {
public:
    TFun() { LoadDefaults(); }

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
void CheckRadioData(TFun &fun);

// One setting by the name the JSON form and the dump give it.
struct FunField {
    const char *name;
    qint32 TFun::*field;
};
// The fifteen settings in one fixed order: the JSON form and the dump list them so, and an undo
// snapshot keeps their values so.
inline constexpr std::array<FunField, 15> kFunFields = {{
    {"BatterySave", &TFun::BatterySave},
    {"ClewVoice", &TFun::ClewVoice},
    {"SquelchLevel", &TFun::SquelchLevel},
    {"SideKey", &TFun::SideKey},
    {"TxTimeOut", &TFun::TxTimeOut},
    {"VoxFunction", &TFun::VoxFunction},
    {"VoxInhibitOnReceive", &TFun::VoxInhibitOnReceive},
    {"VoxGainLevel", &TFun::VoxGainLevel},
    {"VoiceAnnunciation", &TFun::VoiceAnnunciation},
    {"Scan", &TFun::Scan},
    {"Voice", &TFun::Voice},
    {"HighVolInhibitTx", &TFun::HighVolInhibitTx},
    {"LowVolInhibitTx", &TFun::LowVolInhibitTx},
    {"InceptAlarm", &TFun::InceptAlarm},
    {"FmFunction", &TFun::FmFunction},
}};
