#pragma once

#include <QString>

#include <array>
#include <optional>

class AppState;
class TLanguage;

// Sixteen pairs of test frequencies, edited in their dialog and kept only in memory.
// Indexed 1..16 as the dialog numbers them; index 0 is unused.
class TestFrequencies {
public:
    static constexpr int kCount = 16;

    TestFrequencies() { LoadDefaults(); }
    void LoadDefaults();

    std::array<QString, kCount + 1> RxFreq;
    std::array<QString, kCount + 1> TxFreq;
};

// The entry rule of a test frequency: the channel rule without the raster. Text that is no
// number or a value beyond the model's limits is refused with its message and changes nothing;
// outside the band it stays as typed after "OutRange". Returns the cell text ("0.00000").
std::optional<QString> CheckTestFrequency(const QString &typed, const AppState &all,
                                          const TLanguage &language);
