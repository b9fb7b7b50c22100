// The original's number and text conventions.
#include "core/VbText.h"

#include <gtest/gtest.h>

// Each case pairs a text with the number read from its start: blanks before and inside the digits
// are skipped, so "1 2" reads as 12, and text with no leading number gives 0.
TEST(VbText, ValReadsTheLeadingNumberAndIgnoresTheRest) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{" 30", 30}, {"30", 30}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"-7", -7},
                 {"  2.5x", 2.5}, {"1 2", 12}, {"+4", 4}, {".5", 0.5}, {"32767", 32767}};
    for (const auto& c : cases) EXPECT_EQ(lv::vbVal(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A non-negative number gets a blank where a minus sign would stand: 3 gives " 3", and -5 gives
// "-5".
TEST(VbText, StrPutsABlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(lv::vbStr(0), " 0");
    EXPECT_EQ(lv::vbStr(3), " 3");
    EXPECT_EQ(lv::vbStr(-5), "-5");
}

// Only exact halves go to the even neighbour: 2.5 gives 2, 37.5 gives 38 and -1.5 gives -2, while
// 2.4999 rounds down as usual.
TEST(VbText, RoundingGoesHalfToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {37.5, 38}, {12.5, 12}, {2.4999, 2}};
    for (const auto& c : cases) EXPECT_EQ(lv::roundEvenInt(c.in), c.out) << c.in;
}

// Unlike the leading-number read, the whole text must form one number: blanks around it are
// allowed, but "1 2" and "12abc" are refused.
TEST(VbText, IsNumericTakesOnlyAWholeNumber) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {{"12", true},   {" -2.5 ", true}, {"1e3", true},  {".5", true},  {"5.", true},
                 {"", false},    {" ", false},     {"12abc", false}, {".", false}, {"1 2", false},
                 {"--1", false}, {"e3", false}};
    for (const auto& c : cases) EXPECT_EQ(lv::vbIsNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
}
