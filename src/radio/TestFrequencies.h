#pragma once

#include <QString>

#include <array>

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
