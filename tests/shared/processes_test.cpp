#include "shared/core/processes.h"

#include "shared/core/action_error.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace morvel;

TEST(Processes, RunAndWaitGivesTheExitCode) {
    EXPECT_EQ(run_and_wait("/bin/true", ""), 0);
    EXPECT_EQ(run_and_wait("/bin/false", ""), 1);
    EXPECT_THROW(run_and_wait("/nonexistent/Payrix", "menu"), ActionError);
}

TEST(Processes, WaitingLetsTimersRun) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    const RunResult result = run_and_wait_events("sleep", {"0.3"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_GE(ticks, 3);
}

TEST(Processes, ArgumentsAreNotReadByAShell) {
    // A shell would run the second command; as one argument it is only echoed back.
    const RunResult result = run_and_wait_events("/bin/test", {"a; exit 7", "=", "a; exit 7"});
    EXPECT_EQ(result.exit_code, 0);
    const RunResult missing = run_and_wait_events("/nonexistent/Payrix", {"menu"});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.error.contains("/nonexistent/Payrix"));
}
