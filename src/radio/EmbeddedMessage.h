#pragma once

#include <QString>

// The two message lines the radio shows (up to 32 letters, digits and spaces each; the
// message dialog keeps to that, the record does not).
class TEnMsg {
public:
    TEnMsg() { Clear(); }
    void Clear() {
        LineA.clear();
        LineB.clear();
    }

    QString LineA;
    QString LineB;
};
