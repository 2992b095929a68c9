#pragma once
// Waiting for something the event loop does later (a timer's write, a
// queued call), failing through GoogleTest: QtTest's QTRY_* macros report
// to QtTest, so inside a GoogleTest binary their failures are lost.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Runs the event loop until `done` holds, for `timeoutMs` at most; use as
// EXPECT_TRUE(WaitUntil(...)) or ASSERT_TRUE(...).
[[nodiscard]] inline testing::AssertionResult WaitUntil(const std::function<bool()>& done,
                                                        int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return testing::AssertionFailure() << "not within " << timeoutMs << " ms";
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return testing::AssertionSuccess();
}

// Runs the event loop for `ms`, so that whatever was due in that time has run.
inline void RunEventsFor(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}
