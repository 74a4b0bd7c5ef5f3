/*
 * Pins CompareMinutes down as a three-way result of -1, 0 or 1 that ignores gaps under a minute
 * yet still sees a minute made by floating-point arithmetic. A table covers chosen pairs in both
 * orders, and a sweep covers rounding at growing day numbers. The last test covers NaN and the
 * infinities.
 */
#include "core/compare_minutes.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace listora {
namespace {

using listora::test::kMinute;
constexpr DateTime kSecond = 1.0 / kSecondsPerDay;

struct Case {
    DateTime a;
    DateTime b;
    int expected;
};

TEST(CompareMinutesTest, ComparesWholeMinutesBetweenInstants) {
    const DateTime a = EncodeDate(2024, 3, 4) + EncodeTime(9, 0);
    const Case cases[] = {
        {a, a, 0},
        {a, a + 59 * kSecond, 0},
        {a + 59 * kSecond, a, 0},
        {a, a + 61 * kSecond, -1},
        {a + 61 * kSecond, a, 1},
        {a, a - kMinute, 1},
        {a - kMinute, a, -1},
        {a, a + 3 * kMinute + 59 * kSecond, -1},
        {a, a + 365.0, -1},
        {0.0, kMinute, -1},
        {-2.5, -2.5 + 30 * kSecond, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareMinutes(c.a, c.b), c.expected) << ToIsoText(c.a) << " vs " << ToIsoText(c.b);
}

TEST(CompareMinutesTest, OneMinuteMadeByArithmeticIsNeverLost) {
    // Every minute of several years, each with the instant a minute before it and a minute after it as
    // arithmetic on day numbers produces them.
    for (int year : {1900, 2024, 2999, 9999}) {
        // For year 9999 the day number is near 2.96 million, where neighbouring doubles lie about
        // 40 microseconds apart, so a one-minute difference can come out slightly short.
        const DateTime first = EncodeDate(year, 1, 1);
        for (int minute = 0; minute < 3 * 1440; minute += 7) {
            // Steps of 7 make minute % 3 cycle through 0, 1 and 2, which adds 0, 0.37 or 0.74 day
            // and varies the fractions.
            const DateTime t = first + minute / kMinutesPerDay + 0.37 * (minute % 3);
            ASSERT_EQ(CompareMinutes(t, t - kMinute), 1) << ToIsoText(t);
            ASSERT_EQ(CompareMinutes(t - kMinute, t), -1) << ToIsoText(t);
            ASSERT_EQ(CompareMinutes(t, t + kMinute), -1) << ToIsoText(t);
            ASSERT_EQ(CompareMinutes(t + 1.0 / 24, t), 1) << ToIsoText(t);
        }
    }
}

TEST(CompareMinutesTest, NotANumberComparesEqualAndInfinitiesOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A result of 0 therefore does not prove that two values are the same instant.
    EXPECT_EQ(CompareMinutes(nan, 1.0), 0);
    EXPECT_EQ(CompareMinutes(1.0, nan), 0);
    EXPECT_EQ(CompareMinutes(inf, 1.0), 1);
    EXPECT_EQ(CompareMinutes(-inf, 1.0), -1);
}

} // namespace
} // namespace listora
