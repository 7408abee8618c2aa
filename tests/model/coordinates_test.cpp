// The coordinate word both ways: the stored bytes read as kilometres, typed
// kilometres stored as bytes, and the values whose remainder the fine byte
// cannot hold.

#include <gtest/gtest.h>

#include <cmath>

#include "model/coordinates.h"

using namespace zandrel;

namespace {

struct wordcase {
  unsigned char fine, coarse;
  float km;
};

TEST(Coordinates, StoredWordsReadAsKilometres) {
  const wordcase cases[] = {
      {0, 0, 0.0f},        {66, 1, 1.996f},      {0xC0, 255, -0.384f},
      {255, 255, -0.006f},                       // fine counted from 256, coarse from 255
      {0, 255, -1.536f},   {0, 128, 204.8f},     // 128 is the last positive coarse byte
      {255, 128, 206.33f}, {0, 129, -203.136f},  // 129 is the first negative one
      {133, 62, 99.998f},  {123, 193, -99.998f}, {0x40, 0, 0.384f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fine " << int{c.fine} << " coarse " << int{c.coarse});
    EXPECT_FLOAT_EQ(coordtokm(c.fine, c.coarse), c.km);
  }
}

struct typedcase {
  const char* name;
  float km;
  unsigned char fine, coarse;
};

TEST(Coordinates, TypedValuesStoreTheStepsThatFit) {
  const typedcase cases[] = {
      {"2.0", 2.0f, 66, 1},
      {"-2.0", -2.0f, 0xBE, 0xFE},
      {"-0.5", -0.5f, 0xAD, 0xFF},
      {"100", 100.0f, 133, 62},
      {"-100", -100.0f, 123, 193},
      {"0.7 is 699 m in its float", 0.7f, 116, 0},
      {"-0.7 is -699 m", -0.7f, 140, 255},
      {"0.018 is 17 m, not 18", 0.018f, 2, 0},
      {"0.03 is 29 m, not 30", 0.03f, 4, 0},
      {"-9.99 is -9989 m", -9.99f, 192, 249},
      {"zero", 0.0f, 0, 0},
      {"minus zero takes the positive branch", -0.0f, 0, 0},
      {"last fine step of a coarse step", 1.535f, 255, 0},
      {"a whole coarse step", 1.6f, 0, 1},
      {"one fine step below zero", -0.006f, 255, 255},
      {"lowest fine byte of a negative word", -1.541f, 0, 255},
      {"99.999", 99.999f, 133, 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coord w = kmtocoord(c.km);
    EXPECT_EQ(int{w.fine}, int{c.fine});
    EXPECT_EQ(int{w.coarse}, int{c.coarse});
  }
}

TEST(Coordinates, TypedValuesReadBackAsTheirSteps) {
  const struct {
    float km, back;
  } cases[] = {
      {2.0f, 1.996f}, {-2.0f, -1.996f},  {-0.5f, -0.498f},
      {0.7f, 0.696f}, {100.0f, 99.998f}, {-100.0f, -99.998f},
  };
  for (const auto& c : cases) {
    coord w = kmtocoord(c.km);
    EXPECT_FLOAT_EQ(coordtokm(w.fine, w.coarse), c.back) << c.km;
  }
}

// Just below a whole coarse step, and at or just below a negative one, the
// remainder does not fit the fine byte: the nearest readable word is stored.
TEST(Coordinates, RemaindersTheFineByteCannotHoldStoreTheNearestWord) {
  const struct {
    const char* name;
    float km;
    unsigned char fine, coarse;
    float back;
  } cases[] = {
      {"-1.6 (not -3.136)", -1.6f, 255, 254, -1.606f},
      {"-3.2", -3.2f, 255, 253, -3.206f},
      {"-0.003 (not -1.536), a tie goes outward", -0.003f, 255, 255, -0.006f},
      {"-0.002 is nearer zero", -0.002f, 0, 0, 0.0f},
      {"-0.0005 truncates to zero metres", -0.0005f, 0, 0, 0.0f},
      {"1.55 is nearer the last fine step", 1.55f, 255, 0, 1.53f},
      {"1.565, a tie goes outward", 1.565f, 0, 1, 1.6f},
      {"1.59 is nearer the next coarse step", 1.59f, 0, 1, 1.6f},
      {"-1.55 is nearer the lowest fine byte", -1.55f, 0, 255, -1.536f},
      {"-1.58 is nearer 6 m below -1.6", -1.58f, 255, 254, -1.606f},
      {"-97.6 near the bottom of the range", -97.6f, 255, 194, -97.606f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coord w = kmtocoord(c.km);
    EXPECT_EQ(int{w.fine}, int{c.fine});
    EXPECT_EQ(int{w.coarse}, int{c.coarse});
    EXPECT_FLOAT_EQ(coordtokm(w.fine, w.coarse), c.back);
  }
}

// The steps as they stand: whole metres, coarse and fine steps truncated toward
// zero. Gives false where the fine byte cannot hold the remainder.
bool literalsteps(float km, coord& w) {
  long m = static_cast<long>(std::trunc(static_cast<double>(km) * 1000.0));
  long q = m / 1600, s = (m - 1600 * q) / 6;
  if (km >= 0) {
    if (s > 255) return false;
    w = {static_cast<unsigned char>(s), static_cast<unsigned char>(q)};
  } else {
    if (s > -1 || s < -256) return false;
    w = {static_cast<unsigned char>(s + 256), static_cast<unsigned char>((q - 1) & 0xFF)};
  }
  return true;
}

// Every value the location prompt accepts, in steps of 1 m as a float holds it.
TEST(Coordinates, EveryTypedValueReadsBackWithin35Metres) {
  int literal = 0, mended = 0;
  double worst = 0;
  for (int i = -100000; i <= 100000; ++i) {
    float km = static_cast<float>(i / 1000.0);
    coord w = kmtocoord(km);
    coord steps;
    if (literalsteps(km, steps)) {
      ++literal;
      ASSERT_EQ(w, steps) << "typed " << km;
    } else {
      ++mended;
    }
    double error = std::fabs(static_cast<double>(coordtokm(w.fine, w.coarse)) - km);
    worst = std::max(worst, error);
    ASSERT_LE(error, 0.035 + 1e-5)
        << "typed " << km << " fine " << int{w.fine} << " coarse " << int{w.coarse};
  }
  EXPECT_GT(literal, 190000);
  EXPECT_GT(mended, 0);
  EXPECT_GT(worst, 0.03);  // the sweep did reach the middle of a gap
}

}  // namespace
