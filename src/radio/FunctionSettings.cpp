/*
 * Loads every setting's default and forces decoded values into range, walking kFunctionSettings
 * through member pointers.
 */
#include "radio/FunctionSettings.h"

void FunctionSettings::LoadDefaults() {
    for (const FunctionSetting &setting : kFunctionSettings)
        this->*setting.field = setting.defaultValue;
}

void FunctionSettings::CheckRanges() {
    for (const FunctionSetting &setting : kFunctionSettings) {
        qint32 &value = this->*setting.field;
        // Others beyond 0..highest take afterRead, so SquelchLevel 255 becomes 5.
        if (setting.afterRead == kKeepBit0)
            value &= 1;
        else if (value < 0 || value > setting.highest)
            value = setting.afterRead;
    }
}

void CheckRadioData(FunctionSettings &fun) {
    fun.CheckRanges();
}
