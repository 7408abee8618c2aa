// Whole numbers as listing lines and values write them: what is taken, and
// that a number longer than a field could take is refused, not wrapped.

#include <gtest/gtest.h>

#include <string>

#include "model/wholenumber.h"

using namespace zandrel;

namespace {

// Without further arguments up to nine digits are taken, and the sign is not counted among them:
// "-999999999" passes and "1000000000" does not. Nine digits always fit a 32-bit long, so the
// limit rules out overflow before any arithmetic.
TEST(WholeNumber, TakesDigitsWithASignAndRefusesTooManyDigits) {
  const struct {
    const char* text;
    bool taken;
    long n;
  } cases[] = {
      {"0", true, 0},
      {"007", true, 7},
      {"+12", true, 12},
      {"-12", true, -12},
      {"999999999", true, 999999999},
      {"-999999999", true, -999999999},
      {"1000000000", false, 0},
      // 2^64 + 1 and 2^32 + 1 would come out small if they wrapped.
      {"18446744073709551617", false, 0},
      {"4294967297", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"1 ", false, 0},
      {" 1", false, 0},
      {"1e3", false, 0},
      {"--1", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // The odd starting value shows that a refused text leaves n untouched. The 0 in the refused
    // rows is never compared.
    long n = -777;
    EXPECT_EQ(wholenumber(c.text, n), c.taken) << '"' << c.text << '"';
    EXPECT_EQ(n, c.taken ? c.n : -777) << '"' << c.text << '"';
  }
}

// The third argument limits the digits and the fourth says whether a sign is allowed. "+1" is well
// within three characters, so only the sign can be the reason it is refused.
TEST(WholeNumber, HoldsToTheDigitsAndTheSignItIsGiven) {
  long n = 0;
  EXPECT_TRUE(wholenumber("123", n, 3, false));
  EXPECT_EQ(n, 123);
  EXPECT_FALSE(wholenumber("1234", n, 3, false));
  EXPECT_FALSE(wholenumber("+1", n, 3, false));
  EXPECT_FALSE(wholenumber("-1", n, 3, false));
}

// Counting starts at 1, which frees 0 to mean refused, so no separate flag is needed. The last
// case has 20 digits under a limit of 30: a generous limit must not let the number wrap round to
// 1.
TEST(CountFrom1, TakesNoLeadingZeroAndNoMoreDigitsThanGiven) {
  const struct {
    const char* text;
    size_t most;
    int n;
  } cases[] = {
      {"1", 3, 1},
      {"20", 2, 20},
      {"100", 3, 100},
      {"0", 3, 0},
      {"01", 3, 0},
      {"100", 2, 0},
      {"-1", 3, 0},
      {"+1", 3, 0},
      {"", 3, 0},
      {"1a", 3, 0},
      {"18446744073709551617", 30, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(countfrom1(c.text, c.most), c.n) << '"' << c.text << "\" " << c.most;
}

}  // namespace
