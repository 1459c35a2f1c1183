/*
 * Checks Result, which holds exactly one of a value, a cancellation or a failure with a reason.
 * Result<> is the same for outcomes that carry no value.
 */
#include "base/Result.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;

TEST(ResultTest, EachOutcomeIsExactlyOneOfThree)
{
    const Result<int> ok = 7;
    const Result<int> cancelled = Cancelled{};
    const Result<int> failed = Failed{QStringLiteral("disk full")};
    EXPECT_TRUE(ok.isOk() && !ok.isCancelled() && !ok.isFailed());
    EXPECT_EQ(ok.value(), 7);
    // Only a failure carries a reason; the other two outcomes give an empty one.
    EXPECT_TRUE(ok.reason().isEmpty());
    EXPECT_TRUE(!cancelled && cancelled.isCancelled() && !cancelled.isFailed());
    EXPECT_TRUE(cancelled.reason().isEmpty());
    EXPECT_TRUE(!failed && failed.isFailed());
    EXPECT_EQ(failed.reason(), QStringLiteral("disk full"));

    // A default-made Result<> is ok.
    const Result<> done;
    const Result<> refused = Failed{QStringLiteral("no")};
    EXPECT_TRUE(done.isOk());
    EXPECT_EQ(refused.reason(), QStringLiteral("no"));
}

TEST(ResultTest, CarriesMoveOnlyValuesAndPassesOnFailures)
{
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
    // value() on an rvalue moves the held value out, so a move-only type can be taken.
    const std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 3);

    const Result<QString> failed = Failed{QStringLiteral("unreadable")};
    // from carries a failure or cancellation over to a Result of another value type and keeps its
    // reason.
    EXPECT_EQ(Result<int>::from(failed).reason(), QStringLiteral("unreadable"));
    EXPECT_TRUE(Result<>::from(Result<int>(Cancelled{})).isCancelled());
}
