#pragma once

#include "lang/MsgBox.h"

#include <cstdio>
#include <cstdlib>

// Message boxes answer silently: a refused input is an expected outcome, not output.
class SilentPresenter : public MsgBoxPresenter
{
public:
    int present(const QString &, const QString &, int) override { return MsgBoxResult::Ok; }
};

// A broken round-trip property is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
