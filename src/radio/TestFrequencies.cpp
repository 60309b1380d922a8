#include "radio/TestFrequencies.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"
#include "radio/ValueForms.h"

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

std::optional<QString> CheckTestFrequency(const QString &typed, const TALL &all,
                                          const TLanguage &language) {
    const std::optional<double> parsed = parseDecimal(typed);
    if (!parsed) {
        ReportConversionError(typed);
        return std::nullopt;
    }
    double value = *parsed;
    if (value > all.LimitHigh) {
        value = all.BandHigh;
        ShowMsgBox({QStringLiteral("ErrRange")}, language.Caution, language.ErrRange,
                   MsgBoxKind::Info);
    } else if (value < all.LimitLow) {
        value = all.BandLow;
        ShowMsgBox({QStringLiteral("ErrRange")}, language.Caution, language.ErrRange,
                   MsgBoxKind::Info);
    }
    if (value > all.BandHigh || value < all.BandLow)
        ShowMsgBox({QStringLiteral("OutRange")}, language.Caution, language.OutRange,
                   MsgBoxKind::Info);
    return FormatFrequency(value);
}
