#pragma once

#include <QString>

#include <array>
#include <optional>

class TALL;
class TLanguage;

// Sixteen pairs of test frequencies, edited in their dialog and kept only in memory.
// Indexed 1..16 as the dialog numbers them; index 0 is unused.
class TTestFre {
public:
    static constexpr int kCount = 16;

    TTestFre() { LoadDefaults(); }
    void LoadDefaults();

    std::array<QString, kCount + 1> RxFreq;
    std::array<QString, kCount + 1> TxFreq;
};

// The entry rule of a test frequency: beyond the model's limits it becomes the band edge
// ("ErrRange"); outside the band it stays as typed after "OutRange". Unlike a channel there is
// no rounding to the raster. Returns the cell text ("0.00000"), or nothing for a text that is
// not a number, which then reports the conversion error and changes nothing.
std::optional<QString> CheckTestFrequency(const QString &typed, const TALL &all,
                                          const TLanguage &language);
