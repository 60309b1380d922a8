#pragma once

// Included by exactly one file of each link test program.
#if defined(__SANITIZE_THREAD__)
// Qt itself is not built with ThreadSanitizer, so the futex-based ordering inside it is
// invisible: QtTest's watchdog thread, torn down in QTest::qRun through a QWaitCondition, is
// reported as a race. The same holds for Qt's own heap work that its locks order: the event
// queue that a worker's queued call and the window thread both post to, and the data a QThread
// leaves to be freed after it has been waited for. So copies, moves and frees that Qt's code
// makes are left out; everything our code shares between threads goes through mutexes of ours,
// and those accesses are still checked.
extern "C" const char *__tsan_default_suppressions() {
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:QTest::qRun\n"
           "called_from_lib:libQt6Core.so.6\n";
}
#endif
