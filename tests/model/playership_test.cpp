// The player's craft number lives in the first ship group only.

#include <gtest/gtest.h>

#include "model/mission.h"
#include "model/playership.h"

using namespace zandrel;

namespace {

struct PlayerShipTest : ::testing::Test {
  missiondata current;  // a fresh mission for each test
};

TEST_F(PlayerShipTest, FirstGroupKeepsANumberAndNoOtherGroupPresentHasOne) {
  const struct {
    const char* name;
    int count;
    int before[4];  // byte 130 of groups 1 to 4
    int after[4];
  } cases[] = {
      {"no groups: the first slot is still set", 0, {0, 3, 0, 0}, {1, 3, 0, 0}},
      {"no groups, a number already there", 0, {6, 0, 0, 0}, {6, 0, 0, 0}},
      {"one group", 1, {0, 2, 2, 0}, {1, 2, 2, 0}},
      {"three groups", 3, {0, 2, 9, 4}, {1, 0, 0, 4}},
      {"a number beyond the craft count stays", 2, {17, 5, 0, 0}, {17, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    current.ships[0] = static_cast<unsigned char>(c.count);
    for (int i = 0; i < 4; ++i)
      current.buf[i][shipfield::playership] = static_cast<unsigned char>(c.before[i]);
    current.buf[0][shipfield::playership + 1] = 0x55;  // the high byte is not the field
    keepplayership(current);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(current.buf[i][shipfield::playership], c.after[i]) << "group " << i + 1;
    EXPECT_EQ(current.buf[0][shipfield::playership + 1], 0x55);
  }
}

// A loaded count may name more groups than there are slots: every slot but the
// first is cleared and nothing past the last is written.
TEST_F(PlayerShipTest, ACountPastTheSlotsStopsAtTheLastSlot) {
  for (int count : {shipslots, 255}) {
    current.ships[0] = static_cast<unsigned char>(count);
    for (auto& rec : current.buf) rec[shipfield::playership] = 8;
    keepplayership(current);
    EXPECT_EQ(current.buf[0][shipfield::playership], 8);
    for (int i = 1; i < shipslots; ++i)
      EXPECT_EQ(current.buf[i][shipfield::playership], 0) << "group " << i + 1;
  }
}

}  // namespace
