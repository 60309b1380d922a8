#include "radio/FunctionSettings.h"

void TFun::LoadDefaults() {
    for (const FunctionSetting &setting : kFunctionSettings)
        this->*setting.field = setting.defaultValue;
}

void TFun::CheckRanges() {
    for (const FunctionSetting &setting : kFunctionSettings) {
        qint32 &value = this->*setting.field;
        if (setting.afterRead == kKeepBit0)
            value &= 1;
        else if (value < 0 || value > setting.highest)
            value = setting.afterRead;
    }
}

void CheckRadioData(TFun &fun) {
    fun.CheckRanges();
}
