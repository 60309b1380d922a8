#pragma once

#include "sim/RadioSimProcess.h"

#include <QString>
#include <QStringList>

// A virtual radio of the build, started as its own program, as a user starts it beside rvk48ctl.
class SimRadio : public RadioSimProcess {
public:
    explicit SimRadio(const QStringList &args = {"--model", "R451"})
        : RadioSimProcess(QStringLiteral(RVK48_BIN_DIR "/rvk48-radio-sim"), args, 10000) {}
};

// A sample file of the tests.
inline QString Fixture(const char *name) {
    return QStringLiteral(RVK48_FIXTURES "/") + name;
}
