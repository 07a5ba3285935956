/*
 * Checks how HandlerRunner ends handlers that fail and reports their errors. A handler goes in
 * through Run, and a nested one through Change, which runs it and then calls StopIfNestedFailed to
 * carry a failure on to the enclosing handler. The order of the logged steps shows where each
 * handler stopped, and the reported messages show that one failure gives one report.
 */
#include "ui/handler_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyfora {
namespace {

// Handlers that log their steps; "change" stands for a field change that runs another handler
// nested inside, as Qt's signal emission does.
class HandlerRunnerTest : public testing::Test {
  protected:
    HandlerRunner runner{[this](const std::string& message) { reported.push_back(message); }};
    std::vector<std::string> steps;
    std::vector<std::string> reported;

    void Change(const std::function<void()>& nested) {
        runner.Run(nested); // what the field's signal does
        // Has to follow the nested run at once, so that a failure in it ends the caller at this
        // change and not some steps later.
        runner.StopIfNestedFailed();
    }
};

TEST_F(HandlerRunnerTest, AnErrorEndsTheHandlerWhereItStandsAndIsReportedOnce) {
    runner.Run([&] {
        steps.push_back("before");
        TextToInteger("a");
        steps.push_back("after");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"'a' is not a valid integer value"}));
    // The depth is back at zero even though the handler was left by an error, so the next run
    // counts as outermost again.
    EXPECT_EQ(runner.depth(), 0);
}

TEST_F(HandlerRunnerTest, TheMessageOfAPastedNulIsReportedWhole) {
    // The length is given because the constructor without it would stop at the NUL and keep only
    // the 1.
    const std::string text("1\0a", 3);
    runner.Run([&] { TextToInteger(text); });
    EXPECT_EQ(reported, (std::vector<std::string>{"'" + text + "' is not a valid integer value"}));
}

TEST_F(HandlerRunnerTest, AnErrorInANestedHandlerEndsEveryEnclosingHandlerAtItsChange) {
    runner.Run([&] {
        steps.push_back("outer");
        Change([&] {
            steps.push_back("middle");
            Change([&] {
                steps.push_back("inner");
                TextToInteger("$G");
                steps.push_back("inner after");
            });
            steps.push_back("middle after");
        });
        steps.push_back("outer after");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "middle", "inner"}));
    // Reported once, when the outermost handler is over, not from inside the nesting.
    EXPECT_EQ(reported, (std::vector<std::string>{"'$G' is not a valid integer value"}));
}

TEST_F(HandlerRunnerTest, NestedHandlersThatSucceedLetTheOuterGoOnAndAFailureDoesNotLinger) {
    // Fails in a nested handler on purpose. If the runner still remembered that failure, the next
    // run would stop at its change and never log the outer step.
    runner.Run([&] { Change([] { TextToInteger("x"); }); });
    reported.clear();

    runner.Run([&] {
        Change([&] { steps.push_back("nested"); });
        steps.push_back("outer after");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"nested", "outer after"}));
    EXPECT_TRUE(reported.empty());
}

} // namespace
} // namespace glyfora
