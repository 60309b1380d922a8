#pragma once

// Included by exactly one file of each link test program.
#if defined(__SANITIZE_THREAD__)
// Qt itself is not built with ThreadSanitizer, so the futex-based ordering inside it is
// invisible: QtTest's watchdog thread, torn down in QTest::qRun through a QWaitCondition, is
// reported as a race. Everything our code shares between threads goes through mutexes of ours.
extern "C" const char *__tsan_default_suppressions() {
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:QTest::qRun\n";
}
#endif
