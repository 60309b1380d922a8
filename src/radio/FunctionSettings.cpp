#include "radio/FunctionSettings.h"

namespace {

// The on/off fields keep only bit 0: 2 becomes 0, 3 and 255 become 1.
void keepBit0(qint32 &field) {
    field &= 1;
}

void keepRange(qint32 &field, qint32 low, qint32 high, qint32 otherwise) {
    if (field < low || field > high)
        field = otherwise;
}

} // namespace

void TFun::LoadDefaults() {
    BatterySave = 1;
    ClewVoice = 1;
    SquelchLevel = 5;
    SideKey = 1;
    TxTimeOut = 6;
    VoxFunction = 0;
    VoxInhibitOnReceive = 0;
    VoxGainLevel = 4;
    VoiceAnnunciation = 1;
    Scan = 0;
    Voice = 1;
    HighVolInhibitTx = 1;
    LowVolInhibitTx = 1;
    InceptAlarm = 0;
    FmFunction = 1;
}

void TFun::CheckRanges() {
    keepBit0(BatterySave);
    keepBit0(ClewVoice);
    keepRange(SquelchLevel, 0, 9, 5);
    // The side key accepts 0..5 although the dialog offers four entries; out of range is Off.
    keepRange(SideKey, 0, 5, 0);
    keepRange(TxTimeOut, 0, 10, 6);
    keepBit0(VoxFunction);
    keepBit0(VoxInhibitOnReceive);
    keepRange(VoxGainLevel, 0, 4, 4);
    keepRange(VoiceAnnunciation, 0, 3, 0);
    keepBit0(Scan);
    keepBit0(Voice);
    keepBit0(HighVolInhibitTx);
    keepBit0(LowVolInhibitTx);
    keepBit0(InceptAlarm);
    keepBit0(FmFunction);
}

void CheckRadioData(TFun &fun) {
    fun.CheckRanges();
}
