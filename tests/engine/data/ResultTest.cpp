// The one result type: a value or an error in words, never both, never an empty error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Result.h"

using namespace engine;

namespace {

// Half and Describe form a short chain that the tests drive with even and odd numbers. Half
// produces a value or an error that names the number, and Describe either formats the value or
// hands the failure on under another result type. The remaining tests cover empty error texts,
// move-only values, the void form and the death on reading a failed result.
Result<int> Half(int n) {
    if (n % 2 != 0) return Error{std::to_string(n) + " is odd"};
    return n / 2;
}

Result<std::string> Describe(int n) {
    Result<int> half = Half(n);
    // Failure() carries the error from Result<int> into Result<std::string>, so 7 still reads "7
    // is odd" there.
    if (!half) return half.Failure();
    return "half is " + std::to_string(*half);
}

TEST(ResultTest, HoldsAValueOrAnErrorAndPassesErrorsAcrossTypes) {
    const Result<std::string> good = Describe(8);
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(good.error().empty());
    EXPECT_EQ(*good, "half is 4");
    EXPECT_EQ(good->size(), 9u);

    const Result<std::string> bad = Describe(7);
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(static_cast<bool>(bad));
    EXPECT_EQ(bad.error(), "7 is odd");
    EXPECT_EQ(bad.ValueOr("none"), "none");
    EXPECT_EQ(Half(3).Prefixed("input: ").error(), "input: 3 is odd");
    EXPECT_EQ(*Half(4).Prefixed("input: "), 2) << "a value passes a prefix unchanged";
}

TEST(ResultTest, AnErrorIsNeverEmptyAndAValueMayBeMoveOnly) {
    const Result<int> silent = Error{""};
    EXPECT_FALSE(silent.ok());
    EXPECT_FALSE(silent.error().empty());
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    // A unique_ptr cannot be copied, so the result is cast to an rvalue for value() to give up its
    // pointer.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 5);
    const Result<void> done;
    EXPECT_TRUE(done.ok());
    const Result<void> failed = Error{"no device"};
    EXPECT_EQ(failed.error(), "no device");
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureStopsWithItsError) {
    EXPECT_DEATH((void)*Half(3), "3 is odd");
}

}  // namespace
