#include "radio/TestFrequencies.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"
#include "radio/ValueForms.h"

void TestFrequencies::LoadDefaults() {
    static const char *const kDefaults[][2] = {
        {"460.05000", "460.10000"}, {"440.05000", "440.10000"}, {"479.95000", "479.90000"},
        {"460.00000", "460.00000"}, {"460.20000", "460.20000"}, {"460.40000", "460.40000"},
    };
    for (int n = 1; n <= kCount; ++n) {
        const bool preset = n <= static_cast<int>(std::size(kDefaults));
        RxFreq[n] = preset ? QString::fromLatin1(kDefaults[n - 1][0]) : QString();
        TxFreq[n] = preset ? QString::fromLatin1(kDefaults[n - 1][1]) : QString();
    }
}

std::optional<QString> CheckTestFrequency(const QString &typed, const AppState &all,
                                          const TLanguage &language) {
    FrequencyEntry entry = ApplyFrequencyRule(typed, all);
    if (!entry.refused()) {
        // Test frequencies are not channels: they keep every 10 Hz step as typed.
        entry.text = FormatFrequency(*parseDecimal(typed));
        entry.movedByRaster = false;
    }
    ReportFrequencyEntry(entry, all, language);
    if (entry.refused())
        return std::nullopt;
    return entry.text;
}
