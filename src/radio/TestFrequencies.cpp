#include "radio/TestFrequencies.h"

void TTestFre::LoadDefaults() {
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
