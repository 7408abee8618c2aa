// The arrival delay code and the initial speed code: how a stored code is
// shown and what typed values store.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted.h"
#include "model/arrival.h"
#include "model/speed.h"
#include "screens/printers.h"
#include "session.h"

using namespace zandrel;

namespace {

TEST(ArrivalCode, StoredCodesShowAsTheirDelay) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "Initial"},          {1, "2 minutes"},        {5, "6 minutes"},
      {20, "21 minutes"},  // code + 1, not the code
      {21, "0 min, 6 sec"},    {30, "1 min, 0 sec"},    {35, "1 min, 30 sec"},
      {254, "23 min, 24 sec"}, {255, "23 min, 30 sec"},
  };
  for (const auto& c : cases) EXPECT_EQ(arrivaltext(c.code), c.text) << "code " << c.code;
}

TEST(ArrivalCode, TypedTimesStoreCodes) {
  const struct {
    int minutes, seconds, code;
  } cases[] = {
      {0, 0, 0},
      {0, 1, 21},
      {0, 5, 21},  // under 6 seconds is the shortest delay, not 20
      {0, 6, 21},
      {0, 11, 21},
      {0, 12, 22},
      {1, 0, 30},
      {0, 90, 35},
      {1, 30, 35},
      {23, 29, 254},
      {23, 30, 255},
      {0, 1410, 255},
      {23, 36, 255},  // past the longest delay: the
                      // longest, never a wrapped
                      // byte
      {100, 99, 255},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arrivalcode(c.minutes, c.seconds), c.code)
        << c.minutes << " min " << c.seconds << " sec";
}

// Over everything the prompt accepts, a later time never stores an earlier
// delay, and any time but none is stored as a delay of 6-second steps.
TEST(ArrivalCode, CodesGrowWithTheTimeTypedAndNeverWrap) {
  int last = 0;
  for (int t = 0; t <= 100 * 60 + 99; ++t) {
    int code = arrivalcode(t / 60, t % 60);
    ASSERT_GE(code, last) << t << " seconds";
    if (t > 0) {
      ASSERT_GE(code, 21) << t << " seconds";
    }
    if (t >= 6 && t <= 1415) {  // shown as the time typed, down to a whole step
      int whole = t - t % 6;
      ASSERT_EQ(arrivaltext(code),
                std::to_string(whole / 60) + " min, " + std::to_string(whole % 60) + " sec")
          << t << " seconds";
    }
    last = code;
  }
  EXPECT_EQ(last, 255);
}

TEST(SpeedCode, StoredCodesShowAsPercentages) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{0, "100%"}, {1, "20%"}, {4, "50%"}, {8, "90%"}, {9, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(speedtext(c.code), c.text) << "code " << c.code;
}

TEST(SpeedCode, TypedAnswersStoreOneLessAndShowTheirPercentage) {
  EXPECT_EQ(speedcode(1), 0);
  EXPECT_EQ(speedtext(speedcode(1)), "100%");
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(speedtext(speedcode(n)), std::to_string(n * 10) + "%");
}

// Both are written by standard output: the cells keep their colours, and the
// percent sign is written, not taken as a format.
TEST(ShownCodes, WriteThroughStandardOutputAtTheCursor) {
  scriptedsession session;
  moveto(18, 14);
  textcolor(color::red);
  showarrival(35);
  EXPECT_EQ(rowtext(14).substr(17, 14), "1 min, 30 sec ");
  EXPECT_EQ(fgat(18, 14), color::lightgray);
  EXPECT_EQ(curx(), 31);
  moveto(26, 17);
  showspeed(0);
  showspeed(4);
  EXPECT_EQ(rowtext(17).substr(25, 9), "100%50%  ");
  EXPECT_EQ(fgat(26, 17), color::lightgray);
  EXPECT_EQ(curx(), 33);
}

}  // namespace
